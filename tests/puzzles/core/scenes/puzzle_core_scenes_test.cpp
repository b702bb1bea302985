#include "puzzles/core/scenes/puzzle_core_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui/button.h"
#include "platform/ui_fixture.h"
#include "puzzles/core/mode_select.h"
#include "puzzles/core/picture_selection.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {
namespace {

// With the generated asset tree: the real selection scenes.
class PuzzleCoreScenesTest : public zv::test::UITest {
  protected:
    PuzzleCoreScenesTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::PlayerPrefs::OpenInMemory();
    }
    ~PuzzleCoreScenesTest() override { zv::PlayerPrefs::Close(); }
    void SetUp() override {
        const std::filesystem::path root = ZV_TEST_ASSET_DIR;
        if (!std::filesystem::is_regular_file(root / "Games/Puzzles/Modes.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterPuzzleCoreScenes();
    }
    void TearDown() override {
        UITest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
        *PuzzleSelectedData::Shared() = PuzzleSelectedData();
    }
};

TEST_F(PuzzleCoreScenesTest, StillScreensAskForNoFrames) {
    for (const char* scene : {PUZZLE_MODES_SCENE, PUZZLE_SELECTION_SCENE, PUZZLE_CLASSIC_SCENE}) {
        SCOPED_TRACE(scene);
        world.LoadNow(scene);
        StepSeconds(3.f);
        EXPECT_GT(world.SecondsUntilNextFrame(), 0.5f);
    }
}

TEST_F(PuzzleCoreScenesTest, TheJigsawModeLeadsToThePictureScreenWhichLeadsToTheJigsaw) {
    world.LoadNow(PUZZLE_MODES_SCENE);
    StepSeconds(1.f);
    auto* mode = zv::FindObjectOfType<SelectModeButton>();
    ASSERT_NE(mode, nullptr);
    mode->SelectBtn()->onClick.Raise();
    StepSeconds(1.1f);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), PUZZLE_SELECTION_SCENE);
    EXPECT_EQ(PuzzleSelectedData::Shared()->GetNextScene(), "PuzzleJigsaw");

    world.LoadNow(PUZZLE_SELECTION_SCENE);
    StepSeconds(1.5f);
    auto buttons = zv::FindObjectsOfType<ButtonSelectDefaultImage>();
    ASSERT_FALSE(buttons.empty());
    auto* select = zv::FindObjectOfType<PuzzleDefaultPictureSelection>();
    EXPECT_EQ(select->_puzzleSprites.size(), 13u);
    select->OnClickPuzzleDraw(0);
    StepSeconds(1.1f);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "PuzzleJigsaw");
}

}  // namespace
}  // namespace zorvani::testing
