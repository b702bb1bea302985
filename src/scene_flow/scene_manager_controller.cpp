/*
 * Keeps the name of the wanted scene while the screen fades out, then loads it. A request stores
 * the name and turns the overlay; the overlay's OnFadeOutEnd event leads back to ChangeSceneNow,
 * which loads the scene or reveals the open one again.
 */
#include "scene_flow/scene_manager_controller.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scene_flow/app_service.h"
#include "scene_flow/fade_effect.h"
#include "scene_flow/scene_changer.h"

namespace zorvani {

void SceneManagerController::Awake() {
    Instance = this;
    timer = GetComponent<ITimeable>();
}

void SceneManagerController::OnDestroy() {
    ReleaseInstance(Instance, this);
}

// Bound to the enabled state, so a disabled controller does not answer the end of a fade-out.
void SceneManagerController::OnEnable() {
    _fadeOutToken = FadeEffect::OnFadeOutEnd.Subscribe(this, [this] { ChangeSceneNow(); });
}

void SceneManagerController::OnDisable() {
    FadeEffect::OnFadeOutEnd.Unsubscribe(_fadeOutToken);
}

void SceneManagerController::Start() {
    if (FadeEffect::Instance) FadeEffect::Instance->Turn(_turnAtStart);
}

void SceneManagerController::ChangeScene(const std::string& sceneName) {
    if (sceneName.empty()) return;
    _sceneToLoad = sceneName;
    if (FadeEffect::Instance) FadeEffect::Instance->Turn(false);
}

void SceneManagerController::ChangeNext() {
    ChangeScene(_nextScene);
}

void SceneManagerController::ChangeBack() {
    if (timer) timer->StopTimer();
    ChangeScene(_backScene);
}

void SceneManagerController::SetNext(std::string nextScene) {
    _nextScene = std::move(nextScene);
}

void SceneManagerController::ChangeSceneNow() {
    // A fade-out can end with nothing pending, for example the one Start asks for when
    // _turnAtStart is false.
    if (_sceneToLoad.empty()) return;
    if (zv::SceneManager::Has(_sceneToLoad)) {
        SceneChanger::ChangeSceneTo(_sceneToLoad);
        return;
    }
    // Nothing would replace this scene, so the covered screen would stay black: show it again.
    zv::Log("Scene not found: " + _sceneToLoad + "; staying on " +
            zv::SceneManager::ActiveSceneName());
    // Forgotten here so that a later fade-out does not try the missing name again.
    _sceneToLoad.clear();
    if (FadeEffect::Instance) FadeEffect::Instance->Turn(true);
}

}  // namespace zorvani
