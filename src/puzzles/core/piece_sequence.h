// The start and end sequences the slide, flip and rotate puzzles share: the pieces appear one
// by one, the first is forced right while the others move away from it, and at the win they
// pop away one by one over the full picture. Leaves out what a piece's moves look like (the
// piece does them) and the timings, which each game gives as values.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/gameobject.h"
#include "puzzles/core/puzzle_game.h"

namespace zorvani {

// What the sequences ask of one piece.
class IPieceAnimations {
  public:
    virtual ~IPieceAnimations() = default;
    // Shows the piece.
    virtual void AppearAnimation() {}
    // The start move that leaves the piece wrong.
    virtual void StartAnimation() = 0;
    // The first piece's start move, which leaves it right.
    virtual void ForzeCorrect() = 0;
    // Pops the piece away over `seconds`, then hides it.
    virtual void EndAnimation(float seconds) = 0;
};

// One game's timings, by the number of pieces.
struct PieceSequenceValues {
    using ByCount = std::function<float(int pieces)>;
    // Seconds between two pieces' appear steps; none: the pieces show from the start.
    ByCount appearInterval;
    // After the last piece appeared, before the first start move.
    float afterAppearWait = 0.f;
    // The full picture is hidden once the pieces are on it (they turn edge-on over it).
    bool hideWinImageBeforeMoves = false;
    ByCount moveInterval = [](int) { return 0.05f; };
    ByCount endInterval = [](int) { return 0.16f; };
    ByCount endPunchSeconds = [](int) { return 0.5f; };
};

class PieceSequenceAnimation : public PiecesAnimationController {
  public:
    PieceSequenceValues values;

    // The pieces in id order; each must carry an IPieceAnimations.
    void SetListPieces(std::vector<zv::Ref<zv::Behaviour>> pieces);
    const std::vector<zv::Ref<zv::Behaviour>>& pieces() const { return _piecesList; }

  protected:
    zv::Routine StartSequence() override;
    zv::Routine EndSequence() override;
    int PieceCount() const override { return static_cast<int>(_piecesList.size()); }

  private:
    IPieceAnimations* At(std::size_t i) const;

    std::vector<zv::Ref<zv::Behaviour>> _piecesList;
};

}  // namespace zorvani
