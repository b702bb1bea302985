/*
 * Registers the selection scene and one scene per figure, under the names the level buttons ask
 * for. Levels count from 1, so three figures give "Construir1" to "Construir3".
 */
#include "build_game/scenes/build_game_scenes.h"

#include "build_game/button_selection_vestir.h"
#include "build_game/scenes/construir_layout.h"
#include "platform/core/scene.h"

namespace zorvani {

void RegisterBuildGameScenes() {
    zv::SceneManager::Register(CONSTRUIR_SELECTION_SCENE, BuildConstruirSelectionScene);
    for (std::size_t i = 1; i <= ConstruirFigures().size(); ++i) {
        auto level = static_cast<int32_t>(i);
        zv::SceneManager::Register(ButtonSelectionVestir::LevelSceneName(level),
                                   [level] { BuildConstruirLevelScene(level); });
    }
}

}  // namespace zorvani
