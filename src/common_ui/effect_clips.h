// The app's standard animation data for its feedback effects: the panel's open and close, a
// button's press, the tutorial hand's press, a balloon's pop burst and a backdrop's fade-in.
// Leaves out the components that answer the clips' events (panel_animation.h, tutorial.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"

namespace zorvani {

inline constexpr float PANEL_OPEN_SECONDS = 0.4f;
inline constexpr float PANEL_CLOSE_SECONDS = 0.25f;

// States "Hidden" (default), "Open" and "Close", triggers "open" and "close". The object
// grows in with its CanvasGroup fading up; each child named in `popInChildren` pops in after
// it, one after the other. Close shrinks and fades it and ends with "OnFinishCloseAnimation".
std::shared_ptr<const zv::AnimatorController> PanelAnimatorController(
    const std::vector<std::string>& popInChildren = {});

// States "Idle" (default) and "Click", trigger "click": a quick squash and bounce of the scale.
std::shared_ptr<const zv::AnimatorController> ButtonClickAnimatorController();

// One state "Press", played on enable: the hand pushes twice (children "Up" and "Down" swap the
// open and pressed pictures, "Ring" spreads under the fingertip) and ends with
// "OnEndPressAnimation".
std::shared_ptr<const zv::AnimatorController> HandPressAnimatorController();

// One state "Pop", played on enable: the burst (child "Burst") flares and fades while the
// pieces named in `pieces` fly out to their `targets` and fade; ends with "DisableObjectAtEnd".
struct PopPiece {
    std::string path;
    zv::Vector3 target;
    float turns = 0.f;  // whole turns while flying
};
std::shared_ptr<const zv::AnimatorController> PopBurstAnimatorController(
    const std::vector<PopPiece>& pieces);

// One state "FadeIn", played on enable: the Image on the object goes from clear to `alpha`.
std::shared_ptr<const zv::AnimatorController> FadeInAnimatorController(float alpha, float seconds);

}  // namespace zorvani
