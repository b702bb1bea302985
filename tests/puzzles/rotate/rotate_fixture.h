// The real rotate scene with a plain picture, and its tiles.
#pragma once

#include <vector>

#include "puzzles/core/puzzle_game_fixture.h"
#include "puzzles/rotate/piece_rotate.h"
#include "puzzles/rotate/puzzle_rotate.h"
#include "puzzles/rotate/scenes/rotate_scenes.h"

namespace zorvani::rotate::testing {

class RotateSceneTest : public zorvani::testing::PuzzleGameSceneTest {
  protected:
    void Register() override { RegisterRotateScenes(); }
    void Open(int level) { PuzzleGameSceneTest::Open(ROTATE_SCENE, level, 0); }

    // The list is empty when the scene has no facade or no pieces, and a loop over it then checks
    // nothing. The pointers are not owned.
    std::vector<PieceRotable*> Tiles() const {
        std::vector<PieceRotable*> out;
        auto* facade = zv::FindObjectOfType<PiecesRotateFacade>();
        if (facade && facade->PiecesList())
            for (const zv::Ref<PieceRotable>& tile : facade->PiecesList()->_pieces)
                out.push_back(tile.get());
        return out;
    }
    // The default wait outlasts a whole turn; pass a shorter one to act while the tile is still
    // turning.
    void TapTile(PieceRotable* tile, float wait = 0.6f) {
        Tap(ScreenOf(tile->transform()));
        StepSeconds(wait);
    }
    static float Angle(PieceRotable* tile) {
        // Brings the angle into -1 to 359, so that a tile a hair short of upright, say 359.6,
        // reads as about -0.4 and compares well with 0.
        float z = tile->transform()->localEulerAngles().z;
        while (z < -1.f) z += 360.f;
        while (z >= 359.f) z -= 360.f;
        return z;
    }
};

}  // namespace zorvani::rotate::testing
