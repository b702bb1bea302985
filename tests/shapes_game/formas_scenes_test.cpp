/*
 * Plays the shapes game through simulated mouse drags, first on a small level built in code and
 * then on the real scenes built from generated layout data. The scene tests loop over each level
 * number, load its scene, let frames pass and compare what the scene holds with the layout loaded
 * from the same path. They share process-wide state, the resource root and the scene registry, so
 * both are set up before a scene is loaded and emptied afterwards. A last test needs no world: it
 * feeds edited JSON to the layout loader and checks which texts it accepts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/scenes/parents_scenes.h"
#include "audio/audio_manager.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/services/json_resources.h"
#include "platform/test_support.h"
#include "scene_flow/scene_manager_controller.h"
#include "shapes_game/flyer_launcher.h"
#include "shapes_game/formas_selection.h"
#include "shapes_game/image_animation.h"
#include "shapes_game/scenes/formas_layout.h"
#include "shapes_game/scenes/shapes_game_scenes.h"
#include "shapes_game_fixture.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(ShapesGameTest, EachRightPieceLetsTheNextFlyerGoFromItsHole) {
    BuildLevel({{1, {300, 450}}, {2, {700, 450}}, {3, {1000, 450}}});
    FlyerLauncher* launcher = nullptr;
    std::vector<zv::GameObject*> flyers;
    {
        // The flyers are added to the launcher before this scope closes, so its list is full when
        // the first frame runs.
        zv::World::BuildGuard guard(world);
        launcher = zv::GameObject::Create("Launcher")->AddComponent<FlyerLauncher>();
        for (int i = 0; i < 2; ++i) {
            auto* image =
                MakeImage("Flyer" + std::to_string(i), canvas->transform(), {50, 650}, {100, 80});
            image->gameObject()->AddComponent<ImageAnimation>();
            // Flyers start hidden, so an active one further down can only have been launched.
            image->gameObject()->SetActive(false);
            flyers.push_back(image->gameObject());
            launcher->flyers.emplace_back(image->gameObject());
        }
    }
    Step();
    // Index 1 is the piece with id 2, whose hole is at (700, 450), so the first flyer must start
    // there and not at the first hole.
    DragTo(pieces[1], {700, 450});
    // It starts at the hole and flies in the manager's layer.
    EXPECT_TRUE(flyers[0]->activeSelf());
    EXPECT_FALSE(flyers[1]->activeSelf());
    EXPECT_EQ(flyers[0]->transform()->parent(), flyLayer->transform());
    // The flight may already have begun in the frame after the release, hence 40 pixels of slack.
    // The flyer's resting place at (50, 650) is about 680 pixels away, so one that never moved
    // would still fail.
    EXPECT_LT((flyers[0]->transform()->position() - zv::Vector3{700, 450, 0}).magnitude(), 40.f);
    DragTo(pieces[0], {300, 450});
    DragTo(pieces[2], {1000, 450});
    // Three right pieces meet two flyers: the third finds none left and the count stays at 2.
    EXPECT_EQ(launcher->launched(), 2u);
}

// With the generated asset tree: the real scenes, built from the levels' layout data.
class FormasScenesTest : public ShapesGameTest {
  protected:
    // A skip here keeps the test body from running, but GoogleTest still calls TearDown, which
    // therefore has to cope with nothing having been registered.
    void SetUp() override {
        const fs::path root = ZV_TEST_ASSET_DIR;
        if (!fs::is_regular_file(root / "Games/Formas/Level1.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterShapesGameScenes();
        // The empty builder lets a load of this name succeed without building a real menu.
        zv::SceneManager::Register("GamesMenu", [] {});
    }
    void TearDown() override {
        ShapesGameTest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
    }
    // Matches by id, not by position in the list, and gives null when no remaining hole has the
    // piece's id.
    static PiezeContainer* HoleFor(const Pieze* piece) {
        for (PiezeContainer* hole : zv::FindObjectsOfType<PiezeContainer>())
            if (hole->id == piece->Id) return hole;
        return nullptr;
    }
};

TEST_F(FormasScenesTest, EveryLevelsPlayTimeHasANameInTheDictionaries) {
    for (int32_t level = 1; level <= FORMAS_LEVELS; ++level) {
        // Adds the level number to each failure message inside the loop, as the assertions are the
        // same for all levels.
        SCOPED_TRACE(level);
        world.LoadNow(FormasLevelScene(level));
        Step();
        TimeController* timer = zv::FindObjectOfType<TimeController>();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value()) << timer->GameName;
    }
}

// The layout is the reference: its number of holes must equal both the manager's open containers
// and the pieces in the bar. Each right drop takes one container away, and the empty list leads to
// the win panel and then back to the selection scene.
TEST_F(FormasScenesTest, EveryLevelIsItsPictureAndIsWonPieceByPiece) {
    for (int32_t level = 1; level <= FORMAS_LEVELS; ++level) {
        SCOPED_TRACE(level);
        auto layout = zv::Resources::Load<FormasLayout>(FormasLayoutPath(level));
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->level, level);
        world.LoadNow(FormasLevelScene(level));
        StepSeconds(0.5f);
        FormasManager* formas = FormasManager::Instance.get();
        ASSERT_NE(formas, nullptr);
        ASSERT_EQ(formas->containers().size(), layout->holes.size());
        EXPECT_NE(SceneManagerController::Instance->GetComponent<MusicOffHere>(), nullptr);
        // The list is taken once, before any drag, so the loop goes on visiting each piece
        // although drops change the scene.
        std::vector<Pieze*> inBar = zv::FindObjectsOfType<Pieze>();
        ASSERT_EQ(inBar.size(), layout->holes.size());
        for (Pieze* piece : inBar) {
            SCOPED_TRACE(piece->name());
            ExpectNear(piece->inBarSize(), {120, 120});
            PiezeContainer* hole = HoleFor(piece);
            ASSERT_NE(hole, nullptr);
            // A piece waits in the bar at 120 by 120, but its initial size must be that of its
            // hole, or it would not fill the hole once placed.
            ExpectNear(piece->initialSize(),
                       static_cast<zv::RectTransform*>(hole->transform())->sizeDelta());
            // The world position is used directly as a mouse position, as in the fixture's
            // ScreenCentre.
            zv::Vector3 at = hole->transform()->position();
            DragTo(piece, {at.x, at.y});
            EXPECT_FALSE(piece->slot()->activeSelf()) << "the piece was not taken";
        }
        EXPECT_TRUE(formas->containers().empty());
        // The extra 0.1 s carries the clock past the delay instead of stopping right on it.
        StepSeconds(FormasManager::WIN_PANEL_DELAY + 0.1f);
        ASSERT_TRUE(formas->congratulationsPanel->gameObject()->activeSelf());
        formas->congratulationsPanel->CloseWindows();
        StepSeconds(1.5f);
        EXPECT_EQ(zv::SceneManager::ActiveSceneName(), FORMAS_SELECTION_SCENE);
    }
}

TEST_F(FormasScenesTest, EveryLevelFitsItsFramesOnTheReferenceCanvas) {
    // The reference canvas is 1280 by 720 with its origin in the middle, which is how the layout's
    // canvas positions are measured.
    const zv::Rect canvas = zv::Rect::MinMax(-640.f, -360.f, 640.f, 360.f);
    // Turns a centre and a size into edges. A bar of 1180 by 148 at (0, -284) spans x -590 to 590
    // and y -358 to -210, just inside the canvas.
    auto centred = [](zv::Vector2 centre, zv::Vector2 size) {
        return zv::Rect::MinMax(centre.x - size.x / 2.f, centre.y - size.y / 2.f,
                                centre.x + size.x / 2.f, centre.y + size.y / 2.f);
    };
    // Touching edges count as inside.
    auto inside = [](const zv::Rect& a, const zv::Rect& b) {
        return a.x >= b.x && a.y >= b.y && a.xMax() <= b.xMax() && a.yMax() <= b.yMax();
    };
    for (int32_t level = 1; level <= FORMAS_LEVELS; ++level) {
        SCOPED_TRACE(level);
        auto layout = zv::Resources::Load<FormasLayout>(FormasLayoutPath(level));
        ASSERT_TRUE(layout);
        const zv::Rect picture = centred(layout->canvasPosition, layout->size);
        const zv::Rect bar = centred(layout->barPosition, layout->barSize);
        EXPECT_TRUE(inside(picture, canvas));
        EXPECT_TRUE(inside(bar, canvas));
        EXPECT_FALSE(picture.Overlaps(bar));
        // The cards sit in the track, clear of the bar's rims; the track's rounded ends take
        // about a quarter of its height each.
        const float rims = layout->barSize.y - layout->trackHeight;
        // With a bar of 1180 by 148 and a track height of 140, the rims take 8 and the two rounded
        // ends 70, leaving a width of 1102.
        const zv::Rect track =
            centred(layout->barPosition,
                    {layout->barSize.x - rims - layout->trackHeight / 2.f, layout->trackHeight});
        EXPECT_LE(layout->trackHeight, layout->barSize.y);
        for (const FormasHoleLayout& h : layout->holes) {
            SCOPED_TRACE(h.shape);
            EXPECT_TRUE(inside(centred(h.slot, {layout->slotSize, layout->slotSize}), track));
            // Hole positions are relative to the picture's centre, unlike the slots, so the frame
            // here is the picture's size around the origin.
            EXPECT_TRUE(inside(centred(h.position, h.size), centred({}, layout->size)));
        }
    }
}

TEST_F(FormasScenesTest, TheSelectionGivesEveryLevelItsButton) {
    world.LoadNow(FORMAS_SELECTION_SCENE);
    StepSeconds(1.5f);
    std::vector<SelectionLevelBtn*> buttons = zv::FindObjectsOfType<SelectionLevelBtn>();
    ASSERT_EQ(buttons.size(), static_cast<std::size_t>(FORMAS_LEVELS));
    // Level names count from 1, so index 2 is the third level; this also relies on the buttons
    // being found in level order.
    EXPECT_EQ(buttons[2]->levelName, "Formas3");
    zv::Vector3 at = buttons[2]->transform()->position();
    Tap({at.x, at.y});
    StepSeconds(1.5f);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), "Formas3");
}

TEST(FormasLayoutTest, MalformedFilesAreRefused) {
    const std::string good = R"({"level":1,"scene":"Toy",
        "picture":{"sprite":"p","width":900,"height":560,"canvasPosition":{"x":0,"y":78}},
        "button":"b","bar":{"sprite":"s","slotSprite":"t","x":0,"y":-284,"width":1180,"height":148,"slotSize":132,"trackHeight":140},
        "flyers":["f"],
        "holes":[{"id":1,"shape":"Square","piece":"q","x":1,"y":2,"width":180,"height":180,"slot":{"x":0,"y":-284}}]})";
    // One edit of the good text: the first match of `from` becomes `to`. An empty `from` leaves
    // the text as it is.
    struct Case {
        const char* what;
        std::string from, to;
    };
    // Each edit keeps the JSON well formed, so a refusal comes from the layout's own checks. The
    // case without holes renames the old array instead of cutting it, and 2e39 is a legal JSON
    // number but beyond the largest float, about 3.4e38.
    const Case cases[] = {
        {"good", "", ""},
        {"missing picture size", R"("width":900,)", ""},
        {"zero slot", R"("slotSize":132)", R"("slotSize":0)"},
        {"no track", R"(,"trackHeight":140)", ""},
        {"no holes", R"("holes":[{)", R"("holes":[],"unused":[{)"},
        {"flyers not names", R"("flyers":["f"])", R"("flyers":[1])"},
        {"infinite hole", R"("x":1,"y":2)", R"("x":1,"y":2e39)"},
    };
    zv::test::TempDir dir;
    zv::test::LogCapture log;
    zv::Resources::Clear();
    zv::Resources::SetRoot(dir.path());
    for (const Case& c : cases) {
        std::string text = good;
        // The searched text must match the good text character for character; if find failed,
        // replace would throw out_of_range.
        if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
        // The index in the table gives names L0 to L6, so no case can be answered by a layout
        // loaded for another.
        std::string name = std::string("L") + std::to_string(&c - cases);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(dir / (name + ".json")) << text;
        EXPECT_EQ(static_cast<bool>(zv::Resources::Load<FormasLayout>(name)),
                  std::string(c.what) == "good")
            << c.what;
    }
    zv::Resources::Clear();
}

}  // namespace
}  // namespace zorvani::testing
