// The jigsaw game manager: builds the level's board and pick panel when the scene starts,
// gives the pieces the chosen picture and starts the deal, shows the win panel after the last
// piece went home, and sends the help hand from the first panel piece to its slot.
// Leaves out the way back after the win: the game frame's win flow does it.
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "puzzles/core/puzzle_selected_data.h"
#include "puzzles/jigsaw/board.h"

namespace zorvani {
class Congratulations;
}

namespace zorvani::jigsaw {

class PickPanelFacade;

// The help hand: one gesture at a time from a piece to its slot.
class Tutorial : public zv::Behaviour {
  public:
    // Scene data.
    zv::Ref<zv::Transform> _handTransform;

    void Init();
    void TutorialHand(zv::Vector3 initPosition, zv::Vector3 endPosition);
    bool isPlayingHelp() const { return _isPlayingHelp; }

  private:
    bool _isPlayingHelp = false;
    zv::Sequence _sequence;
};

class PuzzleManager : public zv::Behaviour {
  public:
    // Scene data.
    std::shared_ptr<PuzzleSelectedData> puzzleData;
    std::vector<std::shared_ptr<const BoardsDataLevel>> _boardsLevelsData;
    zv::Ref<PuzzleReferences> _puzzleReferences;
    zv::Ref<Congratulations> _congratulations;
    zv::Ref<Tutorial> _tutorial;
    // Blocks touches on the board until the deal has ended.
    zv::Ref<zv::GameObject> _clickBlocker;
    float timePassToShowContratulatios = 3.f;

    void RequestHelp();
    void OnWin();

    int level() const { return _level; }
    BoardFacade* boardFacade() const { return _boardFacade.get(); }
    PickPanelFacade* pickPanel() const { return _pickPanelFacade.get(); }
    PiecesFacade* piecesFacade() const { return _piecesFacade.get(); }
    bool won() const { return _won; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void StartGame();

    zv::Ref<PuzzleGameEvents> _gameEvents;
    zv::Ref<BoardFacade> _boardFacade;
    zv::Ref<PiecesFacade> _piecesFacade;
    zv::Ref<PickPanelFacade> _pickPanelFacade;
    int _level = 0;
    bool _won = false;
};

}  // namespace zorvani::jigsaw
