// The shapes game's scenes: the level selection and one scene per level, "Formas" followed by
// the level number, each built from its layout data. Leaves out the game's rules.
#pragma once

#include <cstdint>
#include <string>

namespace zorvani {

inline constexpr const char* FORMAS_SELECTION_SCENE = "FormasSelection";
inline constexpr const char* FORMAS_LEVEL_PREFIX = "Formas";

std::string FormasLevelScene(int32_t level);

// The title, one button per level and the way back to the games menu.
void BuildFormasSelectionScene();
// The picture with its holes, the masked bar of pieces, the flying pictures, the win panel and
// the way back to the selection. A level without layout data shows the board and the way back.
void BuildFormasLevelScene(int32_t level);
// Registers the selection and every level scene.
void RegisterShapesGameScenes();

}  // namespace zorvani
