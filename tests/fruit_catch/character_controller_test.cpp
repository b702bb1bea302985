/*
 * Checks dragging the basket by a finger placed on it. The controller sits on the basket's own
 * picture, follows the finger with a delay while it is held, and stops where it is on release.
 */
#include "fruit_catch/character_controller.h"

#include <gtest/gtest.h>

#include "fruit_catch_fixture.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

class CharacterControllerTest : public FruitCatchTest {
  protected:
    // The playfield is centred on the canvas, so the basket's local x is the canvas x minus 640,
    // and it starts at 0.
    CharacterControllerTest() {
        zv::World::BuildGuard guard(world);
        zv::RectTransform* field =
            MakeRect("Playfield", canvas->transform(), {640, 360}, {1280, 720});
        zv::Image* look = MakeImage("Basket", field, {640, 100}, {300, 200});
        controller = look->gameObject()->AddComponent<CharacterController>();
    }
    float BasketX() const { return controller->transform()->localPosition().x; }

    CharacterController* controller = nullptr;
};

TEST_F(CharacterControllerTest, ADraggedBasketSlidesAfterTheFingerAndStopsOnRelease) {
    Step();
    // The press has to land on the basket, which covers x 490 to 790 and y 0 to 200. The tap at
    // 100, 600 in the other test lies outside it.
    TouchDown(0, {640, 100});
    Step();
    TouchMove(0, {900, 100});
    Step();
    // The further the target, the quicker the progress: 260 canvas units is 2.6 world units.
    EXPECT_GT(BasketX(), 0.f);
    EXPECT_LT(BasketX(), 260.f);
    StepSeconds(1.f);
    EXPECT_NEAR(BasketX(), 260.f, 1.f);
    TouchUp(0, {900, 100});
    Step();
    float x = BasketX();
    StepSeconds(0.5f);
    // The comparison is exact because a released basket must not creep on towards its old target.
    EXPECT_EQ(BasketX(), x);
    EXPECT_TRUE(controller->Idle());
}

TEST_F(CharacterControllerTest, APressElsewhereDoesNotMoveIt) {
    Step();
    Tap({100, 600});
    StepSeconds(0.5f);
    EXPECT_EQ(BasketX(), 0.f);
}

}  // namespace
}  // namespace zorvani::testing
