#include "app_shell/app_scenes.h"

#include "app_shell/scenes/app_shell_scenes.h"
#include "app_shell/scenes/effects_demo_scene.h"
#include "platform/scene.h"

namespace zorvani {

void RegisterAppScenes() {
    zv::SceneManager::Register(SPLASH_SCENE, BuildSplashScene);
    zv::SceneManager::Register(MAIN_MENU_SCENE, BuildMainMenuScene);
    RegisterEffectsDemoScene();
}

}  // namespace zorvani
