/*
 * Gives the scene manager a builder for each scene name; the two painting scenes share one
 * function, so small lambdas supply its name and flag.
 */
#include "tile_painting/scenes/tile_painting_scenes.h"

#include "platform/core/scene.h"
#include "tile_painting/scenes/tile_modes.h"

namespace zorvani {

void RegisterTilePaintingScenes() {
    zv::SceneManager::Register(PIXELS_MENU_SCENE, BuildPixelsMenuScene);
    zv::SceneManager::Register(PIXELS_SMALL_SCENE,
                               [] { BuildPixelsGameScene(PIXELS_SMALL_SCENE, true); });
    zv::SceneManager::Register(PIXELS_BIG_SCENE,
                               [] { BuildPixelsGameScene(PIXELS_BIG_SCENE, false); });
}

}  // namespace zorvani
