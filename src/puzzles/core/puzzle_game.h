// The scene shape the slide, flip and rotate puzzles share: a game manager that starts the
// board and shows the win panel, a pieces facade that builds the board of the chosen level and
// passes correctness reports to the win check, and the controller of the pieces' start and end
// sequences. Leaves out the pieces and the sequences' steps: each game gives its own, and the
// values below (start delay, extra win delay, extra pictures).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "puzzles/core/puzzle_selected_data.h"
#include "puzzles/core/win_condition_checker.h"

namespace zorvani {

class Congratulations;

// The start and end sequences of a game's pieces. Neither starts while one runs.
class PiecesAnimationController : public zv::Behaviour {
  public:
    // Scene data.
    zv::Ref<zv::GameObject> winImage;
    zv::Ref<zv::GameObject> _clickBlocker;

    void StartAnimation();
    void EndAnimation();
    bool isRunning() const { return _isRunning; }
    // The per-piece interval the last sequence set.
    float time() const { return _time; }
    int totalPieces() const { return _totalPieces; }

  protected:
    // The game's steps; each ends by setting _isRunning false (and the start hides the
    // click blocker).
    virtual zv::Routine StartSequence() = 0;
    virtual zv::Routine EndSequence() = 0;
    // The number of pieces of the board the sequences run over.
    virtual int PieceCount() const = 0;

    bool _isRunning = false;
    float _time = 0.f;
    int _totalPieces = 0;
};

// Builds the level's board and ties its pieces to the win check.
class PuzzlePiecesFacade : public zv::Behaviour {
  public:
    // Scene data: one board template per difficulty level, and where it goes.
    std::vector<zv::Prefab> _boards;
    zv::Ref<zv::GameObject> _parentBoard;

    // A level the tables do not have builds the first board, with a diagnostic line.
    void Init(int level, const std::shared_ptr<WinConditionChecker>& checker);
    virtual void Configure(const PuzzleSprite& picture,
                           const std::vector<PuzzleSprite>& extras) = 0;
    void OnGameStart();
    // Effect clip 2 for a correct report, then the win check.
    void CheckIfWin(int id, bool isCorrect);
    void WinGame();

    PiecesAnimationController* animations() const { return _animations.get(); }
    zv::GameObject* board() const { return _board.get(); }
    int level() const { return _level; }

  protected:
    // The created board's pieces are found, initialised and counted here.
    virtual int InitPieces(zv::GameObject& board) = 0;

    void OnDestroy() override;

  private:
    zv::Ref<zv::GameObject> _board;
    zv::Ref<PiecesAnimationController> _animations;
    std::shared_ptr<WinConditionChecker> _checker;
    zv::EventToken _winToken = 0;
    int _level = 0;
};

struct PuzzleGameValues {
    float startDelay = 1.f;
    float extraWinDelay = 1.5f;
    bool usesExtraPictures = false;
};

class PuzzleGameManager : public zv::Behaviour {
  public:
    // Scene data.
    std::shared_ptr<PuzzleSelectedData> _data;
    zv::Ref<Congratulations> _congratulationsPanel;
    zv::Ref<zv::GameObject> _btnHide;
    zv::Ref<zv::GameObject> _notTouchImage;
    PuzzleGameValues values;
    // The static event the game's pieces raise their (id, correct) reports on.
    zv::Event<int, bool>* correctnessEvent = nullptr;

    void StartGame();
    void OnWin();

    const std::shared_ptr<WinConditionChecker>& checker() const { return _checker; }
    PuzzlePiecesFacade* facade() const { return _facade.get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    std::shared_ptr<WinConditionChecker> _checker;
    zv::Ref<PuzzlePiecesFacade> _facade;
    zv::EventToken _reportToken = 0;
    zv::EventToken _winToken = 0;
};

}  // namespace zorvani
