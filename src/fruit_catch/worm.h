// The worm that slows the game to a standstill when it lands in the basket, crawls from slot to
// slot eating the catch on real time, and lets the game run again. Leaves out how it got there.
#pragma once

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace zorvani {

class FruitBasket;

inline constexpr const char* UNSCALED_TIME_PROPERTY = "_UnscaledTime";

class Worm : public zv::Behaviour {
  public:
    static constexpr float SLOT_SECONDS = 1.14f;
    static constexpr float MOVE_SECONDS = 1.f;
    static constexpr float FADE_AT = 0.57f;
    static constexpr float FADE_SECONDS = 0.57f;
    static constexpr float WORM_PUNCH_SECONDS = 0.57f;
    static constexpr float BAR_PUNCH_SECONDS = 1.f;
    static constexpr float PUNCH_FACTOR = 1.25f;

    zv::Ref<FruitBasket> fruit_basket;
    zv::Event<> fruit_eaten;
    zv::Ref<zv::Transform> fruit_level_bar;
    // The picture that wiggles (the worm itself when unset).
    zv::Ref<zv::Transform> body;

    void eat_all_fruit_in_basket();
    bool eating() const { return !_meal.isDone(); }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    zv::Routine Meal();

    zv::RoutineHandle _meal;
    zv::Vector3 _home;
};

}  // namespace zorvani
