/*
 * Animates the worm and runs its meal as a coroutine that owns the global time scale while it
 * lasts. Meal eases the time scale down to 0, plays one sequence that visits the filled slots and
 * returns home, empties the basket, then eases the time scale back to 1. Because scaled time
 * stands still in between, the ramps use unscaled deltas and the tweens are set to ignore the time
 * scale. The running routine's handle doubles as the eating flag, which blocks a second meal and
 * speeds up the wiggle.
 */
#include "fruit_catch/worm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fruit_catch/fruit_basket.h"
#include "platform/anim/tween.h"
#include "platform/core/time.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

namespace zorvani {

void Worm::Start() {
    _home = transform()->localPosition();
}

void Worm::Update() {
    auto t = static_cast<float>(zv::Time::unscaledTime);
    zv::Material::SetGlobalFloat(UNSCALED_TIME_PROPERTY, t);
    // The wiggle runs on real time, so the worm is the one thing alive while the game is frozen.
    zv::Transform* wiggler = body.get();
    if (!wiggler) return;
    float speed = eating() ? 9.f : 3.f;
    wiggler->set_localEulerAngles({0.f, 0.f, std::sin(t * speed) * 7.f});
    // Swings between 0.96 and 1.04 at twice the wiggle rate; height takes the opposite share, so
    // 1.04 wide goes with 0.96 high.
    float squash = 1.f + std::sin(t * speed * 2.f) * 0.04f;
    wiggler->set_localScale({squash, 2.f - squash, 1.f});
}

void Worm::OnDestroy() {
    // Leaving mid-meal must not leave the app frozen.
    zv::Time::timeScale = 1.f;
}

void Worm::eat_all_fruit_in_basket() {
    FruitBasket* basket = fruit_basket.get();
    if (!basket || eating() || basket->get_active_slots().empty()) return;
    _meal = StartRoutine(Meal());
}

zv::Routine Worm::Meal() {
    while (zv::Time::timeScale > 0.f) {
        // Loses 1 per real second, so a stop from full speed takes about a second. The scaled
        // delta would shrink along with the time scale, and the clamp gives the loop an exact 0 to
        // end on.
        zv::Time::timeScale = std::max(0.f, zv::Time::timeScale - zv::Time::unscaledDeltaTime);
        co_await zv::NextFrame();
    }

    FruitBasket* basket = fruit_basket.get();
    // Asked for again after the slowdown, since the catch may have changed since the meal was
    // requested.
    std::vector<zv::Image*> slots = basket ? basket->get_active_slots() : std::vector<zv::Image*>{};
    zv::Ref<FruitBasket> basketRef = basket;
    zv::Sequence meal = zv::Sequence::Create(this).SetUpdate(true);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        // Slot 2 starts at 2.28 s and is reached at 3.28 s, which leaves 0.14 s before the next
        // move at 3.42 s.
        const float at = SLOT_SECONDS * static_cast<float>(k);
        zv::Transform* holder = slots[k]->transform()->parent();
        zv::Vector3 target = holder ? holder->localPosition() : slots[k]->transform()->position();
        meal.Insert(at, zv::DOLocalMove(transform(), target, MOVE_SECONDS)
                            .SetEase(zv::EaseType::InOutQuart)
                            .SetUpdate(true));
        meal.InsertCallback(at + MOVE_SECONDS, [this] {
            if (zv::Transform* bar = fruit_level_bar.get())
                zv::DOPunchScale(bar, bar->localScale() * (PUNCH_FACTOR - 1.f), BAR_PUNCH_SECONDS)
                    .SetUpdate(true);
            fruit_eaten.Raise();
        });
        // The fade runs from 0.57 s to 1.14 s into the slot's turn, so the counter drops just as
        // the next turn begins.
        meal.Insert(at + FADE_AT,
                    zv::DOFade(slots[k], 0.f, FADE_SECONDS).SetUpdate(true).OnComplete([basketRef] {
                        if (basketRef) basketRef->remove_one_fruit_from_catched_counter();
                    }));
        meal.Insert(at + MOVE_SECONDS,
                    zv::DOPunchScale(transform(), transform()->localScale() * (PUNCH_FACTOR - 1.f),
                                     WORM_PUNCH_SECONDS)
                        .SetUpdate(true));
    }
    // Starts where one more slot would have: after three slots, at 3.42 s.
    meal.Insert(SLOT_SECONDS * static_cast<float>(slots.size()),
                zv::DOLocalMove(transform(), _home, MOVE_SECONDS)
                    .SetEase(zv::EaseType::InOutQuart)
                    .SetUpdate(true));
    co_await meal;

    // Waits for the whole sequence, as the fades above still work on the slot pictures; the
    // reference is tested because the basket may be gone by now.
    if (FruitBasket* b = basketRef.get()) b->empty_slots();

    while (zv::Time::timeScale < 1.f) {
        zv::Time::timeScale = std::min(1.f, zv::Time::timeScale + zv::Time::unscaledDeltaTime);
        co_await zv::NextFrame();
    }
}

}  // namespace zorvani
