#include "common_ui/vertical_slider.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

void VerticalSlider::Awake() {
    _rectTransform = dynamic_cast<zv::RectTransform*>(transform());
    if (!_rectTransform) {
        zv::Log("VerticalSlider on " + name() + " needs a layout rectangle");
        return;
    }
    // The strip's first layout counts as its first size change.
    _lastHeight = _rectTransform->sizeDelta().y;
    if (!overrideAlto) _alto = _lastHeight;
}

void VerticalSlider::OnEnable() {
    PlaceAtCurrentPos();
}

void VerticalSlider::Start() {
    _initialPos = 0.f;
    PlaceAtCurrentPos();
}

void VerticalSlider::OnDestroy() {
    CurrentPos = zv::Vector2(0.f, 0.f);
}

void VerticalSlider::PlaceAtCurrentPos() {
    if (zv::RectTransform* rect = _rectTransform.get()) rect->set_anchoredPosition(CurrentPos);
}

void VerticalSlider::MoveTo(bool move) {
    // Anchored y grows upward, so lowering the strip takes a negative direction.
    _dir = move ? -1.f : 1.f;
    _isMoving = true;
}

void VerticalSlider::StopMove() {
    _isMoving = false;
}

void VerticalSlider::SetAlto(float alto) {
    // Content shorter than the window would give a negative range, and the strip would run
    // below its rest place.
    _alto = std::max(alto - VISIBLE_HEIGHT, 0.f);
}

void VerticalSlider::Decrement(float distanceY) {
    // Stops at 0 so the upper limit cannot fall below the starting position: 50 less 80 gives 0.
    _alto = std::max(_alto - distanceY, 0.f);
}

void VerticalSlider::Update() {
    // The limit is refreshed before any movement, so Move clamps against this frame's height.
    FollowSize();
    if (!_isMoving) return;
    // A held mouse button counts as a finger, so the desktop build scrolls too.
    bool held = zv::Input::touchCount() > 0 || zv::Input::GetMouseButton(0);
    if (!held) {
        _isMoving = false;
        return;
    }
    Move();
}

// Nothing to do while no arrow is held and the strip keeps its size.
bool VerticalSlider::Idle() const {
    if (_isMoving) return false;
    zv::RectTransform* rect = _rectTransform.get();
    return !rect || rect->sizeDelta().y == _lastHeight;
}

void VerticalSlider::FollowSize() {
    zv::RectTransform* rect = _rectTransform.get();
    if (!rect) return;
    float height = rect->sizeDelta().y;
    if (height == _lastHeight) return;
    _lastHeight = height;
    if (!overrideAlto) _alto = height;
}

void VerticalSlider::Move() {
    zv::RectTransform* rect = _rectTransform.get();
    if (!rect) return;
    // A long stall must not fling the strip.
    float dt = std::clamp(zv::Time::deltaTime, 0.f, 1.f);
    // At speed 300 and a 0.02 s frame the step is 6 units; from 677 with a limit of 680 the result
    // 683 is cut to 680.
    zv::Vector2 pos = rect->anchoredPosition() + zv::Vector2(0.f, _dir * speed * dt);
    if (pos.y < _initialPos) {
        pos.y = _initialPos;
    } else if (pos.y > _alto) {
        pos.y = _alto;
    }
    pos.x = 0.f;
    rect->set_anchoredPosition(pos);
    CurrentPos = pos;
}

void ButtonMoveSlider::OnPointerDown(zv::PointerEventData&) {
    if (VerticalSlider* slider = sliderBar.get()) slider->MoveTo(_right);
}

}  // namespace zorvani
