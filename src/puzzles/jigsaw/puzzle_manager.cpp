/*
 * Starts the level, ends it and shows help. Awake finds the facades, hands them their data and
 * raises the click blocker; Start then sets the picture and raises the event that begins the deal.
 * The end of the deal lowers the blocker, and the win event brings the panel and a ripple over the
 * board. A help request goes from a panel spot through its piece to the matching slot, and the
 * tutorial hand plays the move.
 */
#include "puzzles/jigsaw/puzzle_manager.h"

#include <algorithm>

#include "common_ui/congratulations.h"
#include "platform/core/log.h"
#include "platform/core/valid_index.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/jigsaw/pick_panel.h"

namespace zorvani::jigsaw {

void Tutorial::Init() {
    _isPlayingHelp = false;
    if (zv::Transform* hand = _handTransform.get()) hand->gameObject()->SetActive(false);
}

void Tutorial::TutorialHand(zv::Vector3 initPosition, zv::Vector3 endPosition) {
    zv::Transform* hand = _handTransform.get();
    if (_isPlayingHelp || !hand) return;
    hand->set_position(initPosition);
    hand->set_localScale(zv::Vector3::one());
    hand->gameObject()->SetActive(true);
    _isPlayingHelp = true;
    // The steps add up to 2.8: wait, press down to 0.85, hold, glide for 1, hold, release, wait.
    // The flag stays set throughout, so further requests are dropped until the last callback.
    _sequence = zv::Sequence::Create(this)
                    .AppendInterval(0.2f)
                    .Append(zv::DOScale(hand, 0.85f, 0.4f))
                    .AppendInterval(0.3f)
                    .Append(zv::DOMove(hand, endPosition, 1.f))
                    .AppendInterval(0.3f)
                    .Append(zv::DOScale(hand, 1.f, 0.4f))
                    .AppendInterval(0.2f)
                    .AppendCallback([this] {
                        _isPlayingHelp = false;
                        // Looked up again, as the hand may be gone by the time the sequence ends.
                        if (zv::Transform* h = _handTransform.get())
                            h->gameObject()->SetActive(false);
                    });
}

void PuzzleManager::Awake() {
    _gameEvents = zv::FindObjectOfType<PuzzleGameEvents>();
    _pickPanelFacade = zv::FindObjectOfType<PickPanelFacade>();
    _boardFacade = zv::FindObjectOfType<BoardFacade>();
    _piecesFacade = zv::FindObjectOfType<PiecesFacade>();
    if (!_gameEvents || !_pickPanelFacade || !_boardFacade || !_piecesFacade ||
        !_puzzleReferences) {
        zv::Log("Jigsaw: the scene misses a part of the game");
        return;
    }
    // Set here as well as in the hub's own Awake, so the order in which the two wake does not
    // matter.
    PuzzleGameEvents::Instance = _gameEvents;
    _puzzleReferences->InitInstance();
    _gameEvents->WinEvent.Subscribe(this, [this] { OnWin(); });
    _gameEvents->MovePiecesToPickPanelEndEvent.Subscribe(this, [this] {
        if (zv::GameObject* blocker = _clickBlocker.get()) blocker->SetActive(false);
    });
    if (Tutorial* tutorial = _tutorial.get()) tutorial->Init();
    // The providers are in place before any facade's Init runs.
    _puzzleReferences->SetProviders(zv::Ref<ISpotProvider>(_pickPanelFacade.get()),
                                    zv::Ref<IPiecesProvider>(_piecesFacade.get()));
    if (_boardsLevelsData.empty()) {
        zv::Log("Jigsaw: no board data");
        return;
    }
    // The list is known not to be empty here, and the result indexes it with no further check.
    _level =
        zv::ValidIndexOrFirst(puzzleData ? puzzleData->LevelDificulty() : 0,
                              static_cast<int>(_boardsLevelsData.size()), "Jigsaw level", "levels");
    const std::shared_ptr<const BoardsDataLevel>& level =
        _boardsLevelsData[static_cast<std::size_t>(_level)];
    // A null level entry counts as zero pieces.
    _pickPanelFacade->SetData(level ? level->_totalPieces : 0);
    _boardFacade->SetData(_puzzleReferences.get(), level);
    _pickPanelFacade->Init();
    _boardFacade->Init();
    _piecesFacade->Init();
    if (zv::GameObject* blocker = _clickBlocker.get()) blocker->SetActive(true);
}

void PuzzleManager::Start() {
    StartGame();
}

void PuzzleManager::StartGame() {
    BoardFacade* board = _boardFacade.get();
    PiecesFacade* pieces = _piecesFacade.get();
    PuzzleGameEvents* hub = _gameEvents.get();
    if (!board || !pieces || !hub) return;
    board->SetPuzzleSprite(puzzleData ? puzzleData->CurrentSprite() : nullptr);
    board->Configure();
    // The pieces subscribe before the hub raises the start event; the other way round they would
    // miss it.
    pieces->SubscribeEvents();
    hub->OnStartGame();
}

void PuzzleManager::OnWin() {
    // A repeated win event must not show the panel or start the ripple twice.
    if (_won) return;
    _won = true;
    if (Congratulations* panel = _congratulations.get())
        panel->ShowWithDelay(timePassToShowContratulatios);
    // The finished picture ripples once, piece by piece, while the panel waits.
    BoardView* board = _boardFacade ? _boardFacade->currentBoard() : nullptr;
    if (!board) return;
    // Spreads the starts over 1.2 whatever the piece count. Twelve pieces give a step of 0.1, so
    // they start from 0.6 to 1.7 and the last punch ends at 2.05, before the default panel delay
    // of 3. The max keeps an empty board from dividing by zero.
    const float step = 1.2f / static_cast<float>(std::max<std::size_t>(board->Pieces().size(), 1));
    float at = 0.6f;
    for (const zv::Ref<PieceUI>& piece : board->Pieces()) {
        // A missing piece does not advance the start time, so it leaves no gap in the ripple.
        if (!piece) continue;
        zv::Sequence::Create(piece.get())
            .AppendInterval(at)
            .Append(zv::DOPunchScale(piece->transform(), {0.1f, 0.1f, 0.f}, 0.35f, 2, 1.f));
        at += step;
    }
}

void PuzzleManager::RequestHelp() {
    PickPanelFacade* panel = _pickPanelFacade.get();
    Spot* spot = panel ? panel->GetSpotHelp() : nullptr;
    // Help does nothing when there is no spot to point at, and the same goes for a missing piece,
    // slot or tutorial below.
    if (!spot || !spot->HasPiece()) return;
    auto* move = dynamic_cast<PieceMoveAnimations*>(spot->Moveable());
    PieceUI* piece = move ? move->GetComponent<PieceUI>() : nullptr;
    BoardFacade* board = _boardFacade.get();
    PiecePlaceHolderView* slot = piece && board ? board->GetHelpPlaceHolder(piece->Id()) : nullptr;
    Tutorial* tutorial = _tutorial.get();
    if (!slot || !tutorial) return;
    tutorial->TutorialHand(move->transform()->position(), slot->transform()->position());
}

}  // namespace zorvani::jigsaw
