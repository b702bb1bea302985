/*
 * Keeps one difficulty button on at a time and writes the chosen level to the selection data.
 * SelectLevel reports the choice to the receiver and then moves the buttons; TurnOnButton only
 * moves them, which is how Start shows a stored level. The manager registers itself as receiver in
 * Awake, before Start needs the row.
 */
#include "puzzles/core/puzzle_difficulty.h"

#include "common_ui/toggle_button.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/valid_index.h"

namespace zorvani {

void SelectTypePuzzle::SelectLevel(int level) {
    if (level < 0 || level >= static_cast<int>(_selectLevelBtns.size())) {
        zv::Log("Puzzle difficulty " + std::to_string(level) + " has no button");
        return;
    }
    // The receiver is told even when this level is already on; only the slide is skipped then.
    if (ISelecterPuzzleLevel* receiver = _selectedPuzzleLevel.get()) receiver->OnSelectLevel(level);
    TurnOnButton(level);
}

void SelectTypePuzzle::TurnOnButton(int index) {
    if (index == currentBtnLevelSelected) return;
    if (index < 0 || index >= static_cast<int>(_selectLevelBtns.size())) {
        zv::Log("Puzzle difficulty " + std::to_string(index) + " has no button");
        return;
    }
    // -1 means no button is on yet. Slide needs a real index, and the range check above proves
    // that button 0 exists.
    if (currentBtnLevelSelected < 0) currentBtnLevelSelected = 0;
    Slide(currentBtnLevelSelected, false);
    currentBtnLevelSelected = index;
    Slide(currentBtnLevelSelected, true);
}

// Doesn't check index, so callers must pass one inside the button list.
void SelectTypePuzzle::Slide(int index, bool on) {
    ToggleButton* button = _selectLevelBtns[static_cast<std::size_t>(index)].get();
    if (!button) return;
    button->SetButtonState(on);
    zv::DOLocalMoveX(button->transform(), on ? ON_X : OFF_X, SLIDE_SECONDS);
}

void PuzzleDifficultyManager::Awake() {
    // Taken as stored; Start corrects it if the row has no such button.
    if (_puzzleSelectionData) _currentPuzzleTypeSelection = _puzzleSelectionData->LevelDificulty();
    if (SelectTypePuzzle* select = _selectTypePuzzle.get()) {
        select->SetISelecterPuzzleLevel(zv::Ref<ISelecterPuzzleLevel>(this));
        select->Init();
    }
}

void PuzzleDifficultyManager::Start() {
    SelectTypePuzzle* select = _selectTypePuzzle.get();
    if (!select || !_puzzleSelectionData) return;
    // A stored level the row has no button for shows (and becomes) the first one.
    int count = static_cast<int>(select->_selectLevelBtns.size());
    int level = zv::ValidIndexOrFirst(_puzzleSelectionData->LevelDificulty(), count, "Puzzle level",
                                      "levels");
    // Only a corrected level is written back, before it is shown, so the data and the row agree.
    if (level != _puzzleSelectionData->LevelDificulty()) OnSelectLevel(level);
    select->TurnOnButton(level);
}

void PuzzleDifficultyManager::OnSelectLevel(int index) {
    _currentPuzzleTypeSelection = index;
    if (_puzzleSelectionData) _puzzleSelectionData->SetLevel(index);
}

}  // namespace zorvani
