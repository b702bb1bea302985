/*
 * Starts plain scene loads through the scene manager. The component's methods pass their own scene
 * name to the static ones, which can be called without a component, and both named loads go
 * through one check that logs and drops an empty name.
 */
#include "scene_flow/scene_changer.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace zorvani {
namespace {

bool Named(const std::string& name) {
    if (!name.empty()) return true;
    zv::Log("Scene change ignored: no scene name");
    return false;
}

}  // namespace

void SceneChanger::SceneChangeTo() {
    ChangeSceneTo(SceneName);
}
void SceneChanger::SceneChangeAsyncTo() {
    ChangeSceneAsync(SceneName);
}
void SceneChanger::ChangeWithDelay() {
    // SceneName is read when the delay ends, so a name set in the meantime is the one loaded.
    Invoke(
        "SceneChangeTo", [this] { SceneChangeTo(); }, TimeDelay);
}

void SceneChanger::ChangeSceneTo(const std::string& newSceneName) {
    if (Named(newSceneName)) zv::SceneManager::LoadScene(newSceneName);
}

void SceneChanger::ChangeSceneAsync(const std::string& newSceneName) {
    if (Named(newSceneName)) zv::SceneManager::LoadSceneAsync(newSceneName);
}

void SceneChanger::ReloadScene() {
    zv::SceneManager::ReloadActiveScene();
}

}  // namespace zorvani
