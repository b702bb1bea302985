// The row of difficulty buttons on the puzzle picture screens: the chosen level slides out and
// shows as on, and the choice goes to a receiver that stores it in the selection data.
// Leaves out the buttons' pictures (scene data) and what a level means (each game's tables).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/gameobject.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace zorvani {

class ToggleButton;

class ISelecterPuzzleLevel {
  public:
    virtual ~ISelecterPuzzleLevel() = default;
    virtual void OnSelectLevel(int index) = 0;
};

class SelectTypePuzzle : public zv::Behaviour {
  public:
    static constexpr float OFF_X = 1.5f;
    static constexpr float ON_X = 20.f;
    static constexpr float SLIDE_SECONDS = 0.2f;

    // Scene data: one button per difficulty level.
    std::vector<zv::Ref<ToggleButton>> _selectLevelBtns;
    int currentBtnLevelSelected = -1;

    void Init() { currentBtnLevelSelected = -1; }
    // Bound to each difficulty button with its level index.
    void SelectLevel(int level);
    void TurnOnButton(int index);
    void SetISelecterPuzzleLevel(zv::Ref<ISelecterPuzzleLevel> newInterface) {
        _selectedPuzzleLevel = newInterface;
    }

  private:
    void Slide(int index, bool on);

    zv::Ref<ISelecterPuzzleLevel> _selectedPuzzleLevel;
};

class PuzzleDifficultyManager : public zv::Behaviour, public ISelecterPuzzleLevel {
  public:
    // Scene data.
    std::shared_ptr<PuzzleSelectedData> _puzzleSelectionData;
    zv::Ref<SelectTypePuzzle> _selectTypePuzzle;

    void OnSelectLevel(int index) override;
    int currentPuzzleTypeSelection() const { return _currentPuzzleTypeSelection; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    int _currentPuzzleTypeSelection = 0;
};

}  // namespace zorvani
