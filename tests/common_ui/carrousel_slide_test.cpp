/*
 * Checks how a horizontal drag becomes page-turn requests. Most tests feed positions straight into
 * BeginDragAt and DragTo and collect the raised requests in the fixture, where true means next.
 * The table-driven test replays whole drags, while the others look at the threshold, the direction
 * and the request on their own. The last test sends real mouse input through the UI instead, to
 * show that a drag begun on a child button still reaches the swipe area.
 */
#include "common_ui/carrousel_slide.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {
namespace {

// One stretch of a drag: from where the finger is to `to`, `step` pixels per drag step.
struct Stretch {
    float to;
    // Must be above zero, or Drag would never arrive at `to` and would loop forever.
    float step;
};

struct SwipeCase {
    std::string name;
    int screenWidth;
    float threshHold;
    float start;
    std::vector<Stretch> stretches;
    // Compared in the order raised; an empty list means the drag must request nothing.
    std::vector<bool> requests;  // true = next
};
// GoogleTest finds this overload by argument lookup and shows the case name in failure messages
// instead of the raw bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

class SwipeTest : public zv::test::WorldTest, public ::testing::WithParamInterface<SwipeCase> {
  protected:
    // The screen size is static and outlives the test, so it is put back for whatever runs next.
    ~SwipeTest() override { zv::Screen::SetSize(1280, 720); }

    CarrouselSlide* MakeSlide(int screenWidth, float threshHold) {
        zv::Screen::SetSize(screenWidth, 720);
        zv::World::BuildGuard guard(world);
        auto* slide =
            zv::GameObject::CreateUI("SwipeArea", nullptr)->AddComponent<CarrouselSlide>();
        slide->threshHold = threshHold;
        slide->RequestMoveToEvent.Subscribe([this](bool next) { requests.push_back(next); });
        return slide;
    }

    static void Drag(CarrouselSlide& slide, float start, const std::vector<Stretch>& stretches) {
        slide.BeginDragAt(start);
        float x = start;
        for (const Stretch& s : stretches) {
            const float direction = s.to < x ? -1.f : 1.f;
            while (x != s.to) {
                x += direction * s.step;
                // Cuts the last step short so that x lands exactly on the target, which the != in
                // the loop condition needs. From 600 to 555 in steps of 10, the fifth step would
                // reach 550 and is pulled back to 555.
                if ((direction < 0.f && x < s.to) || (direction > 0.f && x > s.to)) x = s.to;
                slide.DragTo(x);
            }
        }
    }

    std::vector<bool> requests;
};

TEST_P(SwipeTest, RequestsOneTurnPerThresholdOfTravel) {
    const SwipeCase& c = GetParam();
    CarrouselSlide* slide = MakeSlide(c.screenWidth, c.threshHold);
    Drag(*slide, c.start, c.stretches);
    EXPECT_EQ(requests, c.requests);
}

// Travel counts from the start of the drag or from the last turn. NextThenPreviousInOneDrag goes
// 150 pixels left, which passes the threshold of 100 once, then 250 pixels right from 450, which
// passes it twice: one next, two previous. TurningBackMeasuresFromTheTurn goes only 80 left, then
// 180 right from 520, giving a single previous. Travel equal to the threshold already counts, as
// the drag of exactly 150 shows.
INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeTest,
    ::testing::Values(
        // 1920 pixels wide with a threshold of 100: one turn per 150 pixels.
        SwipeCase{"LeftwardDragOf150RequestsOneNext", 1920, 100.f, 1500.f, {{1350.f, 5.f}}, {true}},
        SwipeCase{"LeftwardDragOf300RequestsTwoNexts",
                  1920,
                  100.f,
                  1500.f,
                  {{1200.f, 5.f}},
                  {true, true}},
        SwipeCase{"LeftwardDragJustShortOfTheThresholdRequestsNothing",
                  1920,
                  100.f,
                  1500.f,
                  {{1351.f, 1.f}},
                  {}},
        SwipeCase{"LeftThenBackRightWithinTheThresholdRequestsNothing",
                  1920,
                  100.f,
                  1000.f,
                  {{900.f, 5.f}, {940.f, 5.f}},
                  {}},
        SwipeCase{
            "RightwardDragRequestsPrevious", 1280, 100.f, 300.f, {{550.f, 10.f}}, {false, false}},
        SwipeCase{"LongDragRequestsOnePerThreshold",
                  1280,
                  100.f,
                  1000.f,
                  {{550.f, 10.f}},
                  {true, true, true, true}},
        // A jump past the threshold on the first step only decides the direction.
        SwipeCase{"FirstStepOnlyDecidesTheDirection",
                  1280,
                  100.f,
                  600.f,
                  {{450.f, 150.f}, {449.f, 1.f}},
                  {true}},
        // Turning back measures again from where the finger turned.
        SwipeCase{"TurningBackMeasuresFromTheTurn",
                  1280,
                  100.f,
                  600.f,
                  {{520.f, 5.f}, {700.f, 5.f}},
                  {false}},
        SwipeCase{"NextThenPreviousInOneDrag",
                  1280,
                  100.f,
                  600.f,
                  {{450.f, 5.f}, {700.f, 5.f}},
                  {true, false, false}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SwipeTest, ThresholdScalesWithTheScreenWidth) {
    CarrouselSlide* slide = MakeSlide(1920, 100.f);
    EXPECT_FLOAT_EQ(slide->scaleThreshHold(), 150.f);
    // The factor is the screen width over 1280, read at each call: 100 * 640 / 1280 = 50, with no
    // refresh in between. RefreshScale then replaces the unscaled threshold, so 80 becomes 40.
    zv::Screen::SetSize(640, 360);
    EXPECT_FLOAT_EQ(slide->scaleThreshHold(), 50.f) << "a resized window measures swipes anew";
    slide->RefreshScale(80.f);
    EXPECT_FLOAT_EQ(slide->GetThreshHold(), 80.f);
    EXPECT_FLOAT_EQ(slide->scaleThreshHold(), 40.f);
}

TEST_F(SwipeTest, DirectionIsUndecidedUntilTheFirstMovement) {
    CarrouselSlide* slide = MakeSlide(1280, 100.f);
    slide->BeginDragAt(500.f);
    EXPECT_EQ(slide->isGoingTo(), SlideState::Center);
    // A drag step without movement must leave the direction open.
    slide->DragTo(500.f);
    EXPECT_EQ(slide->isGoingTo(), SlideState::Center);
    // The state names the side the view goes to, not the finger: a growing x gives Left, a
    // shrinking one gives Right.
    slide->DragTo(510.f);
    EXPECT_EQ(slide->isGoingTo(), SlideState::Left);
    slide->BeginDragAt(500.f);
    slide->DragTo(499.f);
    EXPECT_EQ(slide->isGoingTo(), SlideState::Right);
    EXPECT_TRUE(requests.empty());
}

TEST_F(SwipeTest, RequestChangeFollowsTheDirection) {
    CarrouselSlide* slide = MakeSlide(1280, 100.f);
    // Sets the direction without any drag, so the requests depend on the state alone: Right asks
    // for next, Left for previous.
    slide->ChangeDirection(300.f, SlideState::Right);
    slide->RequestChange();
    slide->ChangeDirection(300.f, SlideState::Left);
    slide->RequestChange();
    EXPECT_EQ(requests, (std::vector<bool>{true, false}));
}

// Through the event system: a drag that starts on a button inside the swipe area reaches the
// area, and the button does not click.
class SwipePointerTest : public zv::test::UITest {};

TEST_F(SwipePointerTest, DragStartingOnAChildButtonTurnsThePageWithoutClicking) {
    CarrouselSlide* slide = nullptr;
    zv::Button* button = nullptr;
    {
        // The inner block ends the guard before the first Step, so the threshold and the button
        // are in place when the components wake.
        zv::World::BuildGuard guard(world);
        zv::Canvas* canvas = MakeCanvas();
        zv::Image* area =
            MakeImage("SwipeArea", canvas->transform(), {640.f, 360.f}, {1280.f, 720.f});
        slide = area->gameObject()->AddComponent<CarrouselSlide>();
        slide->threshHold = 150.f;
        button = MakeImage("Card", area->transform(), {900.f, 360.f}, {300.f, 300.f})
                     ->gameObject()
                     ->AddComponent<zv::Button>();
    }
    std::vector<bool> requests;
    int clicks = 0;
    slide->RequestMoveToEvent.Subscribe([&](bool next) { requests.push_back(next); });
    button->onClick.Subscribe([&] { ++clicks; });
    Step();

    MouseDown({900.f, 360.f});
    Step();
    // Twenty moves of 10 pixels make 200 in all, which passes the threshold of 150 once; hence
    // exactly one next.
    for (float x = 890.f; x >= 700.f; x -= 10.f) {
        MouseMove({x, 360.f});
        Step();
    }
    MouseUp({700.f, 360.f});
    Step();
    EXPECT_EQ(requests, std::vector<bool>{true});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace zorvani::testing
