/*
 * Steers the basket at a capped speed towards one target x, whether a finger or an arrow key set
 * it. While _dragging is set the target follows the pointer; after release or a key press
 * _autoMove carries the trip on until arrival. Update does the moving, and limit keeps the basket
 * inside its parent.
 */
#include "fruit_catch/clickable_zone.h"

#include <algorithm>
#include <cmath>

#include "fruit_catch/catchable.h"
#include "fruit_catch/fruit_catch_data.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"

namespace zorvani {
namespace {

// In world units; Update scales it to 1 canvas unit.
constexpr float ARRIVED = 0.01f;

}  // namespace

// A frame 1000 wide and a basket 200 wide give 400. A missing frame, or a basket wider than it,
// gives 0 and pins the basket to the centre.
float ClickableZone::limit() const {
    zv::RectTransform* basket = character.get();
    if (!basket) return 0.f;
    auto* frame = dynamic_cast<zv::RectTransform*>(basket->parent());
    float half = frame ? frame->rect().width * 0.5f : 0.f;
    return std::max(0.f, half - basket->rect().width * 0.5f);
}

bool ClickableZone::PointerLocal(zv::Vector2 screen, float& x) const {
    zv::RectTransform* basket = character.get();
    auto* frame = basket ? dynamic_cast<zv::RectTransform*>(basket->parent()) : nullptr;
    zv::Vector2 local;
    if (!frame || !zv::RectTransformUtility::ScreenPointToLocalPointInRectangle(frame, screen,
                                                                                nullptr, local))
        return false;
    x = local.x;
    return true;
}

void ClickableZone::Follow(zv::Vector2 screen) {
    float x = 0.f;
    // If the pointer can't be converted, the previous target stands. The stored x is not clamped
    // here; Update does that.
    if (PointerLocal(screen, x)) _targetX = x;
}

void ClickableZone::OnPointerDown(zv::PointerEventData& eventData) {
    _dragging = true;
    _autoMove = false;
    Follow(eventData.position);
}

void ClickableZone::OnBeginDrag(zv::PointerEventData& eventData) {
    Follow(eventData.position);
}

void ClickableZone::OnDrag(zv::PointerEventData& eventData) {
    Follow(eventData.position);
}

void ClickableZone::OnPointerUp(zv::PointerEventData& eventData) {
    // The basket still goes where the finger was lifted: a tap sends it there.
    Follow(eventData.position);
    _dragging = false;
    _autoMove = true;
}

void ClickableZone::Nudge(float dx) {
    zv::RectTransform* basket = character.get();
    if (!basket) return;
    // Presses during a key or tap trip add up from its target: two from 0 aim at 440, cut to the
    // limit. Otherwise the step starts from where the basket is.
    float from = _autoMove ? _targetX : basket->localPosition().x;
    _targetX = std::clamp(from + dx, -limit(), limit());
    _autoMove = true;
}

void ClickableZone::Update() {
    // Keys are read before the early return below, because a press is what starts a trip from
    // rest.
    if (zv::Input::GetKeyDown(KEY_LEFT)) Nudge(-key_step);
    if (zv::Input::GetKeyDown(KEY_RIGHT)) Nudge(key_step);
    zv::RectTransform* basket = character.get();
    if (!basket || (!_dragging && !_autoMove)) return;

    float bound = limit();
    float target = std::clamp(_targetX, -bound, bound);
    zv::Vector3 p = basket->localPosition();
    float step = FruitCatchSettingsLoader::Current().character_speed * CANVAS_UNITS_PER_WORLD_UNIT *
                 zv::Time::deltaTime;
    // Clamping the difference caps the speed and prevents overshoot. At speed 5 and a 0.02 s
    // frame, step is 10 canvas units.
    p.x += std::clamp(target - p.x, -step, step);
    basket->set_localPosition(p);
    // A finger still down keeps the basket following it; a tap's or a key's trip ends here.
    if (!_dragging && std::fabs(target - p.x) <= ARRIVED * CANVAS_UNITS_PER_WORLD_UNIT)
        _autoMove = false;
}

}  // namespace zorvani
