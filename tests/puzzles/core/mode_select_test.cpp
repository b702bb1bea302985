/*
 * Tests the screen that picks a game mode. Build creates a manager with a list of modes and a
 * matching list of animated buttons, then activates it so that the buttons are tied to their modes
 * by position. A press goes through the manager, which stores the mode, marks the pressed button
 * as selected and schedules the scene change. The tests check these results and the timing,
 * including overlapping presses and an index with no mode.
 */
#include "puzzles/core/mode_select.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "puzzles/core/puzzle_core_fixture.h"

namespace zorvani::testing {
namespace {

class ModeSelectTest : public PuzzleCoreTest {
  protected:
    void Build(int modes) {
        flow->_nextScene = "PuzzleSelection";
        zv::GameObject* go = zv::GameObject::Create("Modes");
        go->SetActive(false);
        manager = go->AddComponent<ModeSelectManager>();
        manager->_puzzleSelectedData = data;
        for (int i = 0; i < modes; ++i) {
            manager->_modeGames.push_back(
                Mode("M" + std::to_string(i), "Game" + std::to_string(i), i == 1));
            zv::Image* image =
                MakeImage("Mode" + std::to_string(i), canvas->transform(),
                          {200.f + 300.f * static_cast<float>(i), 360.f}, {200.f, 200.f});
            // Kept inactive until the animator and the button reference exist, since the select
            // component relies on both.
            image->gameObject()->SetActive(false);
            auto* button = image->gameObject()->AddComponent<zv::Button>();
            image->gameObject()->AddComponent<zv::Animator>()->set_controller(
                zv::AnimatorController::Builder()
                    .State("Idle", zv::AnimationClip("Idle"))
                    .Bool(SelectModeButton::IsSelected)
                    .Build());
            auto* select = image->gameObject()->AddComponent<SelectModeButton>();
            select->_selectBtn = button;
            image->gameObject()->SetActive(true);
            buttons.push_back(select);
            manager->_selectModeButtonsGroup.emplace_back(select);
        }
        // Activated last, when both lists are complete, because the manager hands out the button
        // ids from them.
        go->SetActive(true);
        Step();
    }
    // Reads the animator's parameter, which is how a button shows its selected state.
    bool Selected(int i) const {
        return buttons[static_cast<std::size_t>(i)]->GetComponent<zv::Animator>()->GetBool(
            SelectModeButton::IsSelected);
    }

    ModeSelectManager* manager = nullptr;
    std::vector<SelectModeButton*> buttons;
};

TEST_F(ModeSelectTest, ButtonsGetTheirIndexAndThePressedOneShowsSelected) {
    Build(3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->id(), i);
    // Goes in through the button's click event, as a real press would, and so also covers the link
    // from the button to the manager.
    buttons[1]->SelectBtn()->onClick.Raise();
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(2));
    EXPECT_EQ(data->GameMode()->ID(), "M1");
    EXPECT_TRUE(data->HasExtraSprites());
    EXPECT_EQ(data->GetNextScene(), "Game1");
}

TEST_F(ModeSelectTest, TheScreenMovesOnOneSecondAfterAChoice) {
    Build(2);
    buttons[0]->ButtonPress();
    StepSeconds(0.9f);
    EXPECT_EQ(flow->sceneToLoad(), "");
    StepSeconds(0.2f);
    EXPECT_EQ(flow->sceneToLoad(), "PuzzleSelection");
}

TEST_F(ModeSelectTest, ASecondPressWithinTheSecondChangesTheModeAndKeepsItsOwnChange) {
    Build(2);
    buttons[0]->ButtonPress();
    StepSeconds(0.5f);
    // The first press has its change due at 1.0 s. This second one, at 0.5 s, replaces the mode
    // but does not push that change back.
    buttons[1]->ButtonPress();
    EXPECT_EQ(data->GameMode()->ID(), "M1");
    EXPECT_FALSE(data->HasExtraSprites() == false);
    StepSeconds(0.6f);
    // 0.5 + 0.6 = 1.1 s since the first press. A delay restarted by the second press would not end
    // until 1.5 s.
    EXPECT_EQ(flow->sceneToLoad(), "PuzzleSelection") << "the first press's change";
    EXPECT_EQ(data->GameMode()->ID(), "M1");
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
}

TEST_F(ModeSelectTest, AButtonWithoutAModeChoosesNothing) {
    Build(1);
    manager->OnSelectModeButton(4);
    // Waits well past the one-second delay, so a change scheduled by mistake would show up in the
    // checks below.
    StepSeconds(1.5f);
    EXPECT_EQ(data->GameMode(), nullptr);
    EXPECT_EQ(flow->sceneToLoad(), "");
    EXPECT_TRUE(Logged("Puzzle mode button 4 has no mode"));
}

}  // namespace
}  // namespace zorvani::testing
