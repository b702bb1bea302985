/*
 * Runs each kind of tutorial against simulated time and checks where the hand is, whether it is
 * visible and when the tutorial ends. Make builds the two points, a target button and the
 * controller under one build guard, so the clock of a test starts when Make returns. The tests
 * then step to moments just before and just after an expected change, which pins the timing
 * without relying on an exact frame. A finished tutorial shows itself by switching off its own
 * object, which is what Running reads.
 */
#include "common_ui/tutorial.h"

#include <gtest/gtest.h>

#include "common_ui/tutorial_hand.h"
#include "effects_fixture.h"
#include "platform/ui/button.h"

namespace zorvani::testing {
namespace {

// Canvas units are pixels here (1280 x 720 canvas on a 1280 x 720 screen), so one world unit,
// by which the arrival distance is measured, is 100 of them.
class TutorialTest : public EffectsTest {
  protected:
    TutorialTest() { canvas = MakeCanvas(); }
    // PressComplete is static and would carry a subscription into the next test, where the local
    // variables its lambda refers to no longer exist.
    ~TutorialTest() override { HandPress::PressComplete.Clear(); }

    TutorialController* Make(TypeTutorial type, zv::Vector2 from, zv::Vector2 to,
                             float timeToAppear = 10.f) {
        zv::World::BuildGuard guard(world);
        start = MakeRect("Start", canvas->transform(), from, {0, 0});
        end = MakeRect("End", canvas->transform(), to, {0, 0});
        button = MakeImage("Target", canvas->transform(), from, {150, 150})
                     ->gameObject()
                     ->AddComponent<zv::Button>();
        button->onClick.Subscribe([this] { ++presses; });
        tutorial = BuildTutorial(canvas->transform(), type, start, end, button);
        // Set while the guard still holds the controller back, so the limit is in place before the
        // tutorial starts.
        tutorial->timeToAppear = timeToAppear;
        hand = tutorial->handTransform.get();
        return tutorial;
    }
    bool Running() const { return tutorial->gameObject()->activeSelf(); }
    // Looks at the whole parent chain, so a hand under a switched-off parent counts as hidden too.
    bool HandShown() const { return hand->gameObject()->activeInHierarchy(); }
    zv::Vector3 HandAt() const { return hand->position(); }

    zv::Canvas* canvas = nullptr;
    zv::RectTransform* start = nullptr;
    zv::RectTransform* end = nullptr;
    zv::Button* button = nullptr;
    TutorialController* tutorial = nullptr;
    zv::Transform* hand = nullptr;
    int presses = 0;
};

TEST_F(TutorialTest, MoveWaitsThenShowsTheGestureTwice) {
    Make(TypeTutorial::Move, {200, 200}, {200, 500});
    StepSeconds(4.1f);
    EXPECT_FALSE(HandShown());
    StepSeconds(0.2f);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(HandAt(), start->position());
    // A pass is one second of travel after the half-second pause (which ends at 4.7 s).
    StepSeconds(0.4f + 0.6f);
    EXPECT_NEAR(HandAt().y, 200.f + 300.f * 0.6f, 6.f);
    EXPECT_EQ(tutorial->passes(), 0);
    StepSeconds(0.7f);
    EXPECT_EQ(tutorial->passes(), 1);
    EXPECT_TRUE(Running());
    StepSeconds(1.5f);
    EXPECT_FALSE(Running());
    EXPECT_EQ(tutorial->passes(), 2);
    EXPECT_TRUE(Logged("End tutorial"));
}

// Arrival counts when the hand is within 0.2 world units (20 px here) of the end point.
TEST_F(TutorialTest, MoveArrivesWithinTheDistanceOfASidewaysEnd) {
    Make(TypeTutorial::Move, {200, 300}, {500, 300});
    StepSeconds(4.2f + 0.5f);
    float lastX = 0.f;
    // The position is read before each step, so lastX ends as the last place seen before the pass
    // was counted. Testing Running as well ends the loop if the tutorial stops without arriving.
    while (tutorial->passes() == 0 && Running()) {
        lastX = HandAt().x;
        Step();
    }
    EXPECT_EQ(tutorial->passes(), 1);
    EXPECT_GT(lastX, 480.f);
    EXPECT_LE(lastX, 500.f);
}

// With the end below the start, passes are counted without the hand covering the 400 px between
// them. Both are done within about a second after the first pause, where an upward move needs a
// second of travel for each pass.
TEST_F(TutorialTest, MoveTowardsALowerEndArrivesAtOnce) {
    Make(TypeTutorial::Move, {600, 500}, {600, 100});
    StepSeconds(4.2f + 0.5f);
    Step(2);
    EXPECT_EQ(tutorial->passes(), 0);
    EXPECT_GT(HandAt().y, 490.f);  // it barely left the start
    StepSeconds(0.5f);
    EXPECT_EQ(tutorial->passes(), 1);
    StepSeconds(0.5f);
    EXPECT_EQ(tutorial->passes(), 2);
    EXPECT_FALSE(Running());
}

// The limit counts from the start of the travel: 4.2 + 0.5 + 0.4 = 5.1 s, which lies between the
// two checks at 5.0 s and 5.15 s. The hand stops near 100 + 600 * 0.4 = 340, and the unfinished
// pass is not counted.
TEST_F(TutorialTest, MoveEndsPartWayWhenTheTimeLimitIsShort) {
    Make(TypeTutorial::Move, {100, 100}, {100, 700}, 0.4f);
    StepSeconds(4.2f + 0.5f + 0.3f);
    EXPECT_TRUE(Running());
    StepSeconds(0.15f);
    EXPECT_FALSE(Running());
    EXPECT_EQ(tutorial->passes(), 0);
    EXPECT_NEAR(HandAt().y, 100.f + 600.f * 0.4f, 12.f);
}

TEST_F(TutorialTest, PressShowsThePressingHandAtTheStart) {
    Make(TypeTutorial::Press, {300, 250}, {0, 0});
    int completes = 0;
    HandPress::PressComplete.Subscribe([&] {
        // Checked inside the callback because the hand must still be visible when the event is
        // raised, and is hidden afterwards.
        EXPECT_TRUE(HandShown());
        ++completes;
    });
    StepSeconds(4.1f);
    EXPECT_FALSE(HandShown());
    StepSeconds(0.2f);
    ASSERT_TRUE(HandShown());
    EXPECT_EQ(HandAt(), start->position());
    StepSeconds(2.5f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(HandShown());
}

// This type neither shows a hand nor ends: after ten seconds its object is still active.
TEST_F(TutorialTest, SwipeMenuDoesNothing) {
    Make(TypeTutorial::SwipeMenu, {300, 250}, {600, 250});
    StepSeconds(10.f);
    EXPECT_TRUE(Running());
    EXPECT_FALSE(HandShown());
}

TEST_F(TutorialTest, MagicPaintStrokesToTheEndAndBack) {
    Make(TypeTutorial::MagicPaint, {300, 250}, {700, 450});
    Step();
    EXPECT_EQ(HandAt(), start->position());
    StepSeconds(0.9f);
    EXPECT_FALSE(HandShown());
    StepSeconds(0.2f);
    EXPECT_TRUE(HandShown());
    StepSeconds(0.9f);  // 2.0 s: the finger is down
    EXPECT_NEAR(hand->localScale().x, 0.7f, 0.02f);
    StepSeconds(1.0f);  // 3.0 s: at the end
    EXPECT_NEAR(HandAt().x, 700.f, 1.f);
    EXPECT_NEAR(HandAt().y, 450.f, 1.f);
    StepSeconds(0.6f);  // 3.6 s: lifted
    EXPECT_NEAR(hand->localScale().x, 1.f, 0.02f);
    StepSeconds(2.2f);  // 5.8 s: back
    EXPECT_NEAR(HandAt().x, 300.f, 1.f);
    EXPECT_TRUE(Running());
    StepSeconds(1.0f);
    EXPECT_FALSE(Running());
}

TEST_F(TutorialTest, PixelPressesTheButtonTwice) {
    Make(TypeTutorial::Pixel, {300, 250}, {0, 0});
    zv::Image* picture = tutorial->HandImage.get();
    ASSERT_NE(picture, nullptr);
    StepSeconds(1.2f);
    EXPECT_FALSE(picture->enabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(picture->enabled());
    StepSeconds(0.85f);  // 2.25 s
    EXPECT_EQ(presses, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(presses, 1);
    StepSeconds(2.2f);  // 4.55 s
    EXPECT_EQ(presses, 1);
    StepSeconds(0.1f);
    EXPECT_EQ(presses, 2);
    StepSeconds(0.4f);
    EXPECT_FALSE(Running());
    EXPECT_FALSE(picture->enabled());
}

// Switching the object off stops the gesture where it is; switching it on shows it again.
TEST_F(TutorialTest, EachActivationRunsTheTutorialOnce) {
    Make(TypeTutorial::MagicPaint, {300, 250}, {700, 450});
    // At 2.5 s the stroke is between finger down at 2.0 s and the end point at 3.0 s, so the hand
    // is well away from the start.
    StepSeconds(2.5f);
    zv::Vector3 at = HandAt();
    EXPECT_NE(at, start->position());
    tutorial->gameObject()->SetActive(false);
    StepSeconds(5.f);
    EXPECT_EQ(HandAt(), at);
    tutorial->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(HandAt(), start->position());
    StepSeconds(6.7f);
    EXPECT_FALSE(Running());
    tutorial->gameObject()->SetActive(true);
    StepSeconds(6.7f);
    EXPECT_FALSE(Running());
}

TEST_F(TutorialTest, DeactivatingStopsAPendingMove) {
    Make(TypeTutorial::Move, {100, 100}, {100, 500});
    // 4.5 s falls inside the pause between the hand appearing at 4.2 s and setting off at 4.7 s.
    StepSeconds(4.5f);
    tutorial->gameObject()->SetActive(false);
    StepSeconds(5.f);
    EXPECT_FALSE(Logged("End tutorial"));
    EXPECT_EQ(tutorial->passes(), 0);
}

TEST_F(TutorialTest, MissingPointsAreADiagnosticNotACrash) {
    Make(TypeTutorial::Move, {100, 100}, {100, 500});
    tutorial->endPoint = zv::Ref<zv::Transform>();
    StepSeconds(5.f);
    EXPECT_TRUE(Logged("Move tutorial"));
    tutorial->initPoint = zv::Ref<zv::Transform>();
    // The methods are called directly, with no start point either, and each has to return without
    // using it. The object staying active shows that a refused tutorial does not count as a
    // finished one.
    tutorial->PressTutorial();
    tutorial->MagicPaintTutorial();
    tutorial->PixelTutorial();
    EXPECT_TRUE(Logged("Pixel tutorial"));
    EXPECT_TRUE(Running());
}

}  // namespace
}  // namespace zorvani::testing
