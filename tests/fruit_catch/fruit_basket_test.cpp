/*
 * Checks what the basket does with the objects that fall into it. Catches are made by dropping an
 * object on the trigger and running a frame; the fixture records the basket's events in order,
 * along with the reported fill levels. The tests follow the count from the first right fruit to a
 * full basket, then cover wrong fruit, the worm, objects that are not falling, removal and
 * emptying.
 */
#include "fruit_catch/fruit_basket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fruit_catch_fixture.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

class FruitBasketTest : public FruitCatchTest {
  protected:
    FruitBasketTest() {
        BuildBasket();
        basket->basket_filled.Subscribe([this] { events.push_back("filled"); });
        basket->catched_right_fruit.Subscribe([this] { events.push_back("right"); });
        basket->catched_wrong_fruit.Subscribe([this] { events.push_back("wrong"); });
        basket->catched_worm.Subscribe([this] { events.push_back("worm"); });
        basket->basket_percentage_changed.Subscribe([this](float p) {
            events.push_back("percentage");
            percentages.push_back(p);
        });
        Step();
        // Whatever was raised while the basket started is dropped, so a test sees only the events
        // it causes itself.
        events.clear();
        percentages.clear();
    }

    int ShowingSlots() const { return static_cast<int>(basket->get_active_slots().size()); }

    std::vector<std::string> events;
    std::vector<float> percentages;
};

// The rows fit (count - 1) * slots / toCatch rounded down and kept within the slots. For 3 of 3 in
// 5 slots that is 10 / 3, so slot 3, and some slots are skipped. For 12 of 10 it would be 5, which
// is held at 4; with no slots the answer is 0.
TEST(FruitBasketSlotTest, TheCountThFruitShowsInItsShareOfTheSlots) {
    struct Case {
        int32_t count, slots, toCatch, slot;
    };
    const Case cases[] = {
        {1, 5, 10, 0},  {2, 5, 10, 0},  {3, 5, 10, 1}, {4, 5, 10, 1}, {9, 5, 10, 4},
        {10, 5, 10, 4}, {1, 5, 3, 0},   {2, 5, 3, 1},  {3, 5, 3, 3},  {7, 5, 7, 4},
        {1, 0, 10, 0},  {12, 5, 10, 4}, {0, 5, 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FruitBasket::SlotIndexFor(c.count, c.slots, c.toCatch), c.slot)
            << c.count << " of " << c.toCatch << " in " << c.slots;
}

TEST_F(FruitBasketTest, TenRightFruitFillTheFiveSlotsAndTheLastFillsTheBasket) {
    basket->set_selected_fruit(2);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        events.clear();
        Catch(2);
        EXPECT_EQ(basket->fruits_catched_count, i);
        // Two fruit share a slot, so the number showing rises on the odd catches: 1 for the first
        // and second, 2 for the third, 5 for the ninth and tenth.
        EXPECT_EQ(ShowingSlots(), (i + 1) / 2);
        ASSERT_FALSE(percentages.empty());
        EXPECT_FLOAT_EQ(percentages.back(), static_cast<float>(i) / 10.f);
    }
    // The list is cleared before each catch, so it holds the tenth one only. The order matters to
    // listeners: the full basket is announced before the catch and the new percentage.
    EXPECT_EQ(events, (std::vector<std::string>{"filled", "right", "percentage"}));
    StepSeconds(0.5f);
    for (zv::Image* slot : basket->get_active_slots()) {
        EXPECT_EQ(slot->sprite, SpriteFor(2));
        EXPECT_NEAR(slot->transform()->localScale().x, 1.f, 1e-4f);
    }
}

TEST_F(FruitBasketTest, AWrongFruitOrTheWormOnlyRaiseTheirEvent) {
    basket->set_selected_fruit(0);
    Catch(0);
    events.clear();
    Catch(4);
    EXPECT_EQ(events, std::vector<std::string>{"wrong"});
    events.clear();
    Catch(static_cast<int32_t>(CATCHABLE_TYPE::WORM));
    EXPECT_EQ(events, std::vector<std::string>{"worm"});
    EXPECT_EQ(basket->fruits_catched_count, 1);
    EXPECT_EQ(ShowingSlots(), 1);
}

TEST_F(FruitBasketTest, OnlyFallingFruitAreCaught) {
    basket->set_selected_fruit(0);
    Catchable* fruit = Drop(0, {100.f, 600.f});
    // The fruit is placed right on the trigger, so the overlap is there and only this flag keeps
    // it from being caught.
    fruit->is_falling = false;
    fruit->transform()->set_position({BASKET_AT.x, BASKET_AT.y, 0.f});
    Step(2);
    EXPECT_TRUE(events.empty());
}

TEST_F(FruitBasketTest, TheCounterNeverGoesBelowEmpty) {
    struct Case {
        int32_t toCatch;
        int32_t caught;
        std::vector<int32_t> afterEachRemoval;
    };
    // 10 in 5 slots takes 2 a slot; 3 in 5 slots has an integer step of 0 and takes 1;
    // 12 in 5 slots steps by 2 and stops at 0 rather than going below.
    const Case cases[] = {
        {10, 6, {4, 2, 0, 0}},
        {3, 2, {1, 0, 0}},
        {12, 3, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toCatch);
        SetTuning(c.toCatch);
        // The cases share one basket, so the count left by the last case must be cleared before
        // the next begins.
        basket->empty_slots();
        basket->set_selected_fruit(1);
        for (int i = 0; i < c.caught; ++i) Catch(1);
        ASSERT_EQ(basket->fruits_catched_count, c.caught);
        for (int32_t expected : c.afterEachRemoval) {
            basket->remove_one_fruit_from_catched_counter();
            EXPECT_EQ(basket->fruits_catched_count, expected);
            EXPECT_GE(percentages.back(), 0.f);
        }
    }
}

TEST_F(FruitBasketTest, EmptyingHidesEverySlotAndReportsAnEmptyBasket) {
    basket->set_selected_fruit(0);
    for (int i = 0; i < 5; ++i) Catch(0);
    // Five catches out of ten have filled three slots by now, so there is something to hide.
    basket->empty_slots();
    EXPECT_EQ(basket->fruits_catched_count, 0);
    EXPECT_EQ(ShowingSlots(), 0);
    EXPECT_FLOAT_EQ(percentages.back(), 0.f);
}

}  // namespace
}  // namespace zorvani::testing
