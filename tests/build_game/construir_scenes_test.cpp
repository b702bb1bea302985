/*
 * Runs the real build-game scenes from the generated assets: every level is loaded, played to its
 * win by dragging each part, and left again for the selection scene. The fixture points the
 * resources at the asset folder and registers the scenes before each test, then clears both so
 * that later tests start without them. Without the assets these tests are skipped. The layout
 * parser is tested apart from them, on small files written to a temporary folder, and needs no
 * scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/scenes/parents_scenes.h"
#include "audio/audio_manager.h"
#include "build_game/button_selection_vestir.h"
#include "build_game/scenes/build_game_scenes.h"
#include "build_game/scenes/construir_layout.h"
#include "build_game_fixture.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/services/json_resources.h"
#include "platform/test_support.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// With the generated asset tree: the real scenes, built from the figures' layout data.
class ConstruirScenesTest : public BuildGameTest {
  protected:
    void SetUp() override {
        const fs::path root = ZV_TEST_ASSET_DIR;
        // A skip here ends SetUp() and leaves out the test body, but TearDown() still runs. Its
        // clearing must therefore work when nothing was registered.
        if (!fs::is_regular_file(root / "Games/Construir/Car.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        // Drops what was loaded under an earlier root before the new one is set.
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterBuildGameScenes();
        // An empty scene is enough: the name just has to exist for scenes that lead back to it.
        zv::SceneManager::Register("GamesMenu", [] {});
    }
    void TearDown() override {
        BuildGameTest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
    }

    // Call it while the part is held. The pick-up is what shows the matching outlines, and before
    // it they may still be hidden by the previous choice. Where several outlines share the id, the
    // first one still waiting is returned.
    static PartContainer* WaitingOutlineFor(const Part* part) {
        for (const zv::Ref<PartContainer>& c : ConstruirGame::Instance->containers())
            if (c && c->part == part->part && c->gameObject()->activeInHierarchy()) return c.get();
        return nullptr;
    }
};

TEST_F(ConstruirScenesTest, EveryLevelsPlayTimeHasANameInTheDictionaries) {
    // Levels count from 1, so the last one equals the number of figures.
    for (int32_t level = 1; level <= static_cast<int32_t>(ConstruirFigures().size()); ++level) {
        SCOPED_TRACE(level);
        world.LoadNow(ButtonSelectionVestir::LevelSceneName(level));
        Step();
        TimeController* timer = zv::FindObjectOfType<TimeController>();
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value()) << timer->GameName;
    }
}

TEST_F(ConstruirScenesTest, EveryLevelIsItsFigureAndIsWonPartByPart) {
    for (int32_t level = 1; level <= static_cast<int32_t>(ConstruirFigures().size()); ++level) {
        SCOPED_TRACE(level);
        auto layout = zv::Resources::Load<ConstruirLayout>(ConstruirLayoutPath(level));
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->level, level);
        world.LoadNow(ButtonSelectionVestir::LevelSceneName(level));
        StepSeconds(0.5f);
        ConstruirGame* game = ConstruirGame::Instance.get();
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->parts().size(), layout->parts.size());
        // One outline per part, so placing every part empties the list and wins the level.
        ASSERT_EQ(game->containers().size(), layout->parts.size());
        EXPECT_EQ(zv::FindObjectsOfType<MusicOffHere>().size(), 1u);

        for (const zv::Ref<Part>& ref : game->parts()) {
            Part* part = ref.get();
            SCOPED_TRACE(part->name());
            EXPECT_NEAR(part->transform()->localScale().x, Part::TRAY_SCALE, 1e-5f);
            PickUp(part);
            PartContainer* outline = WaitingOutlineFor(part);
            ASSERT_NE(outline, nullptr) << "picking the part shows no outline for it";
            // Copied before the release, because a correct drop hides the outline.
            zv::Vector3 at = outline->transform()->position();
            Release({at.x, at.y});
            EXPECT_TRUE(part->placed());
        }
        EXPECT_TRUE(game->containers().empty());
        StepSeconds(ConstruirGame::WIN_PANEL_DELAY + 0.1f);
        ASSERT_TRUE(game->congratulationsPanel->gameObject()->activeSelf());
        game->congratulationsPanel->CloseWindows();
        // Leaves time for the change of scene. The next round then loads its level from the
        // selection scene, as a player would.
        StepSeconds(1.5f);
        EXPECT_EQ(zv::SceneManager::ActiveSceneName(), CONSTRUIR_SELECTION_SCENE);
    }
}

TEST_F(ConstruirScenesTest, TheSelectionOffersEveryFigureAndStartsTheOnePressed) {
    world.LoadNow(CONSTRUIR_SELECTION_SCENE);
    StepSeconds(1.5f);
    std::vector<ButtonSelectionVestir*> buttons = zv::FindObjectsOfType<ButtonSelectionVestir>();
    ASSERT_EQ(buttons.size(), ConstruirFigures().size());
    // The last button is expected to be level 4. A new figure at the end changes this number and
    // the scene name below.
    ButtonSelectionVestir* robot = buttons.back();
    EXPECT_EQ(robot->_indexLevel, 4);
    zv::Vector3 at = robot->transform()->position();
    Tap({at.x, at.y});
    StepSeconds(1.5f);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), "Construir4");
}

TEST_F(ConstruirScenesTest, ALevelWithoutDataKeepsItsWayBack) {
    // There is no layout for level 9. The scene must still build with its back button and an empty
    // game, so the player can leave.
    zv::SceneManager::Register("Construir9", [] { BuildConstruirLevelScene(9); });
    world.LoadNow("Construir9");
    Step();
    EXPECT_TRUE(Logged("Build level 9 has no layout data"));
    ASSERT_NE(zv::GameObject::Find("BackButton"), nullptr);
    EXPECT_TRUE(ConstruirGame::Instance->containers().empty());
}

// Malformed layout files give a diagnostic line and no layout.
TEST(ConstruirLayoutTest, MalformedFilesAreRefused) {
    // The one valid text. Every case below changes a single piece of it, so a refusal can be
    // traced to that piece.
    const std::string good =
        R"({"figure":"Toy","level":1,"width":100,"height":100,"canvasPosition":{"x":0,"y":0},
        "complete":"c","guide":"g","button":"b","buttonPressed":"p","board":"d",
        "tray":{"sprite":"t","x":0,"y":0,"width":10,"height":10},
        "parts":[{"id":1,"name":"A","sprite":"s","outline":"o","x":0,"y":0,"width":5,"height":5,"tray":{"x":1,"y":1}}]})";
    struct Case {
        const char* what;
        std::string from, to;
    };
    // `from` is replaced by `to` at its first occurrence. The two cases about the list rename the
    // old one to "unused", which keeps the text valid JSON: "parts":[{...}] becomes
    // "parts":[],"unused":[{...}]. They are thus refused for their content and not their syntax.
    const Case cases[] = {
        {"good", "", ""},
        {"missing field", R"("guide":"g",)", ""},
        {"negative width", R"("width":100)", R"("width":-4)"},
        {"no parts", R"("parts":[{)", R"("parts":[],"unused":[{)"},
        {"parts not a list", R"("parts":[{)", R"("parts":7,"unused":[{)"},
        {"huge position", R"("x":1,"y":1})", R"("x":1e30,"y":1})"},
        {"not json", "{", "{{"},
    };
    zv::test::TempDir dir;
    zv::test::LogCapture log;
    zv::Resources::Clear();
    zv::Resources::SetRoot(dir.path());
    for (const Case& c : cases) {
        std::string text = good;
        // `from` must occur in the good text. If it does not, find() returns npos and replace()
        // throws.
        if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
        // `c` refers into the array, so the pointer difference is the case's index: L0 is the good
        // file and L1 the one with a missing field. A name of its own per case keeps a cached
        // result from answering for another.
        std::string name = std::string("L") + std::to_string(&c - cases);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(dir / (name + ".json")) << text;
        auto layout = zv::Resources::Load<ConstruirLayout>(name);
        // Converted to std::string so the text is compared, not the pointers.
        EXPECT_EQ(static_cast<bool>(layout), std::string(c.what) == "good") << c.what;
    }
    EXPECT_TRUE(log.Contains("L1"));
    zv::Resources::Clear();
}

}  // namespace
}  // namespace zorvani::testing
