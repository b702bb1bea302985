// A decorative picture that flies, shrinking, to the next place of a stack beside the shapes
// picture and vanishes there. Leaves out when it starts: its object is enabled by the scene.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {
class RectTransform;
}

namespace zorvani {

class ImageAnimation : public zv::Behaviour {
  public:
    static constexpr float TARGET_X = -140.f;
    static constexpr float STACK_STEP = 35.f;
    static constexpr float MIN_SPEED = 2.f;
    static constexpr float MAX_SPEED = 5.f;
    static constexpr float SPEED_GROWTH = 0.02f;
    static constexpr float ARRIVED = 0.1f;
    static constexpr float SHRINK_RATE = 0.5f;

    // Moves under the manager's animation layer and takes the next stack place; the flight
    // runs frame by frame from then on.
    void MoveAnimationTo();

    bool flying() const { return _flying; }
    zv::Vector2 target() const { return _target; }
    float speed() const { return _speed; }

  protected:
    void Awake() override;
    void Start() override { MoveAnimationTo(); }
    void Update() override;

  private:
    void Shrink(float dt);

    zv::Ref<zv::RectTransform> _rt;
    zv::Vector2 _target;
    float _speed = 0.f;
    bool _flying = false;
    bool _firstFrame = true;
};

}  // namespace zorvani
