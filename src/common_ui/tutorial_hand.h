// The tutorial hand's pictures (open and pressed glove, press ring) with the fingertip on the
// hand object's origin, and ready-made tutorials that use them.
// Leaves out where the gestures go: the scene gives the points.
#pragma once

#include <string>

#include "common_ui/tutorial.h"
#include "platform/core/gameobject.h"

namespace zorvani {

inline constexpr const char* HAND_SPRITE = "Effects/Hand";
inline constexpr const char* HAND_PRESSED_SPRITE = "Effects/HandPressed";
inline constexpr const char* PRESS_RING_SPRITE = "Effects/PressRing";

// A hand that shows the open glove ("Up"), with the pressed glove ("Down") and the ring
// ("Ring") hidden. Takes no hits.
zv::GameObject* BuildHand(zv::Transform* parent, std::string name = "Hand");
// The same hand playing its press clip whenever it is shown, then hiding itself (HandPress).
// Built inactive.
zv::GameObject* BuildPressHand(zv::Transform* parent, std::string name = "Hand");

// A tutorial object stretched over `parent` with its hand and controller: Press uses the
// press hand; Pixel shows the hand through HandImage (hidden at first); the others show the
// hand object itself (hidden at first).
TutorialController* BuildTutorial(zv::Transform* parent, TypeTutorial type,
                                  zv::Transform* initPoint, zv::Transform* endPoint = nullptr,
                                  zv::Button* btnToPress = nullptr);

}  // namespace zorvani
