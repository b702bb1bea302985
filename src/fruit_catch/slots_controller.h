// The row of progress icons, one per fruit kind: coloured once unlocked, grey before, and the
// unlock cycle that picks each round's fruit and keeps it across launches. Leaves out the round.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zv {
class Image;
class Sprite;
}  // namespace zv

namespace zorvani {

inline constexpr const char* PROGRESS_INDEX = "fruit_catch_game_unlocked_fruit_index";

class Slot : public zv::Behaviour {
  public:
    std::shared_ptr<const zv::Sprite> fruit_sprite;
    std::shared_ptr<const zv::Sprite> gray_fruit_sprite;
    zv::Ref<zv::Image> image_component;

    void enable();
    void disable();
};

class SlotsController : public zv::Behaviour {
  public:
    std::vector<zv::Ref<Slot>> slots;
    float scale_animation_time = 0.57f;
    float scale_animation_factor = 1.5f;
    zv::Event<int32_t> selected_fruit;
    int32_t current_fruit_index = -1;

    void initialize();
    void select_next_fruit();
    void select_fruit(int32_t index);
    void show_unlocked_fruits(int32_t count);
    void animate_slot(Slot* slot, float time);
    void reset_slot_scales();
};

}  // namespace zorvani
