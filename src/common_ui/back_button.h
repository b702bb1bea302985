// The round back button the game scenes put at the top-left corner of their safe panel.
// Leaves out where it leads: the caller's listener decides.
#pragma once

#include <functional>

#include "platform/core/gameobject.h"

namespace zorvani::ui {

// "BackButton" under `safe`, with `onClick` as its press listener.
void BackButton(zv::Transform* safe, std::function<void()> onClick);

}  // namespace zorvani::ui
