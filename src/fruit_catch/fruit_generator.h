// Drops the round's objects: a random spawn point and kind every interval, with the round's fruit
// forced in after too many wrong ones. Leaves out the falling itself (catchable.h) and catching.
#pragma once

#include <cstdint>
#include <vector>

#include "fruit_catch/fruit_catch_data.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"

namespace zorvani {

class Catchable;

class FruitGenerator : public zv::Behaviour {
  public:
    std::vector<zv::Ref<zv::Transform>> spawn_points;
    float spawn_interval = 1.f;
    // Entry i has type i; the worm is entry 6 when worms are to fall.
    std::vector<FruitData> fruit_data;
    zv::Ref<zv::Transform> fruits_parent;
    // Builds one falling object (with its Catchable) under the given parent.
    zv::Prefab fruit_template;
    zv::Event<> fruit_spawned;
    int32_t selected_fruit_index = 0;
    int32_t wrong_fruits_spawned_so_far = 0;

    void start_routine();
    void stop_routine();
    void set_selected_fruit(int32_t index) { selected_fruit_index = index; }
    zv::Transform* get_random_spawn_point() const;
    const FruitData* get_random_fruit_data();
    Catchable* generate_fruit_at(zv::Transform* point);

    bool spawning() const { return !_loop.isDone(); }

  private:
    zv::Routine SpawnLoop();

    zv::RoutineHandle _loop;
};

}  // namespace zorvani
