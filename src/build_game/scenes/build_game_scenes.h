// The build game's scenes: the level selection and one scene per level, "Construir" followed by
// the level number, each built from its figure's layout data. Leaves out the game's rules.
#pragma once

#include <cstdint>

namespace zorvani {

inline constexpr const char* CONSTRUIR_SELECTION_SCENE = "ConstruirSelection";

// The title, one button per figure and the way back to the games menu.
void BuildConstruirSelectionScene();
// The board with the figure's outlines, the tray of numbered parts, the win panel and the way
// back to the selection. A level without layout data shows the board and the way back only.
void BuildConstruirLevelScene(int32_t level);
// Registers the selection and every level scene.
void RegisterBuildGameScenes();

}  // namespace zorvani
