/*
 * Plays the pieces' moves in list order, as routines that pause between one piece and the next. An
 * entry that can't be animated still takes its pause, so the length depends on the list size
 * alone. Both routines expect the base class to have set _isRunning, and clear it as their last
 * step.
 */
#include "puzzles/core/piece_sequence.h"

namespace zorvani {

void PieceSequenceAnimation::SetListPieces(std::vector<zv::Ref<zv::Behaviour>> pieces) {
    _piecesList = std::move(pieces);
}

IPieceAnimations* PieceSequenceAnimation::At(std::size_t i) const {
    // Null for an empty reference or a piece without the interface; the callers skip it.
    return dynamic_cast<IPieceAnimations*>(_piecesList[i].get());
}

zv::Routine PieceSequenceAnimation::StartSequence() {
    const int n = _totalPieces;
    if (values.appearInterval) {
        if (zv::GameObject* image = winImage.get()) image->SetActive(true);
        for (std::size_t i = 0; i < _piecesList.size(); ++i) {
            if (IPieceAnimations* piece = At(i)) piece->AppearAnimation();
            co_await zv::Seconds(values.appearInterval(n));
        }
        co_await zv::Seconds(values.afterAppearWait);
        if (values.hideWinImageBeforeMoves)
            if (zv::GameObject* image = winImage.get()) image->SetActive(false);
    }
    _time = values.moveInterval(n);
    for (std::size_t i = 0; i < _piecesList.size(); ++i) {
        if (IPieceAnimations* piece = At(i)) {
            if (i == 0)
                piece->ForzeCorrect();
            else
                piece->StartAnimation();
        }
        co_await zv::Seconds(_time);
    }
    co_await zv::NextFrame();
    // Lifted only after the last piece's pause.
    if (zv::GameObject* blocker = _clickBlocker.get()) blocker->SetActive(false);
    _isRunning = false;
}

zv::Routine PieceSequenceAnimation::EndSequence() {
    const int n = static_cast<int>(_piecesList.size());
    if (zv::GameObject* image = winImage.get()) image->SetActive(true);
    // Stored in the member because PuzzleGameManager reads it through time() to delay the win
    // panel.
    _time = values.endInterval(n);
    const float punch = values.endPunchSeconds(n);
    for (std::size_t i = 0; i < _piecesList.size(); ++i) {
        // The pause comes before each pop, so at 0.16 seconds the ninth piece starts to pop after
        // 1.44.
        co_await zv::Seconds(_time);
        if (IPieceAnimations* piece = At(i)) piece->EndAnimation(punch);
    }
    _isRunning = false;
}

}  // namespace zorvani
