/*
 * Describes the motion of a struck key and of a flying note figure as keyframe clips, each set
 * wrapped in an animator controller. Clip paths start at the object holding the animator: "Bar"
 * and "Bar/Flash" for a key, "Body" and the root itself for a figure, so they must match the child
 * names the scene builds. The key moves between states on two flags, while the figure has one
 * state and reports its end by an event.
 */
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "xylophone/musical_note.h"
#include "xylophone/scenes/xylophone_scenes.h"
#include "xylophone/xilofone_key.h"

namespace zorvani {
namespace {

using zv::AnimationClip;
using zv::Condition;
using zv::Key;
using zv::Vector3;

constexpr float PRESS_DEPTH = -10.f;
constexpr float FLASH_ALPHA = 0.8f;

Vector3 Uniform(float s) {
    return {s, s, s};
}

}  // namespace

std::shared_ptr<const zv::AnimatorController> XilofoneKeyAnimatorController() {
    // Sets the rest value of each property that the other two clips move.
    AnimationClip idle("Idle");
    idle.LocalPosition("Bar", {{0.f, {}}})
        .LocalScale("Bar", {{0.f, Uniform(1.f)}})
        .AlphaOf<zv::Image>("Bar/Flash", {{0.f, 0.f}});
    // Struck: the bar dips and squashes a little and lights up, and stays down while held.
    AnimationClip down("Down");
    // The dip is done at 0.05 s and the flash dims until 0.25 s. The first keys of "Up" repeat
    // these end values, so a change to the held pose belongs in both clips.
    down.LocalPosition("Bar", {{0.f, {}}, {0.05f, {0.f, PRESS_DEPTH, 0.f}}})
        .LocalScale("Bar", {{0.f, Uniform(1.f)}, {0.05f, {1.04f, 0.96f, 1.f}}})
        .AlphaOf<zv::Image>("Bar/Flash", {{0.f, FLASH_ALPHA}, {0.25f, 0.3f}});
    // Let go: it springs back past its place and settles as the light fades.
    AnimationClip up("Up");
    up.LocalPosition("Bar", {{0.f, {0.f, PRESS_DEPTH, 0.f}},
                             {0.1f, {0.f, 5.f, 0.f}},
                             {0.2f, {0.f, -2.f, 0.f}},
                             {0.28f, {}}})
        .LocalScale(
            "Bar", {{0.f, {1.04f, 0.96f, 1.f}}, {0.1f, {0.98f, 1.03f, 1.f}}, {0.28f, Uniform(1.f)}})
        .AlphaOf<zv::Image>("Bar/Flash", {{0.f, 0.3f}, {0.28f, 0.f}});
    std::string press(XilofoneKey::IS_PRESS), tutorial(XilofoneKey::TUTORIAL_PRESS);
    const std::string& any = zv::AnimatorController::ANY_STATE;
    // Either flag brings the key down from any state, even halfway through "Up", but both must be
    // off to release it: a finger lifted during a tutorial press leaves the bar down. The
    // transitions spell out "Down", so STRIKE_STATE has to hold that same text.
    return zv::AnimatorController::Builder()
        .State("Idle", std::move(idle))
        .State(std::string(XilofoneKey::STRIKE_STATE), std::move(down))
        .State("Up", std::move(up))
        .Bool(press)
        .Bool(tutorial)
        .Transition(any, "Down", {Condition::If(press)}, std::nullopt, false)
        .Transition(any, "Down", {Condition::If(tutorial)}, std::nullopt, false)
        .Transition("Down", "Up", {Condition::IfNot(press), Condition::IfNot(tutorial)})
        .AtEnd("Up", "Idle")
        .Build();
}

std::shared_ptr<const zv::AnimatorController> MusicalNoteAnimatorController() {
    constexpr float end = MUSICAL_NOTE_SECONDS;
    // The keys at 0.4, 0.5 and 0.75 are fixed seconds, so MUSICAL_NOTE_SECONDS must stay above
    // 0.75 to keep them in order. At 1.3 the fade takes the last 0.55 s.
    AnimationClip fly("Float", end);
    // The figure's own tilt turns its rise, so figures spray out like a little fountain.
    fly.LocalPosition("Body", {{0.f, {}}, {0.4f, {6.f, 110.f, 0.f}}, {end, {-6.f, 260.f, 0.f}}})
        .LocalScale("Body", {{0.f, Uniform(0.3f)},
                             {0.14f, Uniform(1.2f)},
                             {0.26f, Uniform(1.f)},
                             {end, Uniform(0.85f)}})
        .LocalEulerAngles("Body", {{0.f, {}}, {0.5f, {0.f, 0.f, 12.f}}, {end, {0.f, 0.f, -10.f}}})
        .AlphaOf<zv::CanvasGroup>("", {{0.f, 1.f}, {0.75f, 1.f}, {end, 0.f}})
        .EventAtEnd(std::string(MusicalNote::END_ANIMATION_EVENT));
    return zv::AnimatorController::Builder().State("Float", std::move(fly)).Build();
}

}  // namespace zorvani
