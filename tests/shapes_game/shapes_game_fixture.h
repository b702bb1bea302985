// A headless shapes-game level made in code: holes over a picture, a masked bar of slots with
// their pieces, a drag layer, the flying pictures' layer, the win panel's component and the
// manager with its sound source, ad hook and music marker, driven by mouse drags.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app_shell/ads_service.h"
#include "app_shell/game_frame.h"
#include "app_shell/scenes/app_services.h"
#include "audio/audio_manager.h"
#include "audio/audio_prefabs.h"
#include "common_ui/congratulations.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/services/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_raycast.h"
#include "platform/ui_fixture.h"
#include "scene_flow/scene_manager_controller.h"
#include "shapes_game/formas_manager.h"
#include "shapes_game/pieze.h"

namespace zorvani::testing {

using zv::Vector2;

// Compares x and y separately, so the tolerance applies to each axis and not to the distance.
inline void ExpectNear(Vector2 a, Vector2 b, float tolerance = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// The id ties a hole to the piece that fits it.
struct HolePlace {
    int32_t id;
    Vector2 position;  // centre, pixels from the bottom-left
};

// Makes a mono sine at 8000 samples a second, so 1.1 s gives 8800 samples. The peak of 5000 stays
// well within 16 bits.
inline std::shared_ptr<const zv::AudioClip> Tone(const std::string& name, float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000.f));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(5000.0 * std::sin(static_cast<double>(i) * 0.3));
    return zv::AudioClip::FromSamples(name, samples, 1, 8000);
}

// A test calls BuildLevel, runs a frame and then drags. The constructor only installs services and
// fetches the recorder; the other fields stay null or empty until BuildLevel fills them. The drag
// helpers take the piece as an argument instead of reading those fields, so they also work on
// scenes loaded without BuildLevel.
class ShapesGameTest : public zv::test::UITest {
  protected:
    // Art density: 2 pixels per canvas unit, so a 360-pixel texture is a 180-unit piece.
    static constexpr float ART_PPU = 200.f;
    static constexpr Vector2 HOLE_SIZE{180.f, 180.f};
    static constexpr float BAR_Y = 90.f;

    // Preferences are kept in memory, so a test neither reads nor leaves saved settings; the
    // destructor closes them. The recorder is fetched after audio is installed.
    ShapesGameTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::PlayerPrefs::OpenInMemory();
        recorder = zv::AudioRecorder::Current();
    }
    ~ShapesGameTest() override { zv::PlayerPrefs::Close(); }

    // Pieces sit in the bar in hole order, 160 px apart from x = 200; `pieceIds[i]` gives
    // piece i its id (its hole's by default).
    void BuildLevel(const std::vector<HolePlace>& holePlaces, std::vector<int32_t> pieceIds = {}) {
        // The length of the id list decides how many pieces there are, so a test can pass more or
        // fewer pieces than holes, or ids that fit no hole.
        if (pieceIds.empty())
            for (const HolePlace& h : holePlaces) pieceIds.push_back(h.id);
        // Held until the end of the method, so that the links between components are set before
        // the guard is released.
        zv::World::BuildGuard guard(world);
        ads = zv::Instantiate(AdsServiceTemplate())->GetComponent<AdsService>();
        canvas = MakeCanvas();
        zv::Transform* root = canvas->transform();
        // The picture lies under the holes and must not catch the pointer.
        MakeImage("Picture", root, {640, 450}, {900, 540})->raycastTarget = false;
        for (const HolePlace& h : holePlaces) {
            // Alpha 0 leaves the hole undrawn, while its rectangle is still there to receive a
            // drop.
            auto* image = MakeImage("Hole" + std::to_string(holes.size()), root, h.position,
                                    HOLE_SIZE, zv::Color{1, 1, 1, 0});
            image->gameObject()->AddComponent<TakeADrop>();
            holes.push_back(image->gameObject()->AddComponent<PiezeContainer>());
            holes.back()->id = h.id;
        }
        zv::RectTransform* bar = MakeRect("Bar", root, {640, BAR_Y}, {1180, 148});
        // The mask clips what lies under the bar, so a dragged piece has to move to the drag
        // layer, outside the bar, to stay visible.
        bar->gameObject()->AddComponent<zv::RectMask2D>();
        zv::GameObject* layer = MakeRect("DragLayer", root, {640, 360}, {1280, 720})->gameObject();
        flyLayer = MakeRect("Flyers", root, {640, 360}, {1280, 720})->gameObject();
        auto texture = zv::test::SolidTexture(360, 360);
        for (std::size_t i = 0; i < pieceIds.size(); ++i) {
            // 74 is half the bar's height of 148, and 66 below is half the slot's 132, so slot and
            // piece sit in the middle of their parents.
            zv::RectTransform* slot =
                MakeRect("Slot" + std::to_string(i), bar, {200.f + 160.f * i, 74.f}, {132, 132});
            zv::RectTransform* rt =
                MakeRect("Piece" + std::to_string(i), slot, {66, 66}, {120, 120});
            zv::GameObject* go = rt->gameObject();
            auto* picture = MakeImage("Picture", rt, {60, 60}, {120, 120});
            picture->sprite = zv::Sprite::Create(texture, ART_PPU);
            // Anchors come first because the anchored position is measured from them. Centred
            // anchors and a zero offset keep the picture in the middle when the piece changes
            // size.
            static_cast<zv::RectTransform*>(picture->transform())->SetAnchors({0.5f, 0.5f});
            static_cast<zv::RectTransform*>(picture->transform())->set_anchoredPosition({});
            auto* drag = go->AddComponent<IsDragOnZone>();
            drag->ParentTo = layer;
            drag->UnParent = true;
            auto* piece = go->AddComponent<Pieze>();
            piece->Id = pieceIds[i];
            pieces.push_back(piece);
        }
        zv::GameObject* panelObject = zv::GameObject::CreateUI("WinPanel", root);
        panel = panelObject->AddComponent<Congratulations>();
        // The panel starts hidden; PanelShown reads this same flag.
        panelObject->SetActive(false);
        zv::GameObject* flow = zv::GameObject::Create("SceneManager");
        flow->AddComponent<SceneManagerController>()->_backScene = "FormasSelection";
        flow->AddComponent<MusicOffHere>();
        flow->AddComponent<ShowAdsInScene>();
        flow->AddComponent<GameWinFlow>()->adKey =
            EventsToShowAds::FormasGeometricasCongratulations;
        zv::GameObject* managerObject = zv::GameObject::Create("FormasManager");
        source = managerObject->AddComponent<zv::AudioSource>();
        // Keeps the source from starting by itself, so the recorded plays come from the game's own
        // calls.
        source->set_playOnAwake(false);
        // The manager comes last because it is linked to the panel, the source and the flyers'
        // layer made above.
        manager = managerObject->AddComponent<FormasManager>();
        manager->congratulationsPanel = panel;
        manager->_audioSource = source;
        // The clip names are what Plays counts by, so the two sounds can be told apart.
        manager->_correctSound = Tone("correct", 1.1f);
        manager->_incorrectSound = Tone("incorrect", 0.9f);
        manager->AnimationParent = flyLayer;
    }

    static Vector2 ScreenCentre(const zv::Component* c) {
        zv::Vector3 p = c->transform()->position();
        return {p.x, p.y};
    }
    // Relies on the picture being the piece's first child; the cast is not checked.
    static zv::RectTransform* PictureOf(const Pieze* p) {
        return static_cast<zv::RectTransform*>(p->transform()->GetChild(0));
    }
    static zv::Image* ImageOf(const Pieze* p) { return PictureOf(p)->GetComponent<zv::Image>(); }

    // A point where a press lands on the piece's picture (a crescent's middle is see-through).
    static Vector2 GrabPoint(const Pieze* piece) {
        // Tries points from the centre outwards and takes the first where the topmost hit is the
        // picture itself, so a point covered by something else is passed over. If none qualifies,
        // it falls back to the piece's centre.
        zv::RectTransform* picture = PictureOf(piece);
        zv::Rect r = zv::UIRaycast::ScreenRectOf(picture);
        // A 7 x 7 grid over the picture, nearest the centre first.
        std::vector<Vector2> grid;
        for (int gy = -3; gy <= 3; ++gy)
            for (int gx = -3; gx <= 3; ++gx)
                grid.push_back({static_cast<float>(gx), static_cast<float>(gy)});
        // Many grid points are equally far from the centre; the stable sort keeps them in row
        // order, so the same picture gives the same point on each run.
        std::stable_sort(grid.begin(), grid.end(),
                         [](Vector2 a, Vector2 b) { return a.sqrMagnitude() < b.sqrMagnitude(); });
        for (Vector2 g : grid) {
            // Dividing by 8 keeps the grid off the edges: on a picture 120 wide the points are 15
            // apart and reach 45 from the centre, short of the edge at 60.
            Vector2 p = r.center() + Vector2{g.x * r.width, g.y * r.height} / 8.f;
            std::vector<zv::RaycastResult> hits = zv::EventSystem::current()->RaycastAll(p);
            if (!hits.empty() && hits.front().gameObject.get() == picture->gameObject()) return p;
        }
        return ScreenCentre(piece);
    }

    // Hover, press and movement each get their own frame. The three moves end 30 pixels above the
    // press, so that it is seen as a drag and not a tap.
    void PickUp(const Pieze* piece) {
        Vector2 at = GrabPoint(piece);
        MouseMove(at);
        Step();
        MouseDown(at);
        Step();
        for (int i = 1; i <= 3; ++i) {
            MouseMove(at + Vector2{0.f, 10.f * static_cast<float>(i)});
            Step();
        }
    }
    void MoveTo(Vector2 to) {
        zv::Vector3 mouse = zv::Input::mousePosition();
        Vector2 from{mouse.x, mouse.y};
        Vector2 d = to - from;
        // Keeps each move to about 20 pixels a frame: 100 pixels become 6 steps of about 17. At
        // least two frames run, even when the pointer is already there.
        int steps = std::max(2, static_cast<int>(d.magnitude() / 20.f) + 1);
        for (int i = 1; i <= steps; ++i) {
            MouseMove(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
    }
    void Release(Vector2 at) {
        MoveTo(at);
        MouseUp(at);
        // The drop is handled in this frame, so callers can check its result at once.
        Step();
    }
    // It is the pointer that ends on the target; a piece grabbed off its centre may end up a
    // little beside it.
    void DragTo(const Pieze* piece, Vector2 to) {
        PickUp(piece);
        Release(to);
    }

    // Counts over the recorder's whole log, so a test that wants only new plays has to compare
    // with an earlier count.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : recorder->Events())
            if (e.kind == zv::AudioEventKind::Play && e.clip == clip) ++n;
        return n;
    }
    bool PanelShown() const { return panel->gameObject()->activeSelf(); }

    zv::AudioRecorder* recorder = nullptr;
    zv::Ref<AdsService> ads;
    zv::Canvas* canvas = nullptr;
    zv::GameObject* flyLayer = nullptr;
    // Holes and pieces follow the order of their lists; the same index means a matching pair only
    // with the default ids.
    std::vector<PiezeContainer*> holes;
    std::vector<Pieze*> pieces;
    Congratulations* panel = nullptr;
    zv::AudioSource* source = nullptr;
    FormasManager* manager = nullptr;
};

}  // namespace zorvani::testing
