/*
 * Moves a picture to its stack place while shrinking it, then destroys it. Start picks the target
 * and a random speed, and each Update covers a share of what remains, so the steps depend on the
 * distance left.
 */
#include "shapes_game/image_animation.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "shapes_game/formas_manager.h"

namespace zorvani {

void ImageAnimation::Awake() {
    _rt = dynamic_cast<zv::RectTransform*>(transform());
}

void ImageAnimation::MoveAnimationTo() {
    FormasManager* manager = FormasManager::Instance.get();
    zv::GameObject* layer = manager ? manager->AnimationParent.get() : nullptr;
    if (!layer || !_rt) {
        zv::Log("Flying picture without its layer: " + name());
        return;
    }
    transform()->SetParent(layer->transform(), true);
    // Successive pictures end at y -250, -215, -180 and so on, as each one moves the shared place
    // up by 35.
    _target = {TARGET_X, FormasManager::PositionYAnimation};
    FormasManager::PositionYAnimation += STACK_STEP;
    _speed = zv::Random::Range(MIN_SPEED, MAX_SPEED);
    _flying = true;
    _firstFrame = true;
}

void ImageAnimation::Update() {
    zv::RectTransform* rt = _rt.get();
    if (!_flying || !rt) return;
    float dt = zv::Time::deltaTime;
    // The first frame uses the drawn speed unchanged; after that it grows by 0.02 per frame,
    // whatever the frame's length.
    if (!_firstFrame) _speed += SPEED_GROWTH;
    _firstFrame = false;
    zv::Vector2 pos = rt->anchoredPosition();
    // Not clamped: a long frame may overshoot, and the next one comes back.
    pos += (_target - pos) * (dt * _speed);
    Shrink(dt);
    // Moving by a share of the gap may never land exactly on the target, so within 0.1 counts as
    // arrived.
    if ((_target - pos).magnitude() <= ARRIVED) {
        rt->set_anchoredPosition(_target);
        _flying = false;
        zv::Destroy(gameObject());
        return;
    }
    rt->set_anchoredPosition(pos);
}

void ImageAnimation::Shrink(float dt) {
    zv::RectTransform* rt = _rt.get();
    zv::Vector2 size = rt->sizeDelta();
    // Clamped, so a long frame shrinks the size to zero at most and never below it. A frame of
    // 0.02 seconds takes off 1 percent.
    size += (zv::Vector2{} - size) * zv::Mathf::Clamp01(dt * SHRINK_RATE);
    if (size.magnitude() <= ARRIVED) size = {};
    rt->set_sizeDelta(size);
}

}  // namespace zorvani
