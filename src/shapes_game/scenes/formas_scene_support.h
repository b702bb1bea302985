// Pieces the shapes game's two scene builders share: the app services a run opened straight on
// one of its scenes lacks, and the back button. Leaves out the scenes' content.
#pragma once

#include <functional>

#include "platform/gameobject.h"

namespace zorvani {

// A run opened on a shapes-game scene (--scene) had no splash to create the services; they keep
// their first copy, so this only fills what is missing.
void EnsureFormasAppServices();
// The round back button at the top-left corner of the safe panel.
void FormasBackButton(zv::Transform* safe, std::function<void()> onClick);

}  // namespace zorvani
