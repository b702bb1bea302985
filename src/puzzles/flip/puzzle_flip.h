// The flip puzzle's game manager and pieces facade on the shared puzzle scene shape: its
// values (a second to the start, two more for the win panel), every card's faces in a new
// random order of all the extras, and its sequences' timings.
// Leaves out the cards' own turns (piece_flip.h) and the scene's layout (scenes/).
#pragma once

#include <vector>

#include "platform/core/gameobject.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_game.h"
#include "puzzles/flip/piece_flip.h"

namespace zv {
class Image;
}

namespace zorvani::flip {

// The cards' start and end sequences: the shared controller with this game's values.
using PiecesAnimation = PieceSequenceAnimation;

class PuzzleFlipManager : public PuzzleGameManager {
  public:
    static constexpr PuzzleGameValues VALUES{
        .startDelay = 1.f, .extraWinDelay = 2.f, .usesExtraPictures = true};

    PuzzleFlipManager();
};

class PiecesFlipFacade : public PuzzlePiecesFacade {
  public:
    // Scene data.
    zv::Ref<zv::Image> _imagePictureFullSize;

    void Configure(const PuzzleSprite& picture, const std::vector<PuzzleSprite>& extras) override;
    BoardFlip* Board() const { return _board.get(); }

    static PieceSequenceValues SequenceValues();

  protected:
    int InitPieces(zv::GameObject& board) override;

  private:
    zv::Ref<BoardFlip> _board;
};

}  // namespace zorvani::flip
