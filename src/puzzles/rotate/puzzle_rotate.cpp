/*
 * Prepares the tiles of a rotate board and sets the game's timings. InitPieces hands the tiles to
 * the sequence controller and initialises them; Configure relies on the list it stored and then
 * gives out ids, directions and the picture.
 */
#include "puzzles/rotate/puzzle_rotate.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/image.h"

namespace zorvani::rotate {

PuzzleRotateManager::PuzzleRotateManager() {
    values = VALUES;
    correctnessEvent = &PieceRotate::CheckedPieceCorrectDirectionEvent;
}

PieceSequenceValues PiecesRotateFacade::SequenceValues() {
    PieceSequenceValues v;
    v.moveInterval = [](int tiles) { return tiles <= 24 ? 0.05f : 0.1f; };
    // Boards of 4 and 9 tiles use 0.16, those of 16 and 25 use 0.08, so a larger board doesn't
    // draw out its ending.
    v.endInterval = [](int tiles) { return tiles < 13 ? 0.16f : 0.08f; };
    v.endPunchSeconds = [](int tiles) { return tiles < 13 ? 0.25f : 0.18f; };
    return v;
}

int PiecesRotateFacade::InitPieces(zv::GameObject& board) {
    _piecesList = board.GetComponent<PieceListRotate>();
    PieceListRotate* list = _piecesList.get();
    if (!list) {
        zv::Log("Rotate board " + board.name() + " has no tiles");
        return 0;
    }
    if (auto* sequence = dynamic_cast<PieceSequenceAnimation*>(animations()))
        sequence->SetListPieces(list->PieceAnimations());
    for (const zv::Ref<PieceRotable>& tile : list->_pieces)
        if (tile) tile->Init();
    return static_cast<int>(list->_pieces.size());
}

void PiecesRotateFacade::Configure(const PuzzleSprite& picture, const std::vector<PuzzleSprite>&) {
    if (zv::Image* full = _imagePictureFullSize.get()) full->sprite = picture;
    PieceListRotate* list = _piecesList.get();
    if (!list) return;
    for (std::size_t i = 0; i < list->_pieces.size(); ++i) {
        // The upper bound is excluded, so the draw is 1, 2 or 3 and no tile but the first starts
        // upright.
        const int direction = i == 0 ? 0 : zv::Random::Range(1, 4);
        if (PieceRotable* tile = list->_pieces[i].get())
            tile->Configure(PieceRotableConfigure(static_cast<int>(i), direction, picture));
    }
}

}  // namespace zorvani::rotate
