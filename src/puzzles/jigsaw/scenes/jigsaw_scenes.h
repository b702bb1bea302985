// The jigsaw scene: the board with its frame, grid and help picture, the pick panel with its
// scroll arrows, the help and picture buttons, and the game's manager and sounds, built inside
// the game frame. Leaves out the rules: the jigsaw's components play it.
#pragma once

namespace zorvani::jigsaw {

inline constexpr const char* JIGSAW_SCENE = "PuzzleJigsaw";

void BuildJigsawScene();
void RegisterJigsawScenes();

}  // namespace zorvani::jigsaw
