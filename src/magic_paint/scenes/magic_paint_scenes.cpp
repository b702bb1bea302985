/*
 * Ties this game's two scene names to the functions that build them, for switching by name.
 */
#include "magic_paint/scenes/magic_paint_scenes.h"

#include "platform/core/scene.h"

namespace zorvani {

void RegisterMagicPaintScenes() {
    zv::SceneManager::Register(MAGIC_PAINT_SELECTION_SCENE, BuildMagicPaintSelectionScene);
    zv::SceneManager::Register(MAGIC_PAINT_SCENE, BuildMagicPaintScene);
}

}  // namespace zorvani
