#include "app_shell/splash_screen.h"

#include "platform/core/log.h"
#include "platform/services/application.h"

namespace zorvani {

// The tween library needs no set-up call: its defaults are in place once the engine is installed.
void SplashScreen::Awake() {
    zv::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
    zv::Application::SetSleepTimeout(zv::SleepTimeout::NEVER_SLEEP);
    for (const zv::Prefab& initializer : Initializers) zv::Instantiate(initializer);
}

void SplashScreen::Start() {
    Invoke(
        "ChangeToNextScene", [this] { ChangeToNextScene(); }, SPLASH_SECONDS);
}

void SplashScreen::ChangeToNextScene() {
    if (!_sceneManagerController) {
        zv::Log("Splash screen has no scene controller; staying on the splash");
        return;
    }
    _sceneManagerController->set_enabled(true);
    _sceneManagerController->ChangeScene(NEXT_SCENE);
}

}  // namespace zorvani
