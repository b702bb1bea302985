/*
 * Feeds touch, mouse, key and wheel events and checks what Input reports after each Step. Events
 * wait until a Step takes them in, and the resulting state holds for that frame. Some events are
 * kept back for a later frame, so that a game polling once a frame does not miss a phase or see a
 * press at the wrong place. The fixture's helpers take positions from the bottom left, while a raw
 * InputEvent counts from the top.
 */
#include "platform/core/input.h"

#include <gtest/gtest.h>

#include "platform/ui_fixture.h"

namespace zv {
namespace {

using test::UITest;

class InputTest : public UITest {};

TEST_F(InputTest, TouchPhasesAcrossFrames) {
    TouchDown(3, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{100, 100}));
    // With no new event the finger stays listed, and its phase goes from Began to Stationary.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    TouchMove(3, {110, 95});
    TouchMove(3, {120, 90});
    Step();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    // Measured from the last frame's (100, 100) to the final (120, 90), not from the move in
    // between.
    EXPECT_EQ(t.deltaPosition, (Vector2{20, -10})) << "moves within a frame add up";
    TouchUp(3, {121, 90});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The place of release counts as movement too: from (120, 90) to (121, 90).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{1, 0}));
    // An ended touch stays readable for exactly one frame, then leaves the list.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PositionsAreMeasuredFromTheBottomLeft) {
    // Built by hand because the helpers would already have converted the position.
    InputEvent e;
    e.type = InputEvent::Type::TouchDown;
    e.id = 0;
    e.position = {30, 20};  // 20 pixels below the top
    Input::Feed(e);
    Step();
    // The y axis is flipped against a screen 720 high: 720 - 20 = 700.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 700}));
}

TEST_F(InputTest, AQuickTapShowsBeganThenEnded) {
    TouchDown(0, {50, 50});
    TouchUp(0, {50, 50});
    // Both events are waiting when the frame starts. The release is held for a second frame, since
    // a touch has room for only one phase at a time.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FingersKeepTheirOrderAndIds) {
    TouchDown(5, {10, 10});
    Step();
    TouchDown(2, {20, 20});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The index follows the order of arrival, not the finger id, so 5 stays ahead of 2.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, SingleTouchModeIgnoresOtherFingers) {
    Input::multiTouchEnabled = false;
    TouchDown(1, {10, 10});
    TouchDown(2, {20, 20});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    TouchMove(2, {30, 30});
    TouchUp(1, {10, 10});
    Step();
    // The one touch left is finger 1 in its Ended frame. Finger 2 is still down but does not take
    // over.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Step();
    TouchUp(2, {30, 30});
    // By now no finger is being followed, so the next one to come down is accepted, whatever its
    // id.
    TouchDown(4, {40, 40});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
}

TEST_F(InputTest, MouseButtonFlagsLastOneFrame) {
    MouseDown({100, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    MouseUp({100, 200});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Unlike a quick tap, a click at one spot sets both flags in the same frame, because down and
    // up are separate flags.
    MouseDown({1, 1});
    MouseUp({1, 1});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0))
        << "a click inside one frame";
    EXPECT_EQ(Input::touchCount(), 0) << "the desktop mouse is no finger";
}

TEST_F(InputTest, WhatFollowsAPressOrReleaseFromElsewhereWaitsForTheNextFrame) {
    MouseDown({100, 100});
    // The pointer moves away before the frame is read. Applying that move at once would report the
    // press at x 300 instead of 100.
    MouseMove({300, 100});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 100, 0})) << "pressed where it came down";
    Step();
    EXPECT_EQ(Input::mousePosition(), (Vector3{300, 100, 0}));

    MouseUp({300, 100});
    MouseMove({500, 500});
    // This press has to wait along with the move before it; otherwise the release and the new
    // press would share a frame and one position.
    MouseDown({500, 500});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{300, 100, 0})) << "released where it let go";
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{500, 500, 0}));

    // A finger that moves in the frame it came down shows Began where it touched, then moves.
    TouchDown(1, {50, 50});
    TouchMove(1, {80, 50});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{50, 50}));
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{80, 50}));
}

TEST_F(InputTest, MobileSwitchTurnsTheMouseIntoFingerZero) {
    Application::SetMobilePlatform(true);
    EXPECT_FALSE(Input::mousePresent());
    MouseMove({10, 10});
    Step();
    EXPECT_EQ(Input::touchCount(), 0) << "hovering is no touch";
    MouseDown({10, 10});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // The button queries go on working while the mouse is also reported as a finger.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    MouseMove({30, 10});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    MouseUp({30, 10});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysAndBadIndexes) {
    InputEvent key;
    key.type = InputEvent::Type::KeyDown;
    key.key = 27;
    Input::Feed(key);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(27));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(27));
    Touch none = Input::GetTouch(3);
    // A bad index gives a default Touch. Its id 0 is also a real finger id, so only touchCount
    // tells the two apart.
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_TRUE(Logged("Input: no touch at index 3"));
}

TEST_F(InputTest, WheelNotchesAddUpForOneFrame) {
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    wheel.wheel = 1.f;
    Input::Feed(wheel);
    wheel.wheel = 0.5f;
    Input::Feed(wheel);
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1.5f);
    // The total starts again from zero each frame, so a frame without wheel events reads 0.
    Step();
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0.f);
}

TEST_F(InputTest, InstallingStartsClean) {
    TouchDown(0, {5, 5});
    Step();
    // Installing again over the same world drops the finger that is still held down.
    InstallInput(world);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace zv
