/*
 * Slides the object towards a held pointer with a growing share of the remaining distance. The
 * pointer handlers only record the pointer's x in the parent's space and raise _moved; Update
 * picks that up as a new target and restarts the progress. Lifting the finger stops the slide
 * where it is.
 */
#include "fruit_catch/character_controller.h"

#include <algorithm>
#include <cmath>

#include "fruit_catch/catchable.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"

namespace zorvani {

void CharacterController::Track(zv::Vector2 screen) {
    auto* frame = dynamic_cast<zv::RectTransform*>(transform()->parent());
    zv::Vector2 local;
    if (!frame || !zv::RectTransformUtility::ScreenPointToLocalPointInRectangle(frame, screen,
                                                                                nullptr, local))
        return;
    // Only sideways movement counts as a new target, so a purely vertical drag doesn't restart the
    // progress.
    if (local.x != _pointerX) _moved = true;
    _pointerX = local.x;
}

void CharacterController::OnPointerDown(zv::PointerEventData& eventData) {
    Track(eventData.position);
    // A press restarts the slide even at the same x as before, which Track alone would not do.
    _moved = true;
    _dragging = true;
    counter = 0.f;
}

void CharacterController::OnPointerUp(zv::PointerEventData&) {
    _dragging = false;
}

void CharacterController::OnBeginDrag(zv::PointerEventData& eventData) {
    Track(eventData.position);
}

void CharacterController::OnDrag(zv::PointerEventData& eventData) {
    Track(eventData.position);
}

void CharacterController::Update() {
    if (_moved) {
        _targetX = _pointerX;
        counter = 0.f;
        _moved = false;
    }
    if (!_dragging || counter > 1.f) return;
    zv::Vector3 p = transform()->localPosition();
    float distance = std::fabs(_targetX - p.x) / CANVAS_UNITS_PER_WORLD_UNIT;
    // With the target 300 canvas units away and a 0.1 s frame, distance is 3 and counter 0.3, so
    // the basket moves 90 units.
    counter += zv::Time::deltaTime * distance;
    p.x = p.x + (_targetX - p.x) * std::clamp(counter, 0.f, 1.f);
    transform()->set_localPosition(p);
}

}  // namespace zorvani
