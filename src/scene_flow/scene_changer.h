// Scene changes without a fade: now, after a delay, asynchronously, or the open scene again.
// Leaves out the fade and the pending name: SceneManagerController does faded changes.
#pragma once

#include <string>

#include "platform/core/gameobject.h"

namespace zorvani {

class SceneChanger : public zv::Behaviour {
  public:
    std::string SceneName;
    float TimeDelay = 0.f;

    void SceneChangeTo();
    void SceneChangeAsyncTo();
    // SceneChangeTo after TimeDelay seconds of game time.
    void ChangeWithDelay();

    // Every load replaces the open scene at the end of the frame; an empty name is ignored.
    static void ChangeSceneTo(const std::string& newSceneName);
    static void ChangeSceneAsync(const std::string& newSceneName);
    static void ReloadScene();
};

}  // namespace zorvani
