/*
 * Checks a strip that scrolls vertically while a finger is held, between zero and a limit called
 * alto. A test builds the strip, sets the limit, puts a finger down, calls MoveTo with a direction
 * and steps time; false raises y and true lowers it. The position is also kept in the static
 * CurrentPos, which places strips when they are enabled, so the fixture resets it before and after
 * each test.
 */
#include "common_ui/vertical_slider.h"

#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {
namespace {

// Large enough that a quarter of a second gives 150 px and half a second 300 px, both short of the
// 320 px limit that several tests use.
constexpr float SPEED = 600.f;

class VerticalSliderTest : public zv::test::UITest {
  protected:
    VerticalSliderTest() {
        VerticalSlider::CurrentPos = {0.f, 0.f};
        canvas = MakeCanvas();
    }
    ~VerticalSliderTest() override { VerticalSlider::CurrentPos = {0.f, 0.f}; }

    // A strip as a scene builds it: fields set before it wakes.
    VerticalSlider* MakeStrip(float height, bool overrideAlto = true) {
        zv::World::BuildGuard guard(world);
        // The member is replaced on each call, so strip and Y() refer to the newest strip even
        // when a test holds an earlier slider.
        strip = MakeRect("Strip", canvas->transform(), {0, 0}, {200, height});
        auto* slider = strip->gameObject()->AddComponent<VerticalSlider>();
        slider->speed = SPEED;
        slider->overrideAlto = overrideAlto;
        return slider;
    }
    float Y() const { return strip->anchoredPosition().y; }
    // A finger held somewhere away from the strip's arrows.
    void HoldFinger() {
        TouchDown(3, {1000, 100});
        // One frame lets the touch register before MoveTo; a strip with no finger on the screen
        // stops moving on its next frame.
        Step();
    }

    zv::Canvas* canvas = nullptr;
    zv::RectTransform* strip = nullptr;
};

TEST_F(VerticalSliderTest, SetAltoScrollsBetweenZeroAndTheHiddenHeight) {
    VerticalSlider* slider = MakeStrip(1000);
    slider->SetAlto(1000);
    // A content height of 1000 leaves 320 hidden, so the window accounts for the other 680.
    EXPECT_FLOAT_EQ(slider->alto(), 320.f);
    HoldFinger();

    slider->MoveTo(false);
    StepSeconds(0.25f);
    EXPECT_NEAR(Y(), 150.f, 0.5f) << "speed times the frame time";
    // Two more seconds would carry the strip 1200 px further, so stopping at 320 shows the clamp.
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(Y(), 320.f);
    EXPECT_EQ(VerticalSlider::CurrentPos, zv::Vector2(0.f, 320.f));

    slider->MoveTo(true);
    StepSeconds(2.f);
    EXPECT_FLOAT_EQ(Y(), 0.f);
    EXPECT_EQ(VerticalSlider::CurrentPos, zv::Vector2(0.f, 0.f));
}

TEST_F(VerticalSliderTest, HoldingTheDownArrowAtTheBottomStaysAtZero) {
    VerticalSlider* slider = MakeStrip(1000);
    slider->SetAlto(1000);
    HoldFinger();
    slider->MoveTo(true);
    Step(30);
    EXPECT_FLOAT_EQ(Y(), 0.f);
    // Reaching a limit holds the position but does not end the movement; a lifted finger or
    // StopMove does that.
    EXPECT_TRUE(slider->isMoving());
}

TEST_F(VerticalSliderTest, StopsWhenNoFingerTouchesAndOnStopMove) {
    VerticalSlider* slider = MakeStrip(1000);
    slider->SetAlto(2000);
    slider->MoveTo(false);
    Step();
    EXPECT_FALSE(slider->isMoving()) << "no finger on the screen";
    EXPECT_FLOAT_EQ(Y(), 0.f);

    HoldFinger();
    slider->MoveTo(false);
    Step(10);
    float held = Y();
    EXPECT_GT(held, 0.f);
    slider->StopMove();
    Step(10);
    EXPECT_FLOAT_EQ(Y(), held);

    slider->MoveTo(false);
    TouchUp(3, {1000, 100});
    Step(3);
    EXPECT_FALSE(slider->isMoving());
}

TEST_F(VerticalSliderTest, ScrollHeightFollowsTheStripUnlessOverridden) {
    VerticalSlider* follows = MakeStrip(900, false);
    // Without the override, the limit is the strip's full height, not the height less the window
    // that SetAlto gives.
    EXPECT_FLOAT_EQ(follows->alto(), 900.f);
    follows->SetAlto(1000);
    Step();
    EXPECT_FLOAT_EQ(follows->alto(), 320.f) << "kept until the size changes";
    strip->set_sizeDelta({200, 1500});
    Step();
    EXPECT_FLOAT_EQ(follows->alto(), 1500.f);

    VerticalSlider* fixed = MakeStrip(900, true);
    fixed->SetAlto(1000);
    strip->set_sizeDelta({200, 1500});
    Step();
    EXPECT_FLOAT_EQ(fixed->alto(), 320.f);
}

TEST_F(VerticalSliderTest, DecrementNeverGoesBelowZero) {
    VerticalSlider* slider = MakeStrip(1000);
    slider->SetAlto(1000);
    slider->Decrement(120.f);
    EXPECT_FLOAT_EQ(slider->alto(), 200.f);
    slider->Decrement(500.f);
    EXPECT_FLOAT_EQ(slider->alto(), 0.f);
}

TEST_F(VerticalSliderTest, PositionIsSharedUntilAStripIsDestroyed) {
    VerticalSlider::CurrentPos = {0.f, 140.f};
    VerticalSlider* slider = MakeStrip(1000);
    Step();
    EXPECT_FLOAT_EQ(Y(), 140.f) << "placed where the last strip was";

    // Strip and shared position are given different values, so a y of 60 after enabling can have
    // come just from CurrentPos.
    strip->set_anchoredPosition({0.f, 10.f});
    VerticalSlider::CurrentPos = {0.f, 60.f};
    strip->gameObject()->SetActive(false);
    strip->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(Y(), 60.f) << "placed again on every enable";

    zv::DestroyImmediate(slider->gameObject());
    EXPECT_EQ(VerticalSlider::CurrentPos, zv::Vector2(0.f, 0.f));
}

TEST_F(VerticalSliderTest, OneFrameMovesAtMostOneSecondsWorth) {
    VerticalSlider* slider = MakeStrip(1000);
    slider->SetAlto(5000);
    HoldFinger();
    slider->MoveTo(false);
    // A frame of 0.2 s at ten times speed is 2 s of scaled time, or 1200 px. The result of 600 px
    // shows the step capped at one second, and the limit is set far above both so that it cannot
    // interfere.
    zv::Time::timeScale = 10.f;
    world.RunFrame(0.2f);
    // The time scale is global, so it is restored before anything else runs.
    zv::Time::timeScale = 1.f;
    EXPECT_NEAR(Y(), SPEED, 0.5f);
}

TEST_F(VerticalSliderTest, ArrowPressMovesTheStripItPointsAt) {
    VerticalSlider* slider = MakeStrip(1000);
    slider->SetAlto(1000);
    auto* arrow = MakeImage("Up", canvas->transform(), {1100, 300}, {100, 100})
                      ->gameObject()
                      ->AddComponent<ButtonMoveSlider>();
    arrow->sliderBar = slider;
    arrow->_right = false;
    // The finger on the arrow is also the finger that keeps the strip moving, so HoldFinger is not
    // needed. Thirty frames are half a second, giving 300 px.
    TouchDown(0, {1100, 300});
    Step(30);
    EXPECT_NEAR(Y(), SPEED * 0.5f, 0.5f);
    TouchUp(0, {1100, 300});
    Step(5);
    EXPECT_FALSE(slider->isMoving()) << "lifting the finger stops the strip";

    arrow->_right = true;
    TouchDown(0, {1100, 300});
    Step(120);
    EXPECT_FLOAT_EQ(Y(), 0.f);
}

// A strip shorter than its window has nothing to scroll: holding the up arrow keeps it at rest.
TEST_F(VerticalSliderTest, ContentThatFitsTheWindowDoesNotScroll) {
    VerticalSlider* slider = MakeStrip(320);
    slider->SetAlto(320);
    // The content is shorter than the window, and the limit stops at zero instead of going
    // negative.
    EXPECT_EQ(slider->alto(), 0.f);
    HoldFinger();
    slider->MoveTo(false);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(Y(), 0.f);
    slider->MoveTo(true);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(Y(), 0.f);
}

}  // namespace
}  // namespace zorvani::testing
