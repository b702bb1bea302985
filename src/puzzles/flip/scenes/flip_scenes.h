// The flip puzzle scene: the cards of the chosen level over the full picture, in the shared
// puzzle game scene. Leaves out the rules: the flip game's components play it.
#pragma once

namespace zorvani::flip {

inline constexpr const char* FLIP_SCENE = "PuzzleFlip";

// Cards per side of the square board, by difficulty level.
inline constexpr int FLIP_SIDES[] = {2, 3, 4, 5};

void BuildFlipScene();
void RegisterFlipScenes();

}  // namespace zorvani::flip
