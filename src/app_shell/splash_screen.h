// The first scene's component: process-wide settings, the app-lifetime services, and the
// faded change to the main menu after a fixed wait. Leaves out the splash's look (its scene).
#pragma once

#include <vector>

#include "platform/core/gameobject.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

class SplashScreen : public zv::Behaviour {
  public:
    static constexpr float SPLASH_SECONDS = 4.5f;
    static constexpr const char* NEXT_SCENE = "MainMenu";
    static constexpr int TARGET_FRAME_RATE = 60;

    // Templates of the app-lifetime services, created in this order when the splash wakes.
    std::vector<zv::Prefab> Initializers;
    // The splash scene's controller; disabled in the scene until the change.
    zv::Ref<SceneManagerController> _sceneManagerController;

    void ChangeToNextScene();

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace zorvani
