/*
 * Sorts each falling object that touches the basket into worm, wrong fruit or right fruit, and
 * raises the matching event. A right fruit also raises the count, which picks the slot picture to
 * show and the fraction reported to listeners. empty_slots resets count and pictures, and Start
 * calls it once the slots' normal scale is known.
 */
#include "fruit_catch/fruit_basket.h"

#include <algorithm>

#include "fruit_catch/catchable.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace zorvani {
namespace {

constexpr float POP_SECONDS = 0.37f;
constexpr float EMPTY_SECONDS = 0.58f;

int32_t ToCatch() {
    return FruitCatchSettingsLoader::Current().number_of_fruits_to_catch;
}

}  // namespace

// With 5 slots and 10 fruit, the first two go to slot 0, the third to slot 1 and the tenth to 45 /
// 10 = slot 4. The product is 64-bit so that it can't overflow, and the clamp keeps counts beyond
// toCatch on the last slot.
int32_t FruitBasket::SlotIndexFor(int32_t count, int32_t slotCount, int32_t toCatch) {
    if (slotCount <= 0 || toCatch <= 0 || count <= 0) return 0;
    int64_t index = static_cast<int64_t>(slotCount) * (count - 1) / toCatch;
    return static_cast<int32_t>(std::clamp<int64_t>(index, 0, slotCount - 1));
}

void FruitBasket::Start() {
    // Must come before empty_slots, which tweens the scales to zero. The first slot's scale serves
    // for all of them.
    if (!slots.empty() && slots.front())
        slot_default_scale = slots.front()->transform()->localScale();
    empty_slots();
}

// A fraction, not a number out of 100: 3 of 10 gives 0.3.
float FruitBasket::Percentage() const {
    int32_t toCatch = ToCatch();
    return toCatch > 0 ? static_cast<float>(fruits_catched_count) / static_cast<float>(toCatch)
                       : 0.f;
}

void FruitBasket::OnTriggerEnter2D(zv::Collider2D* other) {
    if (!other || !other->CompareTag(FRUIT_TAG)) return;
    auto* catchable = other->GetComponent<Catchable>();
    // despawn clears is_falling, so one object is counted at most once.
    if (!catchable || !catchable->is_falling) return;
    catchable->despawn(catch_point ? catch_point.get() : transform());

    if (catchable->type == CATCHABLE_TYPE::WORM) {
        catched_worm.Raise();
        return;
    }
    // selected_fruit_index holds the numeric value of a CATCHABLE_TYPE, not a position in
    // fruits_data.
    if (static_cast<int32_t>(catchable->type) != selected_fruit_index) {
        catched_wrong_fruit.Raise();
        return;
    }
    const int32_t toCatch = ToCatch();
    fruits_catched_count = std::clamp(fruits_catched_count + 1, 0, toCatch);
    int32_t slot = SlotIndexFor(fruits_catched_count, static_cast<int32_t>(slots.size()), toCatch);
    enable_slot_with_sprite(slot, get_sprite_from_data(catchable->type));
    // Raised with the count already updated but before the other two events. If a listener empties
    // the basket here, the percentage below is read afterwards and reports 0.
    if (fruits_catched_count == toCatch) basket_filled.Raise();
    catched_right_fruit.Raise();
    basket_percentage_changed.Raise(Percentage());
}

void FruitBasket::enable_slot_with_sprite(int32_t index, std::shared_ptr<const zv::Sprite> sprite) {
    if (index < 0 || index >= static_cast<int32_t>(slots.size())) return;
    zv::Image* image = slots[static_cast<std::size_t>(index)].get();
    if (!image) return;
    image->gameObject()->SetActive(true);
    image->sprite = std::move(sprite);
    image->color = zv::Color::white();
    zv::Transform* t = image->transform();
    // Several fruit can share a slot, and a shrink from empty_slots may still be running; either
    // tween would fight the new pop.
    zv::KillTweensOf(t);
    t->set_localScale(zv::Vector3::zero());
    zv::DOScale(t, slot_default_scale, POP_SECONDS).SetEase(zv::EaseType::OutBounce);
}

std::shared_ptr<const zv::Sprite> FruitBasket::get_sprite_from_data(CATCHABLE_TYPE type) const {
    for (const FruitData& data : fruits_data)
        if (data.type == type) return data.sprite;
    zv::Log("Fruit catch: no sprite for kind " + std::to_string(static_cast<int32_t>(type)));
    return nullptr;
}

void FruitBasket::empty_slots() {
    fruits_catched_count = 0;
    for (const zv::Ref<zv::Image>& slot : slots) {
        zv::Image* image = slot.get();
        if (!image) continue;
        image->gameObject()->SetActive(false);
        image->color = zv::Color::white();
        // A pop still growing would otherwise bring the picture back to full size.
        zv::KillTweensOf(image->transform());
        zv::DOScale(image->transform(), zv::Vector3::zero(), EMPTY_SECONDS)
            .SetEase(zv::EaseType::InBounce);
    }
    basket_percentage_changed.Raise(0.f);
}

// Keeps the fill order, so the last entry is the highest active slot. The pointers are not owned.
std::vector<zv::Image*> FruitBasket::get_active_slots() const {
    std::vector<zv::Image*> active;
    for (const zv::Ref<zv::Image>& slot : slots)
        if (zv::Image* image = slot.get(); image && image->gameObject()->activeSelf())
            active.push_back(image);
    return active;
}

// Takes off one slot's worth of fruit: with 10 to catch and 5 slots, a count of 7 becomes 5. It
// changes no slot picture; that is left to the caller.
void FruitBasket::remove_one_fruit_from_catched_counter() {
    const int32_t toCatch = ToCatch();
    int32_t step = slots.empty() ? toCatch : toCatch / static_cast<int32_t>(slots.size());
    // With more slots than fruit to catch the integer step is 0: take at least one.
    fruits_catched_count = std::max(0, fruits_catched_count - std::max(1, step));
    basket_percentage_changed.Raise(Percentage());
}

}  // namespace zorvani
