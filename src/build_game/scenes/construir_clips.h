// The build game's animation clips: a part's "Error" wiggle, whose end sends it back to the
// tray, and a level button's "click" bounce, whose frames swap its picture and start the level.
// Leaves out timings the components fix (the glide back, the scene fade).
#pragma once

#include <memory>

#include "platform/anim/animator.h"

namespace zorvani {

inline constexpr float PART_ERROR_SECONDS = 0.48f;
inline constexpr float LEVEL_CLICK_SECONDS = 0.42f;

// "Idle" (writes nothing) and "Error": a head-shake with a red blush on the part's "Picture"
// child, ending in the "OnFinishAnimReset" event.
std::shared_ptr<const zv::AnimatorController> PartAnimatorController();
// "Idle" and "click": a squash and bounce that shows the pressed picture while it is down and
// calls ChangeLevelNow at its end.
std::shared_ptr<const zv::AnimatorController> LevelButtonAnimatorController();

}  // namespace zorvani
