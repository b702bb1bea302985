/*
 * Checks that the row of difficulty buttons and the stored difficulty stay in step. Build stores a
 * level, makes a row of toggle buttons and lets the manager enter, after which the tests choose
 * levels through the row. They then compare the stored level, the on/off states and the x
 * positions of the buttons. States change at once, while positions slide, so position checks need
 * time to pass first.
 */
#include "puzzles/core/puzzle_difficulty.h"

#include <gtest/gtest.h>

#include "common_ui/toggle_button.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "puzzles/core/puzzle_core_fixture.h"

namespace zorvani::testing {
namespace {

class DifficultyTest : public PuzzleCoreTest {
  protected:
    // The manager's object stays inactive until its data and row are set, so that it first wakes
    // with both in place. The level is stored before that because the manager shows it on entry.
    // The closing half second lets the entry slide finish.
    void Build(int stored, int levels = 4) {
        data->SetLevel(stored);
        zv::GameObject* go = zv::GameObject::Create("Difficulty");
        go->SetActive(false);
        select =
            zv::GameObject::CreateUI("Row", canvas->transform())->AddComponent<SelectTypePuzzle>();
        for (int i = 0; i < levels; ++i) {
            zv::Image* image =
                MakeImage("Level" + std::to_string(i), select->transform(),
                          {100.f, 600.f - 120.f * static_cast<float>(i)}, {150.f, 110.f});
            // Each button starts in the off position with its row height kept, so a button found
            // at ON_X has been moved there by the code under test.
            image->transform()->set_localPosition(
                {SelectTypePuzzle::OFF_X, image->transform()->localPosition().y, 0.f});
            auto* toggle = image->gameObject()->AddComponent<ToggleButton>();
            toggle->TurnImage = zv::Sprite::Create(zv::test::SolidTexture(2, 2));
            toggle->OffImage = zv::Sprite::Create(zv::test::SolidTexture(2, 2));
            toggle->SetButtonState(false);
            select->_selectLevelBtns.emplace_back(toggle);
        }
        manager = go->AddComponent<PuzzleDifficultyManager>();
        manager->_puzzleSelectionData = data;
        manager->_selectTypePuzzle = select;
        go->SetActive(true);
        StepSeconds(0.5f);
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto& b : select->_selectLevelBtns) out.push_back(b->currentState());
        return out;
    }
    // Local x, the same space as OFF_X and ON_X; the index is not checked.
    float X(int i) const {
        return select->_selectLevelBtns[static_cast<std::size_t>(i)]
            ->transform()
            ->localPosition()
            .x;
    }

    SelectTypePuzzle* select = nullptr;
    PuzzleDifficultyManager* manager = nullptr;
};

TEST_F(DifficultyTest, TheStoredDifficultyShowsOnEntry) {
    Build(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true, false}));
    EXPECT_FLOAT_EQ(X(2), SelectTypePuzzle::ON_X);
    EXPECT_FLOAT_EQ(X(0), SelectTypePuzzle::OFF_X);
    EXPECT_EQ(select->currentBtnLevelSelected, 2);
}

TEST_F(DifficultyTest, ChoosingALevelStoresItAndSlidesTheButtonsOverAFifthOfASecond) {
    Build(0);
    select->SelectLevel(3);
    // The level is stored inside SelectLevel, before a single frame has passed.
    EXPECT_EQ(data->LevelDificulty(), 3);
    EXPECT_EQ(manager->currentPuzzleTypeSelection(), 3);
    // Halfway through the 0.2 s slide the button must lie strictly between its two ends; 0.1 +
    // 0.15 = 0.25 s is past the end.
    StepSeconds(0.1f);
    EXPECT_GT(X(3), SelectTypePuzzle::OFF_X);
    EXPECT_LT(X(3), SelectTypePuzzle::ON_X);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(X(3), SelectTypePuzzle::ON_X);
    EXPECT_FLOAT_EQ(X(0), SelectTypePuzzle::OFF_X);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(DifficultyTest, ChoosingTheChosenLevelChangesNothingVisible) {
    Build(1);
    // The button must stay on: choosing the same level again is not a toggle.
    select->SelectLevel(1);
    StepSeconds(0.3f);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FLOAT_EQ(X(1), SelectTypePuzzle::ON_X);
}

// The first switch after entry starts from button 0, whatever the target.
TEST_F(DifficultyTest, TheFirstSwitchTurnsButtonZeroOffBeforeTheTarget) {
    Build(0);
    // Build has already run an entry, so Init is called again and button 0 switched on by hand to
    // set up a first switch.
    select->Init();
    select->_selectLevelBtns[0]->SetButtonState(true);
    select->TurnOnButton(2);
    EXPECT_FALSE(select->_selectLevelBtns[0]->currentState());
    EXPECT_TRUE(select->_selectLevelBtns[2]->currentState());
}

// A stored difficulty the row has no button for (an odd value) shows and becomes the first.
TEST_F(DifficultyTest, AStoredLevelOutsideTheRowBecomesTheFirst) {
    Build(9);
    // The correction is written back to the data, not just shown. Four buttons allow 0 to 3, so 9
    // becomes 0, and so does the 7 chosen below.
    EXPECT_EQ(data->LevelDificulty(), 0);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false, false}));
    select->SelectLevel(7);
    EXPECT_EQ(data->LevelDificulty(), 0);
}

}  // namespace
}  // namespace zorvani::testing
