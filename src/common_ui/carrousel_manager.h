// The manager of a paged screen: holds the screen's carousel and moves on to the screen's next
// or back scene through the scene's flow controller. Leaves out the pages: screens build them.
#pragma once

#include "platform/core/gameobject.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

// Tests may pass a stand-in flow with the same static Instance, ChangeNext and ChangeBack.
template <class T, class Flow = SceneManagerController>
class CarrouselManager : public zv::Behaviour {
  public:
    // Selection screens move on this long after a choice.
    static constexpr float NEXT_SCENE_DELAY = 1.f;

    // Scene data (or found by the screen).
    zv::Ref<T> _carrousel;

    // Screens that build their pages override this.
    virtual void InstantiateItems() {}

    void ChangeToNextScene() {
        if (Flow::Instance) Flow::Instance->ChangeNext();
    }
    void ChangeToBackScene() {
        if (Flow::Instance) Flow::Instance->ChangeBack();
    }
    // The delayed call by name that selection screens make after a choice.
    void InvokeChangeToNextScene(float delaySeconds = NEXT_SCENE_DELAY) {
        this->Invoke(
            "ChangeToNextScene", [this] { ChangeToNextScene(); }, delaySeconds);
    }
};

}  // namespace zorvani
