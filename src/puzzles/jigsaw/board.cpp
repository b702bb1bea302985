/*
 * Puts one board variant of the level in the scene and links its pieces, slots and shared picture
 * by index. BoardFacade needs SetData before Init; Init builds and numbers the parts, and
 * Configure then hands the picture to the pieces. PiecesFacade looks the pieces up in the scene by
 * those numbers, so its Init has to follow the board's. During play the slots only listen to the
 * hub: a pick shows the matching slot, and a drop hides it again.
 */
#include "puzzles/jigsaw/board.h"

#include <string>

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/core/puzzle_piece.h"
#include "puzzles/jigsaw/pick_panel.h"
#include "puzzles/jigsaw/piece_shape_image.h"

namespace zorvani::jigsaw {

const BoardData* BoardsDataLevel::BoardSelected(int i) const {
    if (_boardsData.empty()) return nullptr;
    if (i >= 0 && i < static_cast<int>(_boardsData.size()))
        return _boardsData[static_cast<std::size_t>(i)].get();
    // A level with a single variant lands here when index 1 was drawn, since 1 < 1 fails, and
    // still gets a board.
    return _boardsData.front().get();
}

// Null when the slot's transform is not a RectTransform.
zv::RectTransform* PiecePlaceHolderView::GetRectTransform() const {
    return dynamic_cast<zv::RectTransform*>(transform());
}

// Numbers the slots by list position and hides them until a pick. Call it once per view: each call
// subscribes again and overwrites the tokens that OnDestroy needs.
void BoardPlaceHolderView::Init() {
    _currentPlaceHolderId = -1;
    for (std::size_t i = 0; i < _placeHolderPieces.size(); ++i) {
        PiecePlaceHolderView* slot = _placeHolderPieces[i].get();
        // A missing entry is skipped but keeps its number, so the slots after it still match their
        // pieces.
        if (!slot) continue;
        slot->SetId(static_cast<int>(i));
        slot->gameObject()->SetActive(false);
    }
    PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get();
    if (!hub) {
        zv::Log("Jigsaw slots: no event hub");
        return;
    }
    _pickToken = hub->PickPieceEvent.Subscribe(this, [this](int id) { OnPickPiece(id); });
    _correctToken =
        hub->PieceCorrectDropEvent.Subscribe(this, [this](int id) { OnDropCorrect(id); });
    _errorToken = hub->PieceErrorDropEvent.Subscribe(this, [this] { OnDropPieceError(); });
}

void BoardPlaceHolderView::OnDestroy() {
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get()) {
        hub->PickPieceEvent.Unsubscribe(_pickToken);
        hub->PieceCorrectDropEvent.Unsubscribe(_correctToken);
        hub->PieceErrorDropEvent.Unsubscribe(_errorToken);
    }
}

// Also gives null for -1, the current id before the first pick, which makes hiding a slot at that
// time a no-op.
PiecePlaceHolderView* BoardPlaceHolderView::GetPlaceHolderById(int id) const {
    if (id < 0 || id >= static_cast<int>(_placeHolderPieces.size())) return nullptr;
    return _placeHolderPieces[static_cast<std::size_t>(id)].get();
}

void BoardPlaceHolderView::Show(int id, bool shown) {
    PiecePlaceHolderView* slot = GetPlaceHolderById(id);
    if (!slot) return;
    slot->gameObject()->SetActive(shown);
    if (!shown) return;
    // Last among its siblings, the slot is drawn over its neighbours.
    slot->transform()->SetAsLastSibling();
    // The glow swells once as it appears, so the eye finds it.
    if (zv::Image* glow = slot->_whiteImage.get()) {
        // A punch ends at the scale it started from, so a glow caught in the middle of an earlier
        // swell must go back to one first.
        glow->transform()->set_localScale(zv::Vector3::one());
        zv::DOPunchScale(glow->transform(), {0.08f, 0.08f, 0.f}, 0.35f, 2, 1.f).SetLink(glow);
    }
}

void BoardPlaceHolderView::OnPickPiece(int id) {
    _currentPlaceHolderId = id;
    EnablePlaceHolder(true);
}

void BoardPlaceHolderView::OnDropCorrect(int id) {
    Show(id, false);
}

// This event carries no id, so the slot to hide is the one remembered from the last pick.
void BoardPlaceHolderView::OnDropPieceError() {
    EnablePlaceHolder(false);
}

void BoardPlaceHolderView::EnablePlaceHolder(bool enable) {
    Show(_currentPlaceHolderId, enable);
}

void PieceUI::Init() {
    // The shape image tests hits against the outline itself, the exact form of an alpha
    // threshold of one half on the silhouette.
    if (zv::Image* white = _whiteImage.get()) white->raycastTarget = false;
    // Otherwise the details image could take touches that fall outside the piece's outline.
    if (zv::Image* details = _detailsImage.get()) details->raycastTarget = false;
}

void PieceUI::SetDraw(PuzzleSprite newSprite) {
    if (PieceShapeImage* draw = _drawImage.get()) draw->sprite = std::move(newSprite);
}

bool PieceUI::IsCorrect(int value) {
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get()) hub->OnPieceCorrect(_id);
    return value == _id;
}

void PieceUI::ShowLifted(bool lifted) {
    if (zv::Image* white = _whiteImage.get()) white->gameObject()->SetActive(lifted);
}

// The same numbering by list position as the slots get, which is what pairs piece i with slot i.
void BoardView::Init() {
    for (std::size_t i = 0; i < _pieces.size(); ++i)
        if (PieceUI* piece = _pieces[i].get()) piece->SetId(static_cast<int>(i));
}

// Finds the image on this same object; until this has run, SetGridSprite has nothing to write to
// and does nothing.
void BoardGrid::Init() {
    _imageGrid = GetComponent<zv::Image>();
}

void BoardGrid::SetGridSprite(PuzzleSprite sprite) {
    if (zv::Image* image = _imageGrid.get()) image->sprite = std::move(sprite);
}

void BoardFacade::SetData(PuzzleReferences* puzzleReferences,
                          std::shared_ptr<const BoardsDataLevel> boardData) {
    _references = puzzleReferences;
    _boardsLevelData = std::move(boardData);
}

// Null before SetData and for a level without variants.
const BoardData* BoardFacade::GetSelectedData() const {
    return _boardsLevelData ? _boardsLevelData->BoardSelected(_selectedBoardIndex) : nullptr;
}

// Can run again for a new board. The old board goes first, so when data or parent is missing the
// scene is left without one.
void BoardFacade::Init() {
    // Removed at once, not at the end of the frame: PiecesFacade searches the whole scene for
    // pieces, and leftovers would bring every id in twice.
    if (BoardView* old = _currentBoard.get()) zv::DestroyImmediate(old->gameObject());
    if (BoardPlaceHolderView* old = _boardPlaceHolderView.get())
        zv::DestroyImmediate(old->gameObject());
    // An even draw between two variants: 0 to 49 gives index 0, 50 to 99 gives index 1.
    _selectedBoardIndex = zv::Random::Range(0, 100) >= 50 ? 1 : 0;
    const BoardData* data = GetSelectedData();
    PuzzleReferences* references = _references.get();
    if (!data || !references || !references->ParentBoard()) {
        zv::Log("Jigsaw board: no board data or no place for it");
        return;
    }
    _boardHelp = references->GetBoardHelp();
    zv::Transform* parent = references->ParentBoard()->transform();
    // Slots are created before pieces under the same parent, so the pieces are drawn over them.
    zv::GameObject* slots = zv::Instantiate(data->_boardPlaceHolders, parent);
    zv::GameObject* pieces = zv::Instantiate(data->_board, parent);
    if (slots) {
        slots->set_name("BoardPlaceHolders");
        _boardPlaceHolderView = slots->GetComponent<BoardPlaceHolderView>();
    }
    if (pieces) {
        pieces->set_name("BoardPieces");
        _currentBoard = pieces->GetComponent<BoardView>();
    }
    if (IBoardGrideable* grid = references->GetBoardGrid()) {
        grid->Init();
        grid->SetGridSprite(data->_boardSprite);
    }
    if (BoardPlaceHolderView* view = _boardPlaceHolderView.get()) view->Init();
    if (BoardView* view = _currentBoard.get()) view->Init();
    if (BoardHelp* help = _boardHelp.get()) help->Init();
}

// Gives every piece the same whole picture, not a cut-out. It reaches only what Init has already
// built.
void BoardFacade::Configure() {
    if (BoardView* view = _currentBoard.get())
        for (const zv::Ref<PieceUI>& piece : view->Pieces())
            if (piece) piece->SetDraw(_puzzleSprite);
    if (BoardHelp* help = _boardHelp.get()) help->SetSprite(_puzzleSprite);
}

// Stores the picture and applies it at once, while SetPuzzleSprite only stores it for a later
// Configure.
void BoardFacade::RequestConfigureDraws(PuzzleSprite selectedSprite) {
    _puzzleSprite = std::move(selectedSprite);
    Configure();
}

PiecePlaceHolderView* BoardFacade::GetHelpPlaceHolder(int id) const {
    BoardPlaceHolderView* view = _boardPlaceHolderView.get();
    return view ? view->GetPlaceHolderById(id) : nullptr;
}

// Sorts the found pieces into a list where the position equals the id. The ids come from
// BoardView::Init, which has to run earlier.
void PiecesFacade::Init() {
    _movementHandler = zv::FindObjectOfType<PiecesMovementHandler>();
    std::vector<PieceUI*> found = zv::FindObjectsOfType<PieceUI>();
    _pieces.assign(found.size(), nullptr);
    for (PieceUI* piece : found) {
        int id = piece->Id();
        // With 9 pieces the valid ids are 0 to 8. An id of 9, or a second piece with id 4, is
        // logged and left out, and its place in the list may stay null.
        if (id < 0 || id >= static_cast<int>(found.size()) ||
            _pieces[static_cast<std::size_t>(id)]) {
            zv::Log("Jigsaw piece " + piece->name() + " has an id the board does not expect");
            continue;
        }
        piece->Init();
        _pieces[static_cast<std::size_t>(id)] = piece;
    }
    if (PiecesMovementHandler* handler = _movementHandler.get()) handler->Init(_pieces);
}

void PiecesFacade::SubscribeEvents() {
    PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get();
    // Configure and RequestConfigure both end here, and a second subscription would start two
    // deals for one event. Without a hub the flag stays false, so a later call can still
    // subscribe.
    if (_subscribed || !hub) return;
    _subscribed = true;
    hub->MovePiecesToPickPanelStart.Subscribe(this, [this] {
        // The handler is looked up when the event arrives, so subscribing before Init works too.
        if (PiecesMovementHandler* handler = _movementHandler.get()) handler->MoveToPickPanel();
    });
}

}  // namespace zorvani::jigsaw
