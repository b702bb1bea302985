/*
 * Loads the real mode and picture screens and walks through them towards the jigsaw. Each step
 * triggers the button's event or handler in code, lets time pass, and reads the requested scene
 * from SceneManagerController. Only that request is checked, so the second half of the walk loads
 * the picture screen itself. The next scene chosen in the first half stays in the shared
 * PuzzleSelectedData.
 */
#include "puzzles/core/scenes/puzzle_core_scenes.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "puzzles/core/mode_select.h"
#include "puzzles/core/picture_selection.h"
#include "puzzles/core/puzzle_scene_fixture.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {
namespace {

// With the generated asset tree: the real selection scenes.
class PuzzleCoreScenesTest : public PuzzleSceneTest {
  protected:
    PuzzleCoreScenesTest() : PuzzleSceneTest("Games/Puzzles/Modes.json") {}
    void Register() override { RegisterPuzzleCoreScenes(); }
};

TEST_F(PuzzleCoreScenesTest, StillScreensAskForNoFrames) {
    for (const char* scene : {PUZZLE_MODES_SCENE, PUZZLE_SELECTION_SCENE, PUZZLE_CLASSIC_SCENE}) {
        SCOPED_TRACE(scene);
        world.LoadNow(scene);
        StepSeconds(3.f);
        // The 3 s before this give opening animations time to end; a wait above 0.5 s then means
        // that nothing on the screen still asks for a redraw.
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
    // A full list also makes index 0, used below, a valid picture.
    EXPECT_EQ(select->_puzzleSprites.size(), 13u);
    select->OnClickPuzzleDraw(0);
    StepSeconds(1.1f);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "PuzzleJigsaw");
}

}  // namespace
}  // namespace zorvani::testing
