// The rotate puzzle's game manager and pieces facade on the shared puzzle scene shape: its
// values (a second to the start, one and a half more for the win panel, no extra pictures),
// every tile but the first given one to three quarter turns, and its sequences' timings.
// Leaves out the tiles' own turns (piece_rotate.h) and the scene's layout (scenes/).
#pragma once

#include <vector>

#include "platform/core/gameobject.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_game.h"
#include "puzzles/rotate/piece_rotate.h"

namespace zv {
class Image;
}

namespace zorvani::rotate {

// The tiles' start and end sequences: the shared controller with this game's values.
using PieceStartAnimationRotate = PieceSequenceAnimation;

class PuzzleRotateManager : public PuzzleGameManager {
  public:
    static constexpr PuzzleGameValues VALUES{
        .startDelay = 1.f, .extraWinDelay = 1.5f, .usesExtraPictures = false};

    PuzzleRotateManager();
};

class PiecesRotateFacade : public PuzzlePiecesFacade {
  public:
    // Scene data.
    zv::Ref<zv::Image> _imagePictureFullSize;

    // Extra pictures play no part in this game.
    void Configure(const PuzzleSprite& picture, const std::vector<PuzzleSprite>& extras) override;
    PieceListRotate* PiecesList() const { return _piecesList.get(); }

    static PieceSequenceValues SequenceValues();

  protected:
    int InitPieces(zv::GameObject& board) override;

  private:
    zv::Ref<PieceListRotate> _piecesList;
};

}  // namespace zorvani::rotate
