/*
 * Checks the worm's meal from the slowing of the game clock to its return to normal speed. The
 * worm visits each filled slot, eats, goes home and empties the basket, all on real time. The
 * fixture records bites and basket levels; Fill prepares the basket, and SlowDown steps until the
 * clock has stopped, after which the tests measure with unscaled time.
 */
#include "fruit_catch/worm.h"

#include <gtest/gtest.h>

#include <vector>

#include "fruit_catch_fixture.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

class WormTest : public FruitCatchTest {
  protected:
    WormTest() {
        BuildBasket();
        worm->fruit_eaten.Subscribe([this] { ++eaten; });
        basket->basket_percentage_changed.Subscribe([this](float p) { percentages.push_back(p); });
        Step();
    }
    void Fill(int count, int32_t kind = 0) {
        basket->set_selected_fruit(kind);
        for (int i = 0; i < count; ++i) Catch(kind);
        StepSeconds(0.5f);
        // Waits half a second after the catches and then drops the levels recorded so far, so the
        // list holds only the changes made by the meal.
        percentages.clear();
    }
    Vector3 WormAt() const { return worm->transform()->localPosition(); }
    Vector3 HolderAt(int k) const {
        return basket->slots[static_cast<std::size_t>(k)]->transform()->parent()->localPosition();
    }
    // Steps until the game clock has stopped; returns the real seconds that took.
    float SlowDown() {
        float seconds = 0.f;
        // The limit of 3 s keeps a clock that never stops from hanging the test.
        while (zv::Time::timeScale > 0.f && seconds < 3.f) {
            Step();
            seconds += 1.f / 60.f;
        }
        return seconds;
    }

    int eaten = 0;
    std::vector<float> percentages;
};

TEST_F(WormTest, AnEmptyBasketLeavesTheGameRunning) {
    // With nothing to eat the meal must not begin at all, because a slowed clock would interrupt
    // the game for no reason.
    worm->eat_all_fruit_in_basket();
    StepSeconds(2.f);
    EXPECT_EQ(zv::Time::timeScale, 1.f);
    EXPECT_FALSE(worm->eating());
    EXPECT_EQ(eaten, 0);
}

TEST_F(WormTest, EatsSlotBySlotOnRealTimeWhileTheGameIsStopped) {
    SetTuning(10);
    Fill(6);  // three slots showing
    const Vector3 home = WormAt();
    std::vector<double> eatenAt, removedAt;
    double emptiedAt = -1.0;
    worm->fruit_eaten.Subscribe([&] { eatenAt.push_back(zv::Time::unscaledTime); });
    // The level reaches 0 twice: when the third slot is cleared, while a slot still counts as
    // active, and again when the basket is emptied. The check on active slots tells these two
    // apart.
    basket->basket_percentage_changed.Subscribe([&](float) {
        if (basket->get_active_slots().empty())
            emptiedAt = zv::Time::unscaledTime;
        else
            removedAt.push_back(zv::Time::unscaledTime);
    });
    worm->eat_all_fruit_in_basket();
    EXPECT_NEAR(SlowDown(), 1.f, 0.05f) << "the game clock stops in about a second";
    const double start = zv::Time::unscaledTime;

    // Halfway to slot 0 after half a second, then at each holder as it arrives.
    StepSeconds(0.55f);
    EXPECT_LT(WormAt().x, home.x - 1.f);
    EXPECT_GT(WormAt().x, HolderAt(0).x + 1.f);
    // The checks fall at 1.06, 2.20 and 3.34 s, each between a bite (1.00, 2.14, 3.28) and the
    // removal that follows it (1.14, 2.28, 3.42), while the worm is at the holder.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        while (zv::Time::unscaledTime - start < 1.14 * k + 1.06) Step();
        EXPECT_NEAR(WormAt().x, HolderAt(k).x, 0.5f);
    }
    while (worm->eating() && zv::Time::unscaledTime - start < 8.0) Step();

    ASSERT_EQ(eatenAt.size(), 3u);
    ASSERT_EQ(removedAt.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(eatenAt[k] - start, 1.14 * static_cast<double>(k) + 1.0, 0.05);
        EXPECT_NEAR(removedAt[k] - start, 1.14 * static_cast<double>(k) + 1.14, 0.05);
    }
    // The last removal is at 3.42 s, and the basket is emptied one second later.
    EXPECT_NEAR(emptiedAt - start, 4.42, 0.05);
    // Six of ten is a level of 0.6, and each of the three slots takes away 0.2. The final 0 comes
    // from emptying the basket.
    EXPECT_EQ(percentages, (std::vector<float>{0.4f, 0.2f, 0.f, 0.f}));
    EXPECT_NEAR(WormAt().x, home.x, 0.01f);
    EXPECT_EQ(basket->fruits_catched_count, 0);
    EXPECT_NEAR(zv::Time::unscaledTime - emptiedAt, 1.0, 0.05) << "then it speeds up again";
    EXPECT_EQ(zv::Time::timeScale, 1.f);
}

TEST_F(WormTest, NoGameTimePassesWhileTheWormEats) {
    Fill(2);
    worm->eat_all_fruit_in_basket();
    SlowDown();
    // Taken only after the clock has stopped, so the comparison can be exact even though two real
    // seconds go by.
    const double gameTime = zv::Time::time;
    StepSeconds(2.f);
    EXPECT_EQ(zv::Time::time, gameTime);
    EXPECT_TRUE(worm->eating());
}

TEST_F(WormTest, KeepsTheRealClockForItsShadingWhileTheGameIsStopped) {
    Fill(2);
    worm->eat_all_fruit_in_basket();
    SlowDown();
    // Anything that animates from game time would freeze here, so this global value has to advance
    // by the half second of real time.
    float before = zv::Material::GetGlobalFloat(UNSCALED_TIME_PROPERTY);
    StepSeconds(0.5f);
    EXPECT_NEAR(zv::Material::GetGlobalFloat(UNSCALED_TIME_PROPERTY) - before, 0.5f, 0.02f);
}

TEST_F(WormTest, LeavingDuringTheMealLeavesTheAppRunning) {
    Fill(4);
    worm->eat_all_fruit_in_basket();
    SlowDown();
    ASSERT_EQ(zv::Time::timeScale, 0.f);
    // Destroys the worm in the middle of its meal, when it can no longer speed the clock up in the
    // usual way, so its destruction must restore the scale.
    zv::Destroy(worm->gameObject());
    Step();
    EXPECT_EQ(zv::Time::timeScale, 1.f);
}

}  // namespace
}  // namespace zorvani::testing
