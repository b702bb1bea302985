// Components that drive or answer animation state machines: a panel's open and close, a
// button's press, and clips that end by switching something off.
// Leaves out the clips themselves (effect_clips.h holds the app's standard ones).
#pragma once

#include <string_view>

#include "platform/anim/animator.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"

namespace zorvani {

// Plays "open" every time the panel is enabled; its close clip ends by hiding the panel.
class PanelAnimation : public zv::Behaviour {
  public:
    static constexpr std::string_view OPEN_TRIGGER = "open";
    static constexpr std::string_view CLOSE_TRIGGER = "close";
    // The close clip's end event.
    static constexpr std::string_view FINISH_CLOSE_EVENT = "OnFinishCloseAnimation";

    // The panel's state machine; the one on this object unless set.
    zv::Ref<zv::Animator> _anim;

    void ShowPanel();
    void OpenAnimation();
    void CloseAnimation();
    void OnFinishCloseAnimation();

  protected:
    void Awake() override;
    void OnEnable() override;
};

// Plays "click" as soon as a pointer goes down on the button.
class ButtonClickAnimate : public zv::Behaviour, public zv::IPointerDownHandler {
  public:
    static constexpr std::string_view CLICK_TRIGGER = "click";
    zv::Ref<zv::Animator> _anim;

    void PlayAnim();
    void OnPointerDown(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;
};

// Plays "click" on a completed click: down and up on the button.
class ButtonClickCompleteAnimate : public zv::Behaviour, public zv::IPointerClickHandler {
  public:
    zv::Ref<zv::Animator> _anim;

    void PlayAnim();
    void OnPointerClick(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;
};

// Answers the clip-end events "DisableAnimatorAtEnd" and "DisableObjectAtEnd".
class AnimatorDisableAtEnd : public zv::Behaviour {
  public:
    static constexpr std::string_view DISABLE_ANIMATOR_EVENT = "DisableAnimatorAtEnd";
    static constexpr std::string_view DISABLE_OBJECT_EVENT = "DisableObjectAtEnd";
    zv::Ref<zv::Animator> _anim;

    // The object keeps what the last frame left on it.
    void DisableAnimatorAtEnd();
    void DisableObjectAtEnd();

  protected:
    void Awake() override;
};

}  // namespace zorvani
