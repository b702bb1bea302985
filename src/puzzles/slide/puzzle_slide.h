// The slide puzzle's game manager and pieces facade on the shared puzzle scene shape: its
// values (half a second to the start, one and a half more for the win panel), the bands'
// reels of the chosen picture and a random few extras each, and its sequences' timings.
// Leaves out the bands' own moves (band_slide.h) and the scene's layout (scenes/).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/gameobject.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_game.h"
#include "puzzles/slide/band_slide.h"

namespace zv {
class Image;
}

namespace zorvani::slide {

// The bands' start and end sequences: the shared controller with this game's values.
using PiecesAnimation = PieceSequenceAnimation;

class PuzzleSlideManager : public PuzzleGameManager {
  public:
    static constexpr PuzzleGameValues VALUES{
        .startDelay = 0.5f, .extraWinDelay = 1.5f, .usesExtraPictures = true};

    PuzzleSlideManager();
};

class PiecesSlideFacade : public PuzzlePiecesFacade {
  public:
    // Scene data.
    zv::Ref<zv::Image> _imagePictureFullSize;
    zv::Ref<zv::Transform> _parentButtons;
    // Extra pictures per band, by difficulty level.
    std::vector<uint16_t> configImagesPerDificulty;

    void Configure(const PuzzleSprite& picture, const std::vector<PuzzleSprite>& extras) override;
    PieceListSlide* PiecesList() const { return _piecesList.get(); }
    // The extra pictures per band at the current level (0 for a level the table lacks).
    int ExtrasPerBand() const;

    static PieceSequenceValues SequenceValues();

  protected:
    int InitPieces(zv::GameObject& board) override;

  private:
    zv::Ref<PieceListSlide> _piecesList;
};

}  // namespace zorvani::slide
