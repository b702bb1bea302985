/*
 * Keeps a row of fruit icons coloured up to the current index and tells listeners of
 * selected_fruit which fruit is in play. initialize comes first: it reads the stored index and
 * steps back by one, so the next select_next_fruit lands on that same fruit. Each later step
 * clears the icon scales, advances with wrap-around, stores the index, raises the event and
 * recolours the row.
 */
#include "fruit_catch/slots_controller.h"

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/services/settings.h"
#include "platform/ui/image.h"

namespace zorvani {

void Slot::enable() {
    if (zv::Image* image = image_component.get()) image->sprite = fruit_sprite;
}

void Slot::disable() {
    if (zv::Image* image = image_component.get()) image->sprite = gray_fruit_sprite;
}

void SlotsController::initialize() {
    const auto count = static_cast<int32_t>(slots.size());
    int32_t stored = zv::PlayerPrefs::GetInt(PROGRESS_INDEX, 0);
    // A value from another version or a damaged store must still start a round.
    if (stored < 0 || stored >= count) {
        zv::Log("Fruit catch: stored fruit index " + std::to_string(stored) +
                " is not a slot, starting at fruit 0");
        stored = 0;
    }
    // With 2 stored, the current index becomes 1 and slots 0 and 1 light up; the next step then
    // selects 2.
    current_fruit_index = stored - 1;
    selected_fruit.Raise(stored);
    for (int32_t i = 0; i < stored; ++i)
        if (Slot* slot = slots[static_cast<std::size_t>(i)].get()) slot->enable();
}

void SlotsController::select_next_fruit() {
    reset_slot_scales();
    if (slots.empty()) return;
    select_fruit((current_fruit_index + 1) % static_cast<int32_t>(slots.size()));
}

void SlotsController::select_fruit(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(slots.size())) return;
    current_fruit_index = index;
    zv::PlayerPrefs::SetInt(PROGRESS_INDEX, current_fruit_index);
    zv::PlayerPrefs::Save();
    selected_fruit.Raise(current_fruit_index);
    show_unlocked_fruits(current_fruit_index);
}

void SlotsController::show_unlocked_fruits(int32_t count) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot* slot = slots[i].get();
        if (!slot) continue;
        // Inclusive, so the slot being selected lights up too. After a wrap to 0, just slot 0
        // stays coloured.
        if (static_cast<int32_t>(i) <= count)
            slot->enable();
        else
            slot->disable();
    }
    if (count >= 0 && count < static_cast<int32_t>(slots.size()))
        animate_slot(slots[static_cast<std::size_t>(count)].get(), scale_animation_time);
}

void SlotsController::animate_slot(Slot* slot, float time) {
    if (!slot) return;
    zv::Transform* t = slot->transform();
    // The target builds on the present scale, so without a reset in between, repeats would grow
    // from 1.5 to 2.25.
    zv::DOScale(t, t->localScale() * scale_animation_factor, time).SetEase(zv::EaseType::OutBounce);
}

void SlotsController::reset_slot_scales() {
    for (const zv::Ref<Slot>& slot : slots)
        if (Slot* s = slot.get()) {
            // A tween still running would overwrite the scale set on the next line, so it has to
            // end first.
            zv::KillTweensOf(s->transform());
            s->transform()->set_localScale(zv::Vector3::one());
        }
}

}  // namespace zorvani
