// The one scene-flow controller of a scene: faded changes to its next and back scenes.
// Leaves out the fade itself (FadeEffect) and immediate loads (SceneChanger).
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "scene_flow/itimeable.h"

namespace zorvani {

class SceneManagerController : public zv::Behaviour {
  public:
    // The controller of the open scene; set when created, cleared when that one is destroyed.
    static inline zv::Ref<SceneManagerController> Instance;

    // Scene data. The fade asked for on the first frame: true reveals the scene, false covers it.
    bool _turnAtStart = true;
    std::string _nextScene;
    std::string _backScene;

    // Makes `sceneName` pending and fades out; the load follows the end of the fade-out. An
    // empty name does nothing; a later call before the fade ends replaces the pending name.
    void ChangeScene(const std::string& sceneName);
    void ChangeNext();
    // Stops the play-time timer (when the scene has one) before changing to the back scene.
    void ChangeBack();
    void SetNext(std::string nextScene);
    // The fade-out handler: loads the pending scene; a name no scene is registered under is a
    // diagnostic line and a fade back in on the open scene.
    void ChangeSceneNow();

    const std::string& sceneToLoad() const { return _sceneToLoad; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    zv::Ref<ITimeable> timer;
    std::string _sceneToLoad;
    zv::EventToken _fadeOutToken = 0;
};

}  // namespace zorvani
