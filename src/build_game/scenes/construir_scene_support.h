// Pieces the build game's scene builders share: the app services a run opened straight on one
// of its scenes lacks, the back button, and the link that shows an outline's number badge
// exactly while its outline is up. Leaves out the scenes' content.
#pragma once

#include <functional>

#include "platform/gameobject.h"

namespace zorvani {

// A run opened on a build-game scene (--scene) had no splash to create the services; they keep
// their first copy, so this only fills what is missing.
void EnsureConstruirAppServices();
// The round back button at the top-left corner of the safe panel.
void ConstruirBackButton(zv::Transform* safe, std::function<void()> onClick);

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
