// The app-lifetime fade overlay: a full-screen black image that fades the screen out before a
// scene change and back in after it. Leaves out the clips: its template defines them.
#pragma once

#include "platform/anim/animator.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/ui/image.h"

namespace zorvani {

// Sits on the overlay's root object beside its Animator, whose controller has the triggers
// "fadein" and "fadeout" and whose two transition clips end with the event "EndAnimation".
class FadeEffect : public zv::Behaviour {
  public:
    static constexpr const char* FADE_IN_TRIGGER = "fadein";
    static constexpr const char* FADE_OUT_TRIGGER = "fadeout";
    static constexpr const char* END_ANIMATION_EVENT = "EndAnimation";

    static inline zv::Ref<FadeEffect> Instance;
    // Raised when a fade-out has ended and the screen is covered.
    static inline zv::Event<> OnFadeOutEnd;

    // true reveals the screen, false covers it.
    void Turn(bool value);
    // The end of either transition clip: settles the overlay and, after a fade-out, raises
    // OnFadeOutEnd.
    void EndAnimation();

    bool currentValue() const { return _currentValue; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    zv::Ref<zv::Animator> _anim;
    zv::Ref<zv::Image> _backgroundImage;
    bool _currentValue = true;
};

}  // namespace zorvani
