#include "scene_flow/fade_effect.h"

#include "scene_flow/app_service.h"

namespace zorvani {

void FadeEffect::Awake() {
    if (!ClaimAppService(Instance, this)) return;
    _anim = GetComponent<zv::Animator>();
    _backgroundImage = GetComponentInChildren<zv::Image>(true);
    if (_anim) _anim->AddEventHandler(END_ANIMATION_EVENT, this, [this] { EndAnimation(); });
}

void FadeEffect::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void FadeEffect::Turn(bool value) {
    _currentValue = value;
    gameObject()->SetActive(true);
    if (!_anim) return;
    // A request in one direction replaces one in the other that the animator has not taken yet.
    _anim->ResetTrigger(value ? FADE_OUT_TRIGGER : FADE_IN_TRIGGER);
    _anim->SetTrigger(value ? FADE_IN_TRIGGER : FADE_OUT_TRIGGER);
}

void FadeEffect::EndAnimation() {
    gameObject()->SetActive(!_currentValue);
    if (_backgroundImage)
        _backgroundImage->color = zv::Color(0.f, 0.f, 0.f, _currentValue ? 0.f : 1.f);
    if (_currentValue) return;
    // Fade-out requests made while this one ran are answered by it.
    if (_anim) _anim->ResetTrigger(FADE_OUT_TRIGGER);
    OnFadeOutEnd.Raise();
}

}  // namespace zorvani
