/*
 * Checks how a falling object moves, is caught and disappears. The fall formula is first compared
 * with a frame-by-frame sum, then real objects are dropped in the headless world and measured
 * against that formula at two frame rates. The remaining tests cover a stopped clock, the growth
 * at the start, the tilt and fade when caught, and the removal below the screen.
 */
#include "fruit_catch/catchable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fruit_catch_fixture.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

class CatchableTest : public FruitCatchTest {
  protected:
    // Canvas units a fruit has fallen after `seconds` at `fps` frames a second.
    float FallenAfter(float seconds, float fps) {
        Catchable* fruit = Drop(0, {100.f, 600.f});
        float start = fruit->transform()->localPosition().y;
        // Rounding guards against a float product that lands just under a whole number, which a
        // plain cast would cut by a frame. Two seconds at 144 frames a second is 288 frames.
        int frames = static_cast<int>(std::lround(seconds * fps));
        for (int i = 0; i < frames; ++i) world.RunFrame(1.f / fps);
        float fallen = start - fruit->transform()->localPosition().y;
        zv::DestroyImmediate(fruit->gameObject());
        return fallen;
    }
};

// At speed 4 each frame adds 4 / 6000 to the velocity, so n frames fall 4 / 6000 * n * (n + 1) /
// 2. After 60 frames that is 1.22 world units.
TEST(FallDistanceTest, AtSixtyFramesASecondEachFrameAddsTheSpeedThenMoves) {
    // Frame by frame: velocity += dt * speed / 100, then the object moves by the velocity.
    const float speed = 4.f;
    double velocity = 0.0, fallen = 0.0;
    for (int frame = 1; frame <= 120; ++frame) {
        velocity += (1.0 / 60.0) * speed / 100.0;
        fallen += velocity;
        ASSERT_NEAR(FallDistance(frame / 60.0, speed), fallen, 1e-5) << "frame " << frame;
    }
}

TEST(FallDistanceTest, NothingFallsBeforeItStarts) {
    EXPECT_EQ(FallDistance(0.0, 4.f), 0.f);
    EXPECT_EQ(FallDistance(-1.0, 4.f), 0.f);
}

TEST_F(CatchableTest, FallsTheSameAtSixtyAndAHundredAndFortyFourFramesASecond) {
    for (float seconds : {0.5f, 1.f, 2.f}) {
        SCOPED_TRACE(seconds);
        float at60 = FallenAfter(seconds, 60.f);
        float at144 = FallenAfter(seconds, 144.f);
        EXPECT_NEAR(at60, FallDistance(seconds, 4.f) * CANVAS_UNITS_PER_WORLD_UNIT, 0.05f);
        EXPECT_NEAR(at144, at60, 0.5f);
        EXPECT_GT(at60, 0.f);
    }
}

TEST_F(CatchableTest, AStoppedGameClockHoldsTheFruitInTheAir) {
    Catchable* fruit = Drop(0, {100.f, 600.f});
    StepSeconds(0.5f);
    float y = fruit->transform()->localPosition().y;
    // Only the game clock stops; frames still run. The time scale is global, and the fixture's
    // destructor sets it back to 1 for the next test.
    zv::Time::timeScale = 0.f;
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(fruit->transform()->localPosition().y, y);
    EXPECT_FALSE(fruit->Idle()) << "a falling fruit keeps the app awake";
}

TEST_F(CatchableTest, GrowsFromNothingAsItStartsToFall) {
    Catchable* fruit = Drop(0, {100.f, 600.f});
    EXPECT_EQ(fruit->transform()->localScale().x, 0.f);
    StepSeconds(0.5f);
    EXPECT_NEAR(fruit->transform()->localScale().x, 1.f, 1e-4f);
}

// The basket is at x 640, so a fruit at 400 comes from its left and tilts by -45, and one at 900
// comes from its right and tilts by 45.
TEST_F(CatchableTest, DespawnTiltsTowardsTheCatcherFadesAndIsGone) {
    BuildBasket();
    struct Case {
        float x;
        float tilt;
    };
    for (Case c : {Case{400.f, -45.f}, Case{900.f, 45.f}}) {
        SCOPED_TRACE(c.x);
        Catchable* fruit = Drop(1, {c.x, 500.f});
        zv::Ref<zv::GameObject> go = fruit->gameObject();
        fruit->despawn(basket->transform());
        EXPECT_FALSE(fruit->is_falling);
        EXPECT_EQ(fruit->transform()->parent(), basket->transform());
        StepSeconds(0.3f);
        float z = fruit->transform()->localEulerAngles().z;
        // Angles repeat every 360 degrees, so the difference is folded first: 315 and -45 count as
        // the same tilt.
        EXPECT_NEAR(std::remainder(z - c.tilt, 360.f), 0.f, 8.f);
        StepSeconds(0.2f);
        EXPECT_FALSE(go) << "the fruit is destroyed once faded";
    }
}

// At x 100 the fruit passes well to the left of the basket's trigger and reaches the wide floor
// trigger below the canvas. That is a fall of about 415 canvas units, under two seconds at speed
// 4, so four seconds leave room.
TEST_F(CatchableTest, AMissedFruitIsDestroyedBelowTheScreen) {
    BuildBasket();
    zv::Ref<zv::GameObject> missed = Drop(2, {100.f, 300.f})->gameObject();
    StepSeconds(4.f);
    EXPECT_FALSE(missed);
}

}  // namespace
}  // namespace zorvani::testing
