// The real flip scene with plain pictures, and its cards.
#pragma once

#include <vector>

#include "puzzles/core/puzzle_game_fixture.h"
#include "puzzles/flip/piece_flip.h"
#include "puzzles/flip/puzzle_flip.h"
#include "puzzles/flip/scenes/flip_scenes.h"

namespace zorvani::flip::testing {

class FlipSceneTest : public zorvani::testing::PuzzleGameSceneTest {
  protected:
    void Register() override { RegisterFlipScenes(); }
    void Open(int level, int extras) { PuzzleGameSceneTest::Open(FLIP_SCENE, level, extras); }

    std::vector<PieceFlip*> Cards() const {
        std::vector<PieceFlip*> out;
        auto* facade = zv::FindObjectOfType<PiecesFlipFacade>();
        if (facade && facade->Board())
            for (const zv::Ref<PieceFlip>& card : facade->Board()->_pieces)
                out.push_back(card.get());
        return out;
    }
    // A finger on the card's centre, and the turn it starts.
    void TapCard(PieceFlip* card, float wait = 1.2f) {
        Tap(ScreenOf(card->transform()));
        StepSeconds(wait);
    }
    int Face(PieceFlip* card) const { return card->faces()->currentIndex(); }
};

}  // namespace zorvani::flip::testing
