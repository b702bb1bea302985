/*
 * Checks moving the basket from a zone that covers the whole canvas, by drag, tap or arrow key.
 * The zone gets the input and moves a separate character rect at a fixed speed towards the target,
 * within the limits of the screen.
 */
#include "fruit_catch/clickable_zone.h"

#include <gtest/gtest.h>

#include "fruit_catch_fixture.h"
#include "platform/core/input.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

class ClickableZoneTest : public FruitCatchTest {
  protected:
    ClickableZoneTest() {
        zv::World::BuildGuard guard(world);
        zv::RectTransform* field =
            MakeRect("Playfield", canvas->transform(), {640, 360}, {1280, 720});
        basketRect = MakeRect("Basket", field, {640, 100}, {300, 200});
        // The picture is fully transparent but spans the canvas, so a touch anywhere reaches the
        // zone without hiding what is behind it.
        zv::Image* zone =
            MakeImage("Zone", canvas->transform(), {640, 360}, {1280, 720}, zv::Color{1, 1, 1, 0});
        clickable = zone->gameObject()->AddComponent<ClickableZone>();
        clickable->character = basketRect;
    }
    float BasketX() const { return basketRect->localPosition().x; }
    void Key(int code) {
        zv::InputEvent e;
        e.type = zv::InputEvent::Type::KeyDown;
        e.key = code;
        zv::Input::Feed(e);
    }

    zv::RectTransform* basketRect = nullptr;
    ClickableZone* clickable = nullptr;
};

TEST_F(ClickableZoneTest, AFingerAnywherePullsTheBasketAtItsSpeed) {
    Step();
    TouchDown(0, {640, 600});
    Step();
    TouchMove(0, {940, 600});
    Step();
    // 10 world units a second is 1000 canvas units: a sixth of a second covers the 300.
    EXPECT_NEAR(BasketX(), 1000.f / 60.f, 0.5f);
    StepSeconds(0.3f);
    EXPECT_NEAR(BasketX(), 300.f, 0.5f);
    // From 300 to -100 is 400 units, or 0.4 seconds at 1000 a second, so half a second is enough.
    TouchMove(0, {540, 600});
    StepSeconds(0.5f);
    EXPECT_NEAR(BasketX(), -100.f, 0.5f) << "a finger still down keeps the basket following";
    TouchUp(0, {540, 600});
    StepSeconds(0.2f);
    EXPECT_TRUE(clickable->Idle());
}

TEST_F(ClickableZoneTest, ATapSendsTheBasketThereAndItStopsAtTheScreenEdge) {
    Step();
    Tap({300, 300});
    StepSeconds(1.f);
    EXPECT_NEAR(BasketX(), -340.f, 0.5f);
    // The limit is half the canvas width less half the basket's, 640 - 150 = 490, which keeps the
    // whole basket visible. The tap at x 5 asks for -635 and is held at -490.
    EXPECT_FLOAT_EQ(clickable->limit(), 640.f - 150.f);
    Tap({5, 300});
    StepSeconds(1.f);
    EXPECT_NEAR(BasketX(), -490.f, 0.5f);
}

TEST_F(ClickableZoneTest, ArrowKeysNudgeTheBasketAStep) {
    Step();
    Key(KEY_RIGHT);
    StepSeconds(0.5f);
    EXPECT_NEAR(BasketX(), clickable->key_step, 0.5f);
    // The second press comes a frame after the first and both must count: one step right and two
    // steps left end one step left of the centre.
    Key(KEY_LEFT);
    Step();
    Key(KEY_LEFT);
    StepSeconds(0.8f);
    EXPECT_NEAR(BasketX(), -clickable->key_step, 0.5f);
}

}  // namespace
}  // namespace zorvani::testing
