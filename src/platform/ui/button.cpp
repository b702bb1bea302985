/*
 * Turns pointer events and interactability into one visual state, shown as a tint and an optional
 * shrink. The pointer handlers set flags and call ApplyState, which derives the state afresh and
 * starts a fade; Update advances that fade and catches changes in the canvas groups. A click
 * reaches onClick through Press, which makes its own check.
 */
#include "platform/ui/button.h"

#include "platform/core/time.h"
#include "platform/ui/canvas.h"

namespace zv {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState(true);
}

// Puts the object back to its resting look, since no pointer-up may arrive while it is disabled.
// OnEnable then applies the right state without a fade.
void Selectable::OnDisable() {
    _pointerInside = _pointerDown = false;
    if (_scaled) transform()->set_localScale(transform()->localScale() / pressedScale);
    _scaled = false;
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->tint = Color::white();
    _state = SelectionState::Normal;
}

void Selectable::set_interactable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    if (isActiveAndEnabled()) ApplyState(false);
}

// Walks from this object to the root. A group's own block is tested before its ignoreParentGroups,
// so such a group can still block what is below it while hiding the groups above.
bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    for (GameObject* g = gameObject(); g; g = g->parentObject()) {
        bool stop = false, blocked = false;
        ForEachComponent<CanvasGroup>(g, [&](CanvasGroup& group) {
            blocked = blocked || (group.enabled() && !group.interactable);
            stop = stop || group.ignoreParentGroups;
        });
        if (blocked) return false;
        if (stop) break;
    }
    return true;
}

// The order is the priority: disabled beats pressed, and pressed beats highlighted. A held control
// stays pressed when the pointer slides off it.
Selectable::SelectionState Selectable::WantedState() const {
    // The canvas update keeps the groups' verdict; clicks check it afresh (IsInteractable).
    if (!_interactable || !groupsAllowInteraction()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TargetColor() const {
    switch (_state) {
        case SelectionState::Highlighted:
            return colors.highlightedColor * colors.colorMultiplier;
        case SelectionState::Pressed:
            return colors.pressedColor * colors.colorMultiplier;
        case SelectionState::Disabled:
            return colors.disabledColor * colors.colorMultiplier;
        case SelectionState::Normal:
            break;
    }
    return colors.normalColor * colors.colorMultiplier;
}

void Selectable::ApplyState(bool instant) {
    _state = WantedState();
    bool wantScaled = scaleOnPress && _state == SelectionState::Pressed && pressedScale > 0.f;
    // _scaled records whether the shrink is in force, so repeated calls do not compound it: 1
    // becomes 0.95 on press and returns to 1 on release.
    if (wantScaled != _scaled) {
        Vector3 s = transform()->localScale();
        transform()->set_localScale(wantScaled ? s * pressedScale : s / pressedScale);
        _scaled = wantScaled;
    }
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    if (instant || colors.fadeDuration <= 0.f) {
        g->tint = TargetColor();
        _fading = false;
        return;
    }
    // Starts from the tint now on screen, so a fade interrupted halfway carries on without a jump.
    _fadeFrom = g->tint;
    _fadeElapsed = 0.f;
    _fading = true;
}

void Selectable::Update() {
    // Canvas groups change without telling anyone; look at the canvas update's verdict.
    if (WantedState() != _state) ApplyState(false);
    Graphic* g = targetGraphic.get();
    if (!_fading || !g) return;
    // Unscaled time keeps the fade running while the game is paused or slowed. With a 0.1 s fade,
    // 0.025 s elapsed gives t = 0.25.
    _fadeElapsed += Time::unscaledDeltaTime;
    float t = Mathf::Clamp01(_fadeElapsed / colors.fadeDuration);
    g->tint = Color::Lerp(_fadeFrom, TargetColor(), t);
    _fading = t < 1.f;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyState(false);
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

}  // namespace zv
