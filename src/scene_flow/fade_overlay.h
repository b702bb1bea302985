// The template of the app-lifetime fade overlay and its state machine: a black full-screen
// picture over every canvas. Leaves out when to fade: SceneManagerController asks FadeEffect.
#pragma once

#include <memory>

#include "platform/anim/animator.h"
#include "platform/core/gameobject.h"

namespace zorvani {

inline constexpr float FADE_SECONDS = 0.35f;
// Above every scene's canvases.
inline constexpr int FADE_SORTING_ORDER = 1000;

// Hidden, fading out, covering, fading in, and a short hold that answers a fade-out asked for
// while already covered.
std::shared_ptr<const zv::AnimatorController> FadeAnimatorController();

// The overlay lives on a root object, the only kind that survives scene loads, so the template
// ignores the parent it is given.
zv::Prefab FadeOverlayTemplate();

}  // namespace zorvani
