#include "scene_flow/scene_manager_controller.h"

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
    if (!_sceneToLoad.empty()) SceneChanger::ChangeSceneTo(_sceneToLoad);
}

}  // namespace zorvani
