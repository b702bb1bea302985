// The random orders the puzzles put their extra pictures in: a fresh order per band or card,
// and the random face a piece starts on. Every draw stays inside its list, however short.
// Leaves out which pictures are extras (the picture screen chooses them).
#pragma once

#include <vector>

#include "puzzles/core/puzzle_selected_data.h"

namespace zorvani {

// The pictures ordered by one random integer drawn for each (ties keep list order), then the
// first `count` of them; all of them when there are fewer.
std::vector<PuzzleSprite> RandomPicturesOrder(const std::vector<PuzzleSprite>& pictures, int count);
// Shuffles in place: for m from the size down to 2, swaps entry m - 1 with a random one below m.
void ShuffleInPlace(std::vector<PuzzleSprite>& pictures);
// A face in [1, faces), never the first; 0 when the first is the only face.
int RandomWrongFace(int faces);

}  // namespace zorvani
