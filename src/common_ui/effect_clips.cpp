/*
 * Builds in code the animator controllers for panels, button clicks, the pressing hand, the pop
 * burst and fades. Each function fills clips with keys of time and value, then moves them into the
 * states of a new controller. An empty path keys the animated object itself, other paths name
 * objects below it. Trigger and event names come from the constants of the components that use
 * them, so both sides stay in step.
 */
#include "common_ui/effect_clips.h"

#include "common_ui/panel_animation.h"
#include "common_ui/tutorial.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace zorvani {
namespace {

using zv::AnimationClip;
using zv::Key;
using zv::Vector3;

Vector3 Uniform(float s) {
    return {s, s, s};
}

// A pop that overshoots a little and settles, starting at `at`.
std::vector<Key<Vector3>> PopIn(float at) {
    // The second zero key holds the child invisible until its turn; without it the child would
    // start growing at 0 s.
    return {{0.f, Uniform(0.f)},
            {at, Uniform(0.f)},
            {at + 0.12f, Uniform(1.15f)},
            {at + 0.2f, Uniform(1.f)}};
}

// Children pop one after another, in list order: the third starts at 0.2 + 2 * 0.12 = 0.44 s and
// settles at 0.64 s, so pops overlap.
constexpr float CHILD_POP_START = 0.2f;
constexpr float CHILD_POP_STEP = 0.12f;

}  // namespace

std::shared_ptr<const zv::AnimatorController> PanelAnimatorController(
    const std::vector<std::string>& popInChildren) {
    // Holds the same scale and alpha that Open starts from and Close ends on, so moving between
    // these states makes no jump.
    AnimationClip hidden("Hidden");
    hidden.LocalScale("", {{0.f, Uniform(0.6f)}}).AlphaOf<zv::CanvasGroup>("", {{0.f, 0.f}});
    // As long as its last key: the children's pops may end after the panel's own.
    AnimationClip open("Open");
    open.LocalScale(
            "", {{0.f, Uniform(0.6f)}, {0.22f, Uniform(1.06f)}, {PANEL_OPEN_SECONDS, Uniform(1.f)}})
        .AlphaOf<zv::CanvasGroup>("", {{0.f, 0.f}, {0.15f, 1.f}});
    float at = CHILD_POP_START;
    for (const std::string& child : popInChildren) {
        // Children are also zero in Hidden, matching the first key of their pop.
        hidden.LocalScale(child, {{0.f, Uniform(0.f)}});
        open.LocalScale(child, PopIn(at));
        at += CHILD_POP_STEP;
    }
    // Only the panel itself is keyed here; its children shrink and fade along with it. The event
    // at the end reports that closing has finished.
    AnimationClip close("Close", PANEL_CLOSE_SECONDS);
    close
        .LocalScale(
            "",
            {{0.f, Uniform(1.f)}, {0.08f, Uniform(1.05f)}, {PANEL_CLOSE_SECONDS, Uniform(0.6f)}})
        .AlphaOf<zv::CanvasGroup>("", {{0.f, 1.f}, {PANEL_CLOSE_SECONDS, 0.f}})
        .EventAtEnd(std::string(PanelAnimation::FINISH_CLOSE_EVENT));
    std::string openTrigger(PanelAnimation::OPEN_TRIGGER),
        closeTrigger(PanelAnimation::CLOSE_TRIGGER);
    // The open trigger also works from Close, so a panel can be reopened while it is still
    // closing. The close trigger is wired from Open alone.
    return zv::AnimatorController::Builder()
        .State("Hidden", std::move(hidden))
        .State("Open", std::move(open))
        .State("Close", std::move(close))
        .OnTrigger(openTrigger, "Hidden", "Open")
        .OnTrigger(openTrigger, "Close", "Open")
        .OnTrigger(closeTrigger, "Open", "Close")
        .Build();
}

std::shared_ptr<const zv::AnimatorController> ButtonClickAnimatorController() {
    AnimationClip click("Click");
    click.LocalScale("", {{0.f, Uniform(1.f)},
                          {0.07f, Uniform(0.86f)},
                          {0.18f, Uniform(1.08f)},
                          {0.28f, Uniform(1.f)}});
    std::string trigger(ButtonClickAnimate::CLICK_TRIGGER);
    // Idle has no keys; Click returns to it at its end, already back at scale 1.
    return zv::AnimatorController::Builder()
        .State("Idle", AnimationClip("Idle"))
        .State("Click", std::move(click))
        .Transition(zv::AnimatorController::ANY_STATE, "Click", {zv::Condition::Trigger(trigger)})
        .AtEnd("Click", "Idle")
        .Build();
}

std::shared_ptr<const zv::AnimatorController> HandPressAnimatorController() {
    // The last key is at 1.5 s, so the longer clip leaves a 0.4 s rest before the end event. Up
    // and Down switch at the same times with opposite values, so exactly one hand picture shows.
    AnimationClip press("Press", 1.9f);
    // Two pushes: down at 0.35 s and 1.05 s, each held a moment.
    press.Active("Up", {{0.f, true}, {0.35f, false}, {0.7f, true}, {1.05f, false}, {1.4f, true}})
        .Active("Down", {{0.f, false}, {0.35f, true}, {0.7f, false}, {1.05f, true}, {1.4f, false}})
        .LocalScale("", {{0.f, Uniform(1.f)},
                         {0.3f, Uniform(0.9f)},
                         {0.7f, Uniform(1.f)},
                         {1.f, Uniform(0.9f)},
                         {1.4f, Uniform(1.f)}})
        .LocalScale("Ring", {{0.f, Uniform(0.3f)},
                             {0.35f, Uniform(0.3f)},
                             {0.8f, Uniform(1.3f)},
                             {1.05f, Uniform(0.3f)},
                             {1.5f, Uniform(1.3f)}})
        .AlphaOf<zv::Image>("Ring",
                            {{0.f, 0.f}, {0.35f, 0.9f}, {0.8f, 0.f}, {1.05f, 0.9f}, {1.5f, 0.f}})
        .EventAtEnd(std::string(HandPress::END_PRESS_EVENT));
    return zv::AnimatorController::Builder().State("Press", std::move(press)).Build();
}

std::shared_ptr<const zv::AnimatorController> PopBurstAnimatorController(
    const std::vector<PopPiece>& pieces) {
    // Shared by the clip and the pieces' last keys, so flight, spin and fade all finish as the end
    // event fires.
    constexpr float LENGTH = 0.55f;
    AnimationClip pop("Pop", LENGTH);
    pop.LocalScale("Burst", {{0.f, Uniform(0.3f)}, {0.12f, Uniform(1.1f)}, {0.35f, Uniform(1.35f)}})
        .AlphaOf<zv::Image>("Burst", {{0.f, 1.f}, {0.15f, 1.f}, {0.35f, 0.f}});
    for (const PopPiece& p : pieces) {
        // Pieces burst out fast and then slow down: 80% of the way by 0.25 s, the rest by 0.55 s.
        // Targets are local offsets from the parent's origin, and turns may be fractional: 0.5
        // spins a piece by 180 degrees. Fading waits until 0.3 s, when most of the flight is over.
        pop.LocalPosition(p.path, {{0.f, Vector3()}, {0.25f, p.target * 0.8f}, {LENGTH, p.target}})
            .LocalEulerAngles(p.path, {{0.f, Vector3()}, {LENGTH, {0.f, 0.f, 360.f * p.turns}}})
            .AlphaOf<zv::Image>(p.path, {{0.f, 1.f}, {0.3f, 1.f}, {LENGTH, 0.f}});
    }
    pop.EventAtEnd(std::string(AnimatorDisableAtEnd::DISABLE_OBJECT_EVENT));
    return zv::AnimatorController::Builder().State("Pop", std::move(pop)).Build();
}

std::shared_ptr<const zv::AnimatorController> FadeInAnimatorController(float alpha, float seconds) {
    AnimationClip fade("FadeIn", seconds);
    // Fades the object's own image from clear to the given alpha, which need not be full: 0.5
    // leaves it half transparent.
    fade.AlphaOf<zv::Image>("", {{0.f, 0.f}, {seconds, alpha}});
    return zv::AnimatorController::Builder().State("FadeIn", std::move(fade)).Build();
}

}  // namespace zorvani
