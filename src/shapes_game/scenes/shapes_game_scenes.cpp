/*
 * Registers the builders of the selection and the level scenes, using FormasLevelScene for the
 * names so that registration and the selection screen agree on them.
 */
#include "shapes_game/scenes/shapes_game_scenes.h"

#include "platform/core/scene.h"
#include "shapes_game/scenes/formas_layout.h"

namespace zorvani {

std::string FormasLevelScene(int32_t level) {
    return FORMAS_LEVEL_PREFIX + std::to_string(level);
}

void RegisterShapesGameScenes() {
    zv::SceneManager::Register(FORMAS_SELECTION_SCENE, BuildFormasSelectionScene);
    // The lambda copies level, since the loop variable is gone by the time a scene is built.
    for (int32_t level = 1; level <= FORMAS_LEVELS; ++level)
        zv::SceneManager::Register(FormasLevelScene(level),
                                   [level] { BuildFormasLevelScene(level); });
}

}  // namespace zorvani
