// The drawing studio's scenes: for now the free drawing page with every tool, stamps, undo and
// clear. Leaves out the category screen, the gallery and saving snapshots.
#pragma once

namespace zorvani {

inline constexpr const char* DRAW_FREE_SCENE = "DrawFree";
inline constexpr const char* DRAWING_STUDIO_GAME = "Drawing studio";

// A blank page between the tool column and the colour strip, the stamp panel, undo and clear.
void BuildDrawFreeScene();
void RegisterDrawingStudioScenes();

}  // namespace zorvani
