/*
 * Builds the two animator controllers the first time each is asked for and hands the same
 * immutable instance to every later caller. Each has an empty, zero-length Idle state and one clip
 * reached by a trigger. The part's clip ends in a named event, while the button's clip calls
 * straight into the component beside its animator. Since one controller serves many objects, its
 * callbacks hold no button and find it through the animator they are given.
 */
#include "build_game/scenes/construir_clips.h"

#include "build_game/button_selection_vestir.h"
#include "platform/ui/image.h"

namespace zorvani {
namespace {

zv::Vector3 Tilt(float degrees) {
    return {0.f, 0.f, degrees};
}
zv::Vector3 Scale(float s) {
    return {s, s, 1.f};
}

// Null when the animator's object carries no ButtonSelectionVestir, so each clip event checks the
// result before using it.
ButtonSelectionVestir* LevelButton(zv::Animator& anim) {
    return anim.GetComponent<ButtonSelectionVestir>();
}

}  // namespace

std::shared_ptr<const zv::AnimatorController> PartAnimatorController() {
    static const std::shared_ptr<const zv::AnimatorController> controller = [] {
        const zv::Color blush{1.f, 0.72f, 0.7f, 1.f};
        zv::AnimationClip error("Error", PART_ERROR_SECONDS);
        // The swings alternate sides and fade from 12 degrees to 3, one key every 0.08 s. Both
        // tracks begin and end neutral (no tilt, white), so the part looks untouched once the clip
        // is over.
        error
            .LocalEulerAngles("", {{0.f, Tilt(0)},
                                   {0.08f, Tilt(12)},
                                   {0.16f, Tilt(-12)},
                                   {0.24f, Tilt(9)},
                                   {0.32f, Tilt(-6)},
                                   {0.40f, Tilt(3)},
                                   {PART_ERROR_SECONDS, Tilt(0)}})
            .ColorOf<zv::Image>("Picture", {{0.f, zv::Color::white()},
                                            {0.1f, blush},
                                            {0.34f, blush},
                                            {PART_ERROR_SECONDS, zv::Color::white()}})
            .EventAtEnd("OnFinishAnimReset");
        // Error can be entered from any state and falls back to Idle by itself when the clip ends.
        return zv::AnimatorController::Builder()
            .State("Idle", zv::AnimationClip("Idle", 0.f))
            .State("Error", std::move(error))
            .Transition(zv::AnimatorController::ANY_STATE, "Error",
                        {zv::Condition::Trigger("Error")})
            .AtEnd("Error", "Idle")
            .Build();
    }();
    return controller;
}

std::shared_ptr<const zv::AnimatorController> LevelButtonAnimatorController() {
    static const std::shared_ptr<const zv::AnimatorController> controller = [] {
        zv::AnimationClip click("click", LEVEL_CLICK_SECONDS);
        click
            .LocalScale("", {{0.f, Scale(1.f)},
                             {0.08f, Scale(0.86f)},
                             {0.22f, Scale(1.08f)},
                             {0.32f, Scale(0.98f)},
                             {LEVEL_CLICK_SECONDS, Scale(1.f)}})
            .Event(0.f,
                   [](zv::Animator& a) {
                       if (auto* b = LevelButton(a)) b->ChangeImagePress(1);
                   })
            .Event(0.22f,
                   [](zv::Animator& a) {
                       // The normal picture returns at 0.22 s, the key where the button springs
                       // past full size to 1.08.
                       if (auto* b = LevelButton(a)) b->ChangeImagePress(0);
                   })
            .EventAtEnd([](zv::Animator& a) {
                // The level changes only at 0.42 s, once the whole bounce has been seen.
                if (auto* b = LevelButton(a)) b->ChangeLevelNow();
            });
        return zv::AnimatorController::Builder()
            .State("Idle", zv::AnimationClip("Idle", 0.f))
            .State("click", std::move(click))
            .OnTrigger("click", "Idle", "click")
            .Build();
    }();
    return controller;
}

}  // namespace zorvani
