/*
 * Drops an object down the canvas, then shrinks the distance to its catcher while fading it out.
 * spawn records the starting height and sets is_falling, Update works out the position from the
 * total time fallen, and despawn ends the fall and hands the object over to tweens. An object that
 * reaches FruitDestroyer with the fruit tag is destroyed without any of that.
 */
#include "fruit_catch/catchable.h"

#include <cmath>

#include "platform/anim/tween.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace zorvani {
namespace {

constexpr float POP_SECONDS = 0.37f;
constexpr float TILT_DEGREES = 45.f;

}  // namespace

float FallDistance(double seconds, float speed) {
    if (seconds <= 0.0) return 0.f;
    // After n whole steps the sum 1 + 2 + ... + n gives n(n + 1) / 2 gains. At speed 100 and 0.05
    // s that is 3 steps, 6 gains of 1/60, so 0.1 world units.
    double stepsDone = seconds / FALL_STEP_SECONDS;
    // A clock summed from 1/60 s frames lands a hair below a whole step.
    double steps = std::floor(stepsDone + 1e-6);
    // The tolerance above can round up past stepsDone, which would make this remainder slightly
    // negative.
    double within = std::max(0.0, stepsDone - steps);
    double gain = static_cast<double>(speed) / 100.0 * FALL_STEP_SECONDS;
    return static_cast<float>(gain * (steps * (steps + 1.0) / 2.0 + within * (steps + 1.0)));
}

void Catchable::spawn() {
    is_falling = true;
    fall_velocity = 0.f;
    _fallSeconds = 0.0;
    _startY = transform()->localPosition().y;
    // The scale at the time of the call is the pop's end size, so it must be read before it is
    // zeroed.
    zv::Vector3 scale = transform()->localScale();
    transform()->set_localScale(zv::Vector3::zero());
    zv::DOScale(transform(), scale, POP_SECONDS).SetEase(zv::EaseType::OutBounce);
}

void Catchable::Update() {
    if (!is_falling) return;
    const float speed = FruitCatchSettingsLoader::Current().fruit_fall_speed;
    _fallSeconds += zv::Time::deltaTime;
    fall_velocity = speed / 100.f * FALL_STEP_SECONDS *
                    std::floor(static_cast<float>(_fallSeconds / FALL_STEP_SECONDS) + 1e-4f);
    zv::Vector3 p = transform()->localPosition();
    // Computed from the start height rather than added per frame, so rounding doesn't pile up.
    // Other changes to y are overwritten during the fall.
    p.y = _startY - FallDistance(_fallSeconds, speed) * CANVAS_UNITS_PER_WORLD_UNIT;
    transform()->set_localPosition(p);
    if (zv::Transform* tumbler = _tumbler.get()) {
        zv::Vector3 e = tumbler->localEulerAngles();
        e.z += tumble_degrees_per_second * zv::Time::deltaTime;
        tumbler->set_localEulerAngles(e);
    }
}

void Catchable::despawn(zv::Transform* new_parent) {
    // Stops Update from fighting the tweens below, and makes FruitBasket ignore a second contact.
    is_falling = false;
    if (auto* body = GetComponent<zv::Rigidbody2D>()) body->set_simulated(false);
    // Without a new parent the object stays where it is, neither faded nor destroyed.
    if (!new_parent) return;
    bool leftOfParent = transform()->position().x < new_parent->position().x;
    transform()->SetParent(new_parent, true);
    // On real time: a caught worm stops the game clock, and what it brought must still vanish.
    zv::DOLocalMove(transform(), zv::Vector3::zero(), POP_SECONDS).SetUpdate(true);
    zv::DOLocalRotate(transform(), {0.f, 0.f, leftOfParent ? -TILT_DEGREES : TILT_DEGREES},
                      POP_SECONDS)
        .SetEase(zv::EaseType::OutBounce)
        .SetUpdate(true);
    zv::GameObject* self = gameObject();
    if (!_spriteRenderer) {
        zv::Destroy(self);
        return;
    }
    zv::DOFade(_spriteRenderer.get(), 0.f, POP_SECONDS)
        .SetEase(zv::EaseType::OutBounce)
        .SetUpdate(true)
        .OnComplete([self = zv::Ref<zv::GameObject>(self)] {
            // Something else may have destroyed the object during the fade, hence the checked
            // reference.
            if (self) zv::Destroy(self.get());
        });
}

void Catchable::set_sprite(std::shared_ptr<const zv::Sprite> sprite) {
    if (zv::Image* image = _spriteRenderer.get()) image->sprite = std::move(sprite);
}

void FruitDestroyer::OnTriggerEnter2D(zv::Collider2D* other) {
    if (other && other->CompareTag(FRUIT_TAG)) zv::Destroy(other->gameObject());
}

}  // namespace zorvani
