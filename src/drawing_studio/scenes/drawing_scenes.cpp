/*
 * Ties the free page's scene name to its builder, then registers the studio's other scenes.
 */
#include "drawing_studio/scenes/drawing_scenes.h"

#include "drawing_studio/scenes/studio_scenes.h"
#include "platform/core/scene.h"

namespace zorvani {

void RegisterDrawingStudioScenes() {
    zv::SceneManager::Register(DRAW_FREE_SCENE, [] { BuildDrawingScreen(DrawScreen::Free); });
    RegisterStudioScenes();
}

}  // namespace zorvani
