/*
 * Registers the app shell's scenes with the scene manager: four pair a name with a builder
 * function, which is passed on and not called here, while the effects demo and games menu register
 * through their own functions.
 */
#include "app_shell/app_scenes.h"

#include "app_shell/scenes/app_shell_scenes.h"
#include "app_shell/scenes/effects_demo_scene.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "app_shell/scenes/parents_scenes.h"
#include "platform/core/scene.h"

namespace zorvani {

void RegisterAppScenes() {
    zv::SceneManager::Register(SPLASH_SCENE, BuildSplashScene);
    zv::SceneManager::Register(MAIN_MENU_SCENE, BuildMainMenuScene);
    zv::SceneManager::Register(PARENTAL_GATE_SCENE, BuildParentalGateScene);
    zv::SceneManager::Register(PARENTS_CORNER_SCENE, BuildParentsCornerScene);
    RegisterEffectsDemoScene();
    RegisterGamesMenuScene();
}

}  // namespace zorvani
