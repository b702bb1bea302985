/*
 * Spawns falling objects in a loop and keeps the round winnable by swapping in the selected fruit
 * when too many wrong ones were drawn. Each turn picks a point, then a kind, then builds the
 * object under fruits_parent. Stopping the loop also clears that parent.
 */
#include "fruit_catch/fruit_generator.h"

#include "fruit_catch/catchable.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace zorvani {

void FruitGenerator::start_routine() {
    // A second call while the loop runs does nothing, so the rate cannot double.
    if (spawning()) return;
    _loop = StartRoutine(SpawnLoop());
}

void FruitGenerator::stop_routine() {
    StopRoutine(_loop);
    _loop = {};
    zv::Transform* parent = fruits_parent.get();
    if (!parent) return;
    // Counts down so that an index stays valid even if a child leaves the parent at once.
    for (std::size_t i = static_cast<std::size_t>(parent->childCount()); i > 0; --i)
        zv::Destroy(parent->GetChild(static_cast<int>(i - 1))->gameObject());
}

zv::Routine FruitGenerator::SpawnLoop() {
    for (;;) {
        // The wait comes first, so nothing falls until one interval after the start.
        co_await zv::Seconds(spawn_interval);
        zv::Transform* point = get_random_spawn_point();
        if (!point) {
            zv::Log("Fruit catch: no spawn point, nothing falls");
            co_return;
        }
        if (generate_fruit_at(point)) fruit_spawned.Raise();
    }
}

zv::Transform* FruitGenerator::get_random_spawn_point() const {
    if (spawn_points.empty()) return nullptr;
    return spawn_points[static_cast<std::size_t>(
                            zv::Random::Range(0, static_cast<int>(spawn_points.size())))]
        .get();
}

const FruitData* FruitGenerator::get_random_fruit_data() {
    if (fruit_data.empty()) return nullptr;
    auto index = static_cast<int32_t>(zv::Random::Range(0, static_cast<int>(fruit_data.size())));
    if (index != selected_fruit_index) ++wrong_fruits_spawned_so_far;
    // With a limit of 3 and fruit 1 selected, draws of 0, 4 and 2 count to 3, so the third falls
    // as 1 and the count returns to 0. Drawing 1 by chance leaves the count as it is.
    if (wrong_fruits_spawned_so_far >=
        FruitCatchSettingsLoader::Current().max_random_fruits_before_correct_one) {
        index = selected_fruit_index;
        wrong_fruits_spawned_so_far = 0;
    }
    // A random draw comes from the list's size, but the selected index is set from outside and may
    // have no entry.
    if (index < 0 || index >= static_cast<int32_t>(fruit_data.size())) {
        zv::Log("Fruit catch: no fruit data for index " + std::to_string(index));
        return nullptr;
    }
    return &fruit_data[static_cast<std::size_t>(index)];
}

Catchable* FruitGenerator::generate_fruit_at(zv::Transform* point) {
    if (!point || !fruit_template || !fruits_parent) return nullptr;
    const FruitData* data = get_random_fruit_data();
    if (!data) return nullptr;
    zv::GameObject* go = zv::Instantiate(fruit_template, fruits_parent.get());
    auto* catchable = go ? go->GetComponent<Catchable>() : nullptr;
    if (!catchable) {
        zv::Log("Fruit catch: the falling template has no Catchable");
        // The object is already under the parent, so it is removed rather than left without a
        // kind.
        if (go) zv::Destroy(go);
        return nullptr;
    }
    go->transform()->set_position(point->position());
    go->transform()->set_localRotation(zv::Quaternion::identity());
    catchable->type = data->type;
    // Named by kind, so a tree dump tells what is falling.
    go->set_name(KindName(data->type));
    catchable->set_sprite(data->sprite);
    catchable->spawn();
    return catchable;
}

}  // namespace zorvani
