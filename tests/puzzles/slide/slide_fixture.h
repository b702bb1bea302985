// The real slide scene with plain pictures, and its bands.
#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "puzzles/core/puzzle_game_fixture.h"
#include "puzzles/slide/band_slide.h"
#include "puzzles/slide/puzzle_slide.h"
#include "puzzles/slide/scenes/slide_scenes.h"

namespace zorvani::slide::testing {

class SlideSceneTest : public zorvani::testing::PuzzleGameSceneTest {
  protected:
    void Register() override { RegisterSlideScenes(); }
    void Open(int level, int extras) { PuzzleGameSceneTest::Open(SLIDE_SCENE, level, extras); }

    std::vector<BandSlide*> Bands() const {
        std::vector<BandSlide*> out;
        auto* facade = zv::FindObjectOfType<PiecesSlideFacade>();
        if (facade && facade->PiecesList())
            for (const zv::Ref<BandSlide>& band : facade->PiecesList()->_pieces)
                out.push_back(band.get());
        return out;
    }
    // One press of the band's down (or up) button and the roll it starts.
    void Press(BandSlide* band, bool down) {
        band->buttonsMove[down ? 1 : 0]->Press();
        StepSeconds(0.35f);
    }
    // Rolls a band down until it shows its part.
    void Solve(BandSlide* band) {
        while (!band->IsCorrect()) Press(band, true);
    }
};

}  // namespace zorvani::slide::testing
