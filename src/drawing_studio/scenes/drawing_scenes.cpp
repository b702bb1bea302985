#include "drawing_studio/scenes/drawing_scenes.h"

#include "platform/core/scene.h"

namespace zorvani {

void RegisterDrawingStudioScenes() {
    zv::SceneManager::Register(DRAW_FREE_SCENE, [] { BuildDrawFreeScene(); });
}

}  // namespace zorvani
