// A falling object of the fruit-catch game (a fruit or the worm) and the trigger below the screen
// that clears what was missed. Leaves out choosing what falls (fruit_generator.h) and catching.
#pragma once

#include <memory>

#include "fruit_catch/fruit_catch_data.h"
#include "platform/core/gameobject.h"
#include "platform/physics/physics2d.h"

namespace zv {
class Image;
}

namespace zorvani {

inline constexpr const char* FRUIT_TAG = "Fruit";
// A sprite world unit in canvas units: falling distances are tuned in world units.
inline constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100.f;
// The fall is counted in steps of this length, so it reads the same at any frame rate.
inline constexpr float FALL_STEP_SECONDS = 1.f / 60.f;

// World units fallen after `seconds` of game time: each step adds `speed` / 100 world units of
// speed per second, then moves by the speed; between steps the position is interpolated.
float FallDistance(double seconds, float speed);

class Catchable : public zv::Behaviour {
  public:
    CATCHABLE_TYPE type = CATCHABLE_TYPE::BANANA;
    zv::Ref<zv::Image> _spriteRenderer;
    // The picture that tumbles while the object falls (the sprite's object by default).
    zv::Ref<zv::Transform> _tumbler;
    float tumble_degrees_per_second = 60.f;
    bool is_falling = false;
    float fall_velocity = 0.f;  // world units per fall step

    void spawn();
    void despawn(zv::Transform* new_parent);
    void set_sprite(std::shared_ptr<const zv::Sprite> sprite);

    bool Idle() const override { return !is_falling; }

  protected:
    void Update() override;

  private:
    double _fallSeconds = 0.0;
    float _startY = 0.f;
};

// Destroys every falling object that reaches it.
class FruitDestroyer : public zv::Behaviour, public zv::ITriggerHandler2D {
  public:
    void OnTriggerEnter2D(zv::Collider2D* other) override;
};

}  // namespace zorvani
