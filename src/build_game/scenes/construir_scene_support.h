// The link the build game's level builder puts on each outline: it shows the outline's number
// badge exactly while the outline is up. Leaves out the scenes' content.
#pragma once

#include "platform/core/gameobject.h"

namespace zorvani {

// On an outline: its badge lives in a layer over every outline (so no other outline covers it)
// and is shown exactly while the outline is active.
class ShowWhileActive : public zv::Behaviour {
  public:
    zv::Ref<zv::GameObject> target;

  protected:
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

  private:
    void Show(bool value) {
        if (zv::GameObject* go = target.get()) go->SetActive(value);
    }
};

}  // namespace zorvani
