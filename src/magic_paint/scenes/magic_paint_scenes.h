// The magic paint game's scenes: the picture selection "MagicPaintSelection" and the scratch
// screen "MagicPaint". Leaves out the game's rules (the components beside this folder).
#pragma once

namespace zorvani {

inline constexpr const char* MAGIC_PAINT_SELECTION_SCENE = "MagicPaintSelection";
inline constexpr const char* MAGIC_PAINT_SCENE = "MagicPaint";
inline constexpr const char* MAGIC_PAINT_GAME_NAME = "Magic paint";

// Pages of six small pictures, the page arrows, dots and swipe, and the way back to the menu.
void BuildMagicPaintSelectionScene();
// The chosen picture under its scratchable cover with the finger sparkles, the tutorial hand on
// the first visits, and the way back to the selection.
void BuildMagicPaintScene();
void RegisterMagicPaintScenes();

}  // namespace zorvani
