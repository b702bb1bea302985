/*
 * Connects animator triggers and clip events to component methods. Each Awake settles the
 * animator, keeping one set beforehand and otherwise taking the one on the same object; without
 * one, triggers are skipped. Closing a panel takes two steps: CloseAnimation only sets a trigger,
 * and the object is switched off when the clip's end event reaches OnFinishCloseAnimation.
 */
#include "common_ui/panel_animation.h"

#include <string>

namespace zorvani {
namespace {

void FindAnimator(zv::Ref<zv::Animator>& anim, const zv::Component& owner) {
    if (!anim) anim = owner.GetComponent<zv::Animator>();
}

void Fire(const zv::Ref<zv::Animator>& anim, std::string_view trigger) {
    if (anim) anim->SetTrigger(trigger);
}

}  // namespace

void PanelAnimation::Awake() {
    FindAnimator(_anim, *this);
    if (_anim)
        _anim->AddEventHandler(std::string(FINISH_CLOSE_EVENT), this,
                               [this] { OnFinishCloseAnimation(); });
}

void PanelAnimation::OnEnable() {
    OpenAnimation();
}

void PanelAnimation::ShowPanel() {
    // Sets no trigger itself: the opening comes from OnEnable once the object is active.
    gameObject()->SetActive(true);
}

// Each call drops the other trigger, so a request made in the wrong state cannot fire later.
void PanelAnimation::OpenAnimation() {
    if (!_anim) return;
    _anim->ResetTrigger(CLOSE_TRIGGER);
    _anim->SetTrigger(OPEN_TRIGGER);
}

void PanelAnimation::CloseAnimation() {
    // With no animator the panel stays active, since hiding it depends on the clip's end event.
    if (!_anim) return;
    _anim->ResetTrigger(OPEN_TRIGGER);
    _anim->SetTrigger(CLOSE_TRIGGER);
}

void PanelAnimation::OnFinishCloseAnimation() {
    gameObject()->SetActive(false);
}

void ButtonClickAnimate::Awake() {
    FindAnimator(_anim, *this);
}
void ButtonClickAnimate::PlayAnim() {
    Fire(_anim, CLICK_TRIGGER);
}
void ButtonClickAnimate::OnPointerDown(zv::PointerEventData&) {
    PlayAnim();
}

void ButtonClickCompleteAnimate::Awake() {
    FindAnimator(_anim, *this);
}
void ButtonClickCompleteAnimate::PlayAnim() {
    // The trigger name is shared with ButtonClickAnimate, so one controller suits either
    // component.
    Fire(_anim, ButtonClickAnimate::CLICK_TRIGGER);
}
void ButtonClickCompleteAnimate::OnPointerClick(zv::PointerEventData&) {
    PlayAnim();
}

void AnimatorDisableAtEnd::Awake() {
    FindAnimator(_anim, *this);
    if (!_anim) return;
    _anim->AddEventHandler(std::string(DISABLE_ANIMATOR_EVENT), this,
                           [this] { DisableAnimatorAtEnd(); });
    _anim->AddEventHandler(std::string(DISABLE_OBJECT_EVENT), this,
                           [this] { DisableObjectAtEnd(); });
}

void AnimatorDisableAtEnd::DisableAnimatorAtEnd() {
    if (_anim) _anim->set_enabled(false);
}

void AnimatorDisableAtEnd::DisableObjectAtEnd() {
    gameObject()->SetActive(false);
}

}  // namespace zorvani
