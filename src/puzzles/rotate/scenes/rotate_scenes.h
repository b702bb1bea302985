// The rotate puzzle scene: the tiles of the chosen level, in the shared puzzle game scene.
// Leaves out the rules: the rotate game's components play it.
#pragma once

namespace zorvani::rotate {

inline constexpr const char* ROTATE_SCENE = "PuzzleRotate";

// Tiles per side of the square board, by difficulty level.
inline constexpr int ROTATE_SIDES[] = {2, 3, 4, 5};

void BuildRotateScene();
void RegisterRotateScenes();

}  // namespace zorvani::rotate
