/*
 * Takes a board from creation to the win panel. The manager's Awake makes the win checker and has
 * the facade build the board and count its pieces; Start hands over the pictures and, after a
 * delay, begins the start sequence. Piece reports pass through the manager and the facade to the
 * checker, whose win event starts the end sequence and then the manager's delayed panel.
 */
#include "puzzles/core/puzzle_game.h"

#include "common_ui/congratulations.h"
#include "platform/core/log.h"
#include "platform/core/valid_index.h"
#include "platform/core/world.h"
#include "puzzles/core/audio_facade.h"

namespace zorvani {

void PiecesAnimationController::StartAnimation() {
    // The sequences clear this flag themselves when they finish. A call made while either one runs
    // is dropped, not queued.
    if (_isRunning) return;
    // Counted before the routine begins, because the start sequence bases its intervals on this
    // number.
    _totalPieces = PieceCount();
    _isRunning = true;
    StartRoutine(StartSequence());
}

void PiecesAnimationController::EndAnimation() {
    if (_isRunning) return;
    _isRunning = true;
    StartRoutine(EndSequence());
}

void PuzzlePiecesFacade::Init(int level, const std::shared_ptr<WinConditionChecker>& checker) {
    _checker = checker;
    _level = zv::ValidIndexOrFirst(level, static_cast<int>(_boards.size()), "Puzzle board level",
                                   "levels");
    if (_boards.empty()) {
        zv::Log("Puzzle " + name() + " has no boards");
        return;
    }
    zv::Transform* parent = _parentBoard ? _parentBoard->transform() : transform();
    _board = zv::Instantiate(_boards[static_cast<std::size_t>(_level)], parent);
    // Searched for after the board is created, so a controller that is part of the board can be
    // found.
    _animations = zv::FindObjectOfType<PiecesAnimationController>();
    // A board that couldn't be created counts as 0 pieces.
    int count = _board ? InitPieces(*_board) : 0;
    if (_checker) {
        _checker->Init(count);
        _winToken = _checker->WinGameEvent.Subscribe(this, [this] { WinGame(); });
    }
}

void PuzzlePiecesFacade::OnDestroy() {
    // The manager shares the checker, which may outlive this facade, so the handler that captures
    // it must be removed.
    if (_checker) _checker->WinGameEvent.Unsubscribe(_winToken);
}

void PuzzlePiecesFacade::OnGameStart() {
    if (PiecesAnimationController* a = _animations.get()) a->StartAnimation();
}

void PuzzlePiecesFacade::CheckIfWin(int id, bool isCorrect) {
    if (isCorrect && AudioFacade::Instance)
        AudioFacade::Instance->PlaySoundEffect(AudioFacade::CLIP_CORRECT);
    if (_checker) _checker->OnPieceChange(id, isCorrect);
}

void PuzzlePiecesFacade::WinGame() {
    if (PiecesAnimationController* a = _animations.get()) a->EndAnimation();
}

void PuzzleGameManager::Awake() {
    _facade = GetComponentInChildren<PuzzlePiecesFacade>(true);
    // Made before the facade check because OnEnable and OnDisable use the checker without testing
    // it, even when no facade was found.
    _checker = std::make_shared<WinConditionChecker>();
    if (!_facade) {
        zv::Log("PuzzleGameManager on " + name() + " has no pieces facade");
        return;
    }
    _facade->Init(_data ? _data->LevelDificulty() : 0, _checker);
}

void PuzzleGameManager::OnEnable() {
    if (correctnessEvent)
        _reportToken = correctnessEvent->Subscribe(this, [this](int id, bool correct) {
            if (PuzzlePiecesFacade* f = _facade.get()) f->CheckIfWin(id, correct);
        });
    // The facade subscribed first when it was built, so its end sequence sets the interval
    // this handler reads.
    _winToken = _checker->WinGameEvent.Subscribe(this, [this] { OnWin(); });
}

void PuzzleGameManager::OnDisable() {
    if (correctnessEvent) correctnessEvent->Unsubscribe(_reportToken);
    _checker->WinGameEvent.Unsubscribe(_winToken);
}

void PuzzleGameManager::Start() {
    PuzzlePiecesFacade* f = _facade.get();
    if (!f) return;
    // Static, so the reference handed to Configure stays valid after this method returns.
    static const std::vector<PuzzleSprite> NO_EXTRAS;
    f->Configure(_data ? _data->CurrentSprite() : nullptr,
                 _data && values.usesExtraPictures ? _data->SpritesExtra() : NO_EXTRAS);
    Invoke(
        "StartGame", [this] { StartGame(); }, values.startDelay);
}

void PuzzleGameManager::StartGame() {
    if (PuzzlePiecesFacade* f = _facade.get()) f->OnGameStart();
}

void PuzzleGameManager::OnWin() {
    if (zv::GameObject* blocker = _notTouchImage.get()) blocker->SetActive(true);
    if (zv::GameObject* hide = _btnHide.get()) hide->SetActive(false);
    float interval = 0.f;
    int pieces = 0;
    if (PuzzlePiecesFacade* f = _facade.get())
        if (PiecesAnimationController* a = f->animations()) {
            interval = a->time();
            pieces = a->totalPieces();
        }
    // Waits about as long as the pieces take to pop, then the extra delay: 9 pieces at 0.16
    // seconds and the default 1.5 give 1.44 + 1.5 = 2.94 seconds. Without a controller only the
    // extra delay remains.
    if (Congratulations* panel = _congratulationsPanel.get())
        panel->ShowWithDelay(interval * static_cast<float>(pieces) + values.extraWinDelay);
}

}  // namespace zorvani
