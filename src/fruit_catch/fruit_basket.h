// The basket: a trigger that catches falling objects, fills its fruit slots with the round's
// fruit and reports every catch. Leaves out moving it (basket_mover.h) and the worm's meal.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fruit_catch/fruit_catch_data.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/physics/physics2d.h"

namespace zv {
class Image;
class Sprite;
}  // namespace zv

namespace zorvani {

class FruitBasket : public zv::Behaviour, public zv::ITriggerHandler2D {
  public:
    int32_t fruits_catched_count = 0;
    int32_t selected_fruit_index = 0;
    // The fruit pictures inside the basket, in fill order; each sits in a holder of its own.
    std::vector<zv::Ref<zv::Image>> slots;
    std::vector<FruitData> fruits_data;
    // Where caught objects go to vanish (the basket itself when unset).
    zv::Ref<zv::Transform> catch_point;
    zv::Event<> basket_filled;
    zv::Event<float> basket_percentage_changed;
    zv::Event<> catched_right_fruit;
    zv::Event<> catched_wrong_fruit;
    zv::Event<> catched_worm;
    zv::Vector3 slot_default_scale = zv::Vector3::one();

    void set_selected_fruit(int32_t index) { selected_fruit_index = index; }
    void empty_slots();
    std::vector<zv::Image*> get_active_slots() const;
    void remove_one_fruit_from_catched_counter();
    void enable_slot_with_sprite(int32_t index, std::shared_ptr<const zv::Sprite> sprite);
    std::shared_ptr<const zv::Sprite> get_sprite_from_data(CATCHABLE_TYPE type) const;

    // The slot that the count-th right fruit shows in, for `slots` slots and `toCatch` fruit.
    static int32_t SlotIndexFor(int32_t count, int32_t slotCount, int32_t toCatch);

    void OnTriggerEnter2D(zv::Collider2D* other) override;

  protected:
    void Start() override;

  private:
    float Percentage() const;
};

}  // namespace zorvani
