/*
 * Prepares the flip puzzle's cards and supplies the timing of its sequences. InitPieces finds the
 * board's cards, hands them to the sequence and gives them ids; Configure then deals the faces and
 * relies on the board InitPieces stored. The manager listens to the static event that the cards
 * raise after a turn.
 */
#include "puzzles/flip/puzzle_flip.h"

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "puzzles/core/picture_order.h"

namespace zorvani::flip {

PuzzleFlipManager::PuzzleFlipManager() {
    values = VALUES;
    correctnessEvent = &PieceFlip::CheckedPieceCorrectDirectionEvent;
}

PieceSequenceValues PiecesFlipFacade::SequenceValues() {
    PieceSequenceValues v;
    // Larger boards use shorter intervals so the sequence does not drag: 12 cards get 0.1, 13 get
    // 0.03.
    v.appearInterval = [](int cards) { return cards < 13 ? 0.1f : 0.03f; };
    v.afterAppearWait = 0.4f;
    v.hideWinImageBeforeMoves = true;
    v.moveInterval = [](int cards) { return cards < 13 ? 0.16f : 0.03f; };
    v.endInterval = [](int cards) { return cards < 13 ? 0.16f : 0.04f; };
    v.endPunchSeconds = [](int) { return 0.5f; };
    return v;
}

int PiecesFlipFacade::InitPieces(zv::GameObject& board) {
    _board = board.GetComponent<BoardFlip>();
    BoardFlip* cards = _board.get();
    if (!cards) {
        zv::Log("Flip board " + board.name() + " has no cards");
        // Zero pieces tells the caller that there is nothing to play.
        return 0;
    }
    if (auto* sequence = dynamic_cast<PieceSequenceAnimation*>(animations()))
        sequence->SetListPieces(cards->PieceAnimations());
    for (std::size_t i = 0; i < cards->_pieces.size(); ++i) {
        PieceFlip* card = cards->_pieces[i].get();
        if (!card) continue;
        auto* id = card->GetComponent<PieceId>();
        // The id is the index in _pieces, the same one Configure passes later. A card without a
        // PieceId gets null and reports -1.
        if (id) id->SetId(static_cast<int>(i));
        card->Init(id);
        // Hidden until its appear step.
        card->gameObject()->SetActive(false);
    }
    return cards->AmountPieces();
}

void PiecesFlipFacade::Configure(const PuzzleSprite& picture,
                                 const std::vector<PuzzleSprite>& extras) {
    if (zv::Image* full = _imagePictureFullSize.get()) {
        full->sprite = picture;
        // Shown even when the board has no cards, as this comes before the check for them.
        full->gameObject()->SetActive(true);
    }
    BoardFlip* cards = _board.get();
    if (!cards) return;
    // One array shuffled again for every card, so each gets its own order of all the extras.
    std::vector<PuzzleSprite> order = extras;
    for (std::size_t i = 0; i < cards->_pieces.size(); ++i) {
        ShuffleInPlace(order);
        if (PieceFlip* card = cards->_pieces[i].get())
            card->Configure(static_cast<int>(i), picture, order);
    }
}

}  // namespace zorvani::flip
