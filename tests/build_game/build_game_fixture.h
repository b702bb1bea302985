// A headless build-game level made in code: outlines on a figure, parts in a tray, a drag
// layer, the win panel's component and the game with its sound source, driven by mouse drags.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "build_game/construir_game.h"
#include "build_game/parts.h"
#include "build_game/scenes/construir_clips.h"
#include "common_ui/congratulations.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/services/settings.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {

using zv::Vector2;

// Parts and outlines are matched by id. Ids may repeat, which lets one part fit several outlines.
struct PartPlace {
    int32_t id;
    Vector2 tray;  // centre, pixels from the bottom-left
};
struct OutlinePlace {
    int32_t id;
    Vector2 position;
    // An inactive outline is still built and listed in `containers`, but the game does not wait
    // for it to be filled.
    bool active = true;
};

// Makes a mono sine clip at 8000 samples a second: 1.1 s gives 8800 samples. The peak of 5000 fits
// a 16-bit sample.
inline std::shared_ptr<const zv::AudioClip> Tone(const std::string& name, float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000.f));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(5000.0 * std::sin(static_cast<double>(i) * 0.3));
    return zv::AudioClip::FromSamples(name, samples, 1, 8000);
}

// The pointers stay null and the lists empty until BuildLevel() runs. The mouse helpers work from
// their arguments alone, so a derived fixture can use them on a scene it built another way.
class BuildGameTest : public zv::test::UITest {
  protected:
    static constexpr Vector2 PART_SIZE{80.f, 80.f};

    BuildGameTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        // Settings stay in memory and the destructor closes them, so one test does not read what
        // another stored.
        zv::PlayerPrefs::OpenInMemory();
        recorder = zv::AudioRecorder::Current();
    }
    ~BuildGameTest() override { zv::PlayerPrefs::Close(); }

    void BuildLevel(const std::vector<OutlinePlace>& outlines,
                    const std::vector<PartPlace>& partPlaces) {
        // Holds back waking until the function returns. The game gets its panel and sounds in the
        // last lines, and nothing may start before that.
        zv::World::BuildGuard guard(world);
        canvas = MakeCanvas();
        zv::Transform* root = canvas->transform();
        // Later siblings lie on top, so the order of creation matters: tray, outlines, placed
        // parts, then the drag layer. The tray covers x 840 to 1240 and y 10 to 710.
        auto* trayImage = MakeImage("Tray", root, {1040, 360}, {400, 700});
        trayImage->gameObject()->AddComponent<TakeADrop>();
        trayImage->gameObject()->AddComponent<ContainerNull>();
        for (const OutlinePlace& o : outlines) {
            auto* image = MakeImage("Outline" + std::to_string(containers.size()), root, o.position,
                                    PART_SIZE);
            image->gameObject()->AddComponent<TakeADrop>();
            auto* c = image->gameObject()->AddComponent<PartContainer>();
            c->part = o.id;
            image->gameObject()->SetActive(o.active);
            containers.push_back(c);
        }
        view = MakeRect("Placed", root, {640, 360}, {1280, 720})
                   ->gameObject()
                   ->AddComponent<PartsCorrectOrderView>();
        zv::GameObject* layer = MakeRect("DragLayer", root, {640, 360}, {1280, 720})->gameObject();
        auto texture = zv::test::SolidTexture(16, 16);
        for (const PartPlace& s : partPlaces) {
            zv::RectTransform* rt = MakeRect("Part" + std::to_string(parts.size()),
                                             layer->transform(), s.tray, PART_SIZE);
            rt->set_localScale({Part::TRAY_SCALE, Part::TRAY_SCALE, Part::TRAY_SCALE});
            zv::GameObject* go = rt->gameObject();
            // The offset counts from the parent's bottom-left corner, so (40, 40) centres the
            // picture in the 80 by 80 part.
            auto* picture = MakeImage("Picture", rt, PART_SIZE * 0.5f, PART_SIZE);
            picture->sprite = zv::Sprite::Create(texture);
            auto* drag = go->AddComponent<IsDragOnZone>();
            drag->ParentTo = layer;
            drag->UnParent = true;
            auto* part = go->AddComponent<Part>();
            part->part = s.id;
            part->partsCorrectOrder = view;
            auto* anim = go->AddComponent<zv::Animator>();
            anim->set_controller(PartAnimatorController());
            // Starts disabled. A wrong drop enables it for the error clip, so tests read enabled()
            // to see whether that clip is running.
            anim->set_enabled(false);
            parts.push_back(part);
        }
        zv::GameObject* panelObject = zv::GameObject::CreateUI("WinPanel", root);
        panel = panelObject->AddComponent<Congratulations>();
        panelObject->SetActive(false);
        zv::GameObject* manager = zv::GameObject::Create("ConstruirGame");
        source = manager->AddComponent<zv::AudioSource>();
        source->set_playOnAwake(false);
        game = manager->AddComponent<ConstruirGame>();
        game->congratulationsPanel = panel;
        game->_audioSource = source;
        // Both tones last many frames, so a sound is still playing when a test asks for the next
        // one at once.
        game->_correctSound = Tone("correct", 1.1f);
        game->_incorrectSound = Tone("incorrect", 0.9f);
    }

    // Where a part's centre is on screen now.
    static Vector2 ScreenCentre(const zv::Component* c) {
        zv::Vector3 p = c->transform()->position();
        return {p.x, p.y};
    }

    // Presses at `from`, moves in steps of about 20 px and releases at `to`.
    void DragMouse(Vector2 from, Vector2 to) {
        MouseMove(from);
        Step();
        MouseDown(from);
        Step();
        Vector2 d = to - from;
        // A drag of 100 px gives 100 / 20 + 1 = 6 moves of about 16.7 px. Even a tiny drag gets
        // two moves, and each is followed by a step so the drag code sees every position.
        int steps = std::max(2, static_cast<int>(d.magnitude() / 20.f) + 1);
        for (int i = 1; i <= steps; ++i) {
            MouseMove(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        MouseUp(to);
        Step();
    }
    // Presses a part and moves it a little, so it is picked up but not released.
    void PickUp(const Part* part) {
        // Read before the press, since the part moves once it is held. The moves end 24 px above
        // this point with the button still down, so call Release() before the next press.
        Vector2 at = ScreenCentre(part);
        MouseMove(at);
        Step();
        MouseDown(at);
        Step();
        for (int i = 1; i <= 3; ++i) {
            MouseMove(at + Vector2{0.f, 8.f * static_cast<float>(i)});
            Step();
        }
    }
    // Jumps to the target in one move. The step before the button goes up lets the interface see
    // the pointer there first.
    void Release(Vector2 at) {
        MouseMove(at);
        Step();
        MouseUp(at);
        Step();
    }

    // The flags follow the order of the outlines passed to BuildLevel().
    std::vector<bool> ActiveOutlines() const {
        std::vector<bool> out;
        for (auto* c : containers) out.push_back(c->gameObject()->activeSelf());
        return out;
    }
    bool PanelShown() const { return panel->gameObject()->activeSelf(); }
    // Counts Play events since the recorder began or was last cleared. One-shots are not included.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : recorder->Events())
            if (e.kind == zv::AudioEventKind::Play && e.clip == clip) ++n;
        return n;
    }

    zv::AudioRecorder* recorder = nullptr;
    zv::Canvas* canvas = nullptr;
    std::vector<PartContainer*> containers;
    std::vector<Part*> parts;
    PartsCorrectOrderView* view = nullptr;
    Congratulations* panel = nullptr;
    zv::AudioSource* source = nullptr;
    ConstruirGame* game = nullptr;
};

}  // namespace zorvani::testing
