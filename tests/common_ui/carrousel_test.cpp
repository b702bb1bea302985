/*
 * Checks the paged carousel as a whole: slides, bounces at the ends, queued turns, swipes,
 * buttons, dots and the page list, and then the variant that wraps around. A test builds the
 * screen with Build, places the start page with Open, turns pages and steps frames until the strip
 * rests. CurrentIndex changes as soon as a turn starts, while StackMove holds the page the queued
 * presses ask for; the two agree again once everything has settled. The slide and bounce counters
 * of the test carousel show which kind of movement was started.
 */
#include "common_ui/carrousel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "carrousel_fixture.h"

namespace zorvani::testing {
namespace {

// ---- The slide ----

TEST_F(CarrouselTest, SlideIsLinearTakesItsTimeAndEndsExactlyOnThePage) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 0);
    Step();

    carrousel->ChangePage(true);
    EXPECT_EQ(carrousel->CurrentIndex, 1);
    EXPECT_TRUE(carrousel->isMoving);
    // The first step is taken at once, with this frame's time.
    const float distance = CentreOf(1) - CentreOf(0);
    // Pages lie 1280 apart, so the distance is -1280. One frame of the 0.45 s slide is 1/27 of it,
    // about -47.4, which puts the strip near -687.4.
    EXPECT_NEAR(StripX(), CentreOf(0) + distance * (FRAME / 0.45f), 0.01f);

    // Together with the step taken inside ChangePage this makes 14 of 27 frames, just over half
    // way.
    Step(13);
    EXPECT_NEAR(StripX(), CentreOf(0) + distance * (14.f * FRAME / 0.45f), 0.01f);
    EXPECT_TRUE(carrousel->isMoving);

    StepSeconds(0.45f);
    EXPECT_FALSE(carrousel->isMoving);
    // The end position must be exact, not merely close, or small errors would add up over many
    // turns.
    EXPECT_FLOAT_EQ(StripX(), CentreOf(1));
    EXPECT_EQ(carrousel->slides, 1);
}

TEST_F(CarrouselTest, ARestingCarrouselLetsTheAppSleepAndAQueuedTurnWakesIt) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 0);
    StepSeconds(1.f);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
    carrousel->ChangePage(true);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f) << "the slide runs";
    carrousel->ChangePage(true);
    // Longer than one slide of 0.45 s but shorter than two, so the first turn is over and the
    // second is not yet finished.
    StepSeconds(0.5f);
    EXPECT_EQ(carrousel->StackMove, 2);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f) << "the queued turn is due";
    StepSeconds(1.f);
    EXPECT_EQ(carrousel->CurrentIndex, 2);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
}

TEST_F(CarrouselTest, SlideDurationFollowsTimeToMove) {
    TestCarrousel* carrousel = Build(3);
    carrousel->timeToMove = 0.2f;
    Open(carrousel, 0);
    carrousel->ChangePage(true);
    int frames = 0;
    // The frame limit keeps a slide that never ends from hanging the test run.
    while (carrousel->isMoving && frames < 120) {
        Step();
        ++frames;
    }
    // 0.2 s is 12 frames. The margin of three covers the step taken inside ChangePage and the
    // frame in which the end is noticed.
    EXPECT_NEAR(frames * FRAME, 0.2f, 3.f * FRAME);
    EXPECT_FLOAT_EQ(StripX(), CentreOf(1));
}

// ---- Bounces at both ends ----

struct BounceCase {
    std::string name;
    int pages;
    int page;
    bool next;
    // Half a page width, so 640 in size; negative is to the left.
    float outward;  // where the strip swings to, relative to the page's centre position
};
void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.name;
}

class CarrouselBounceTest : public CarrouselTest,
                            public ::testing::WithParamInterface<BounceCase> {};

TEST_P(CarrouselBounceTest, SwingsHalfAPageOutAndBackWithoutTurning) {
    const BounceCase& c = GetParam();
    TestCarrousel* carrousel = Build(c.pages);
    Open(carrousel, c.page);
    Step();

    carrousel->ChangePage(c.next);
    EXPECT_EQ(carrousel->bounces, 1);
    EXPECT_EQ(carrousel->slides, 0);
    EXPECT_TRUE(carrousel->isMoving);

    // Half of the 0.55 s out, the other half back.
    float farthest = 0.f;
    int frames = 0;
    // The offset is read before each Step, so the movement made inside ChangePage is seen too.
    // farthest keeps its sign, which lets one comparison check both the direction and the reach.
    while (carrousel->isMoving && frames < 120) {
        float offset = StripX() - CentreOf(c.page);
        if (std::abs(offset) > std::abs(farthest)) farthest = offset;
        Step();
        ++frames;
    }
    // Exact equality holds only if the strip stands right on the turning point in some frame: the
    // outward half has to finish there before the way back begins.
    EXPECT_FLOAT_EQ(farthest, c.outward);
    EXPECT_NEAR(frames * FRAME, 0.55f, 3.f * FRAME);
    EXPECT_FLOAT_EQ(StripX(), CentreOf(c.page));
    EXPECT_EQ(carrousel->CurrentIndex, c.page);
    // The press beyond the end must not stay queued, or another bounce would follow.
    EXPECT_EQ(carrousel->StackMove, c.page);
    EXPECT_EQ(LitDot(), c.page);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CarrouselBounceTest,
    ::testing::Values(BounceCase{"NextOnTheLastPageSwingsLeft", 3, 2, true, -640.f},
                      BounceCase{"PreviousOnTheFirstPageSwingsRight", 3, 0, false, 640.f},
                      BounceCase{"OnePageNextSwingsLeft", 1, 0, true, -640.f},
                      BounceCase{"OnePagePreviousSwingsRight", 1, 0, false, 640.f}),
    [](const auto& info) { return info.param.name; });

TEST_F(CarrouselTest, PressesDuringABounceAreDroppedWhenItEnds) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 2);
    carrousel->ChangePage(true);
    Step(3);
    carrousel->ChangePage(false);
    carrousel->ChangePage(false);
    // The bounce leaves StackMove on page 2, so two presses back bring it to 0. When the bounce
    // ends the queue is reset to the current page, and no slide may follow.
    EXPECT_EQ(carrousel->StackMove, 0);
    Settle(carrousel);
    EXPECT_EQ(carrousel->CurrentIndex, 2);
    EXPECT_EQ(carrousel->slides, 0);
}

// ---- Turns pressed during a slide ----

struct QueueCase {
    std::string name;
    int pages;
    int start;
    std::vector<bool> duringSlide;  // presses after the first "next", true = next
    int endPage;
    // Counts the first turn as well as the queued one.
    int slides;
    int bounces;
};
void PrintTo(const QueueCase& c, std::ostream* os) {
    *os << c.name;
}

class CarrouselQueueTest : public CarrouselTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(CarrouselQueueTest, CarriesOutAtMostOneQueuedTurn) {
    const QueueCase& c = GetParam();
    TestCarrousel* carrousel = Build(c.pages);
    Open(carrousel, c.start);
    Step();

    carrousel->ChangePage(true);
    // A slide lasts 27 frames. Five steps plus one for each press stay well inside it, and the
    // assertion in the loop makes sure every press really lands during the slide.
    Step(5);
    for (bool next : c.duringSlide) {
        ASSERT_TRUE(carrousel->isMoving);
        carrousel->ChangePage(next);
        Step();
    }
    Settle(carrousel);
    // One more second, so that a late extra turn would show up in the counts.
    Step(60);

    EXPECT_EQ(carrousel->CurrentIndex, c.endPage);
    EXPECT_EQ(carrousel->StackMove, c.endPage);
    EXPECT_EQ(carrousel->slides, c.slides);
    EXPECT_EQ(carrousel->bounces, c.bounces);
    EXPECT_FLOAT_EQ(StripX(), CentreOf(c.endPage));
    EXPECT_EQ(LitDot(), c.endPage);
}

// In the first case the slide to page 1 is running when three nexts raise StackMove to 4, yet only
// one further turn is made and the carousel rests on page 2. In the second, page 2 of three is the
// last, so the queued target 3 lies past the end and becomes a bounce. In the third, StackMove
// goes to 2 and back to 1, the current page, so nothing is left to do.
INSTANTIATE_TEST_SUITE_P(
    Presses, CarrouselQueueTest,
    ::testing::Values(
        QueueCase{"FourNextsFromPageZeroOfFiveEndOnPageTwo", 5, 0, {true, true, true}, 2, 2, 0},
        QueueCase{"TwoNextsFromPageOneOfThreeEndWithABounce", 3, 1, {true}, 2, 1, 1},
        QueueCase{"NextThenPreviousDuringASlideCancelOut", 3, 0, {true, false}, 1, 1, 0},
        QueueCase{"TwoQuickNextsFromPageZeroOfThreeEndOnPageTwo", 3, 0, {true}, 2, 2, 0},
        QueueCase{"PreviousDuringASlideComesBack", 3, 0, {false}, 0, 2, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(CarrouselTest, QueuedTargetStaysWithinOneStepBeyondEitherEnd) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 1);
    carrousel->ChangePage(true);
    // No frame is stepped here, so the first slide is still running and each press only moves the
    // queued target. It stops at 3, one past the last page; from there four presses back reach -1
    // and the other five change nothing.
    for (int i = 0; i < 5; ++i) carrousel->ChangePage(true);
    EXPECT_EQ(carrousel->StackMove, 3);
    for (int i = 0; i < 9; ++i) carrousel->ChangePage(false);
    EXPECT_EQ(carrousel->StackMove, -1);
}

// ---- Swipes ----

TEST_F(CarrouselTest, SwipeRequestsTurnPagesOnlyWhileNothingMoves) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 0);
    Step();  // the carousel listens from its first frame

    slide->RequestMoveToEvent.Raise(true);
    EXPECT_EQ(carrousel->CurrentIndex, 1);
    Step(3);
    slide->RequestMoveToEvent.Raise(true);
    // Unlike ChangePage, which queues a turn during a slide, a swipe in that time is dropped:
    // StackMove stays on the page being approached.
    EXPECT_EQ(carrousel->StackMove, 1);
    Settle(carrousel);
    EXPECT_EQ(carrousel->CurrentIndex, 1);

    slide->RequestMoveToEvent.Raise(false);
    Settle(carrousel);
    EXPECT_EQ(carrousel->CurrentIndex, 0);
    EXPECT_EQ(carrousel->slides, 2);
}

TEST_F(CarrouselTest, OnePageHidesBothButtonsAndEverySwipeBounces) {
    TestCarrousel* carrousel = Build(1);
    Open(carrousel, 0);
    Step();
    EXPECT_FALSE(previousButton->gameObject()->activeSelf());
    EXPECT_FALSE(nextButton->gameObject()->activeSelf());

    slide->RequestMoveToEvent.Raise(true);
    // The first bounce has to end before the second swipe, since a swipe during movement would be
    // ignored.
    Settle(carrousel);
    slide->RequestMoveToEvent.Raise(false);
    Settle(carrousel);
    EXPECT_EQ(carrousel->bounces, 2);
    EXPECT_EQ(carrousel->CurrentIndex, 0);
}

TEST_F(CarrouselTest, WithoutPagesTurnsDoNothing) {
    TestCarrousel* carrousel = Build(0);
    // Asks for page 0 although there is none; the strip must simply stay at x = 0.
    Open(carrousel, 0);
    Step();
    carrousel->ChangePage(true);
    carrousel->ChangePage(false);
    slide->RequestMoveToEvent.Raise(true);
    StepSeconds(1.f);
    EXPECT_EQ(carrousel->slides + carrousel->bounces, 0);
    EXPECT_FALSE(carrousel->isMoving);
    EXPECT_FLOAT_EQ(StripX(), 0.f);
    EXPECT_TRUE(dots->points().empty());
}

// ---- Page buttons and dots ----

TEST_F(CarrouselTest, ButtonsShowExactlyWhereThereIsANeighbourAndTurnThePage) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 0);
    Step();
    EXPECT_FALSE(previousButton->gameObject()->activeSelf());
    EXPECT_TRUE(nextButton->gameObject()->activeSelf());

    nextButton->Press();
    Settle(carrousel);
    EXPECT_EQ(carrousel->CurrentIndex, 1);
    EXPECT_TRUE(previousButton->gameObject()->activeSelf());
    EXPECT_TRUE(nextButton->gameObject()->activeSelf());

    nextButton->Press();
    Settle(carrousel);
    EXPECT_EQ(carrousel->CurrentIndex, 2);
    EXPECT_TRUE(previousButton->gameObject()->activeSelf());
    EXPECT_FALSE(nextButton->gameObject()->activeSelf());

    previousButton->Press();
    Settle(carrousel);
    EXPECT_EQ(carrousel->CurrentIndex, 1);
    EXPECT_EQ(carrousel->slides, 3);
}

TEST_F(CarrouselTest, TurningMovesTheSelectionAndTheLitDot) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 1);
    EXPECT_EQ(LitDot(), 1);
    EXPECT_TRUE(carrousel->Items[1]->isCurrentSelected());

    carrousel->ChangePage(false);
    // No Step comes before these checks: the dot and the selection change within ChangePage, not
    // when the slide arrives.
    EXPECT_EQ(LitDot(), 0);
    EXPECT_TRUE(carrousel->Items[0]->isCurrentSelected());
    EXPECT_FALSE(carrousel->Items[1]->isCurrentSelected());
}

TEST_F(CarrouselTest, InitPointsTwiceAddsASecondSetAndLightsOnlyTheNewOne) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 2);
    carrousel->InitPoints();
    EXPECT_EQ(dots->transform()->childCount(), 6);
    ASSERT_EQ(dots->points().size(), 3u);
    EXPECT_EQ(LitDot(), 2);
    // The first set keeps the lit dot it had; turns now only reach the second set.
    carrousel->ChangePage(false);
    // The first set fills children 0 to 2 and the second 3 to 5, so child 2 is the old dot for
    // page 2. LitDot looks only at the current list, so it cannot see this one.
    auto* oldLit = dots->transform()->GetChild(2)->gameObject()->GetComponent<PointSlider>();
    EXPECT_TRUE(oldLit->isOn());
    EXPECT_EQ(LitDot(), 1);
}

// ---- Pages and indices ----

TEST_F(CarrouselTest, SetIndexOutsideThePagesIsIgnored) {
    TestCarrousel* carrousel = Build(3);
    Open(carrousel, 1);
    for (int index : {-1, 3, 40}) {
        // An index out of range is ignored, not clamped, so both values stay at 1.
        carrousel->SetIndex(index);
        EXPECT_EQ(carrousel->CurrentIndex, 1) << index;
        EXPECT_EQ(carrousel->StackMove, 1) << index;
    }
    carrousel->SetIndex(2);
    EXPECT_EQ(carrousel->CurrentIndex, 2);
    EXPECT_EQ(carrousel->StackMove, 2);
    // SetIndex changes only the indices. The strip still stands on page 1; moving it is left to
    // SetPositionByIndex.
    EXPECT_FLOAT_EQ(StripX(), CentreOf(1));
}

TEST_F(CarrouselTest, LimitsFollowTheCurrentPage) {
    TestCarrousel* carrousel = Build(3);
    struct Row {
        int page;
        bool notFirst, notLast, startLimit, endLimit;
    };
    // Page 1 is the only row with neither limit set, since it has a neighbour on both sides.
    for (Row r : {Row{0, false, true, true, false}, Row{1, true, true, false, false},
                  Row{2, true, false, false, true}}) {
        carrousel->SetIndex(r.page);
        EXPECT_EQ(carrousel->IsNotTheFirst(), r.notFirst) << r.page;
        EXPECT_EQ(carrousel->IsNotTheLast(), r.notLast) << r.page;
        EXPECT_EQ(carrousel->IsOnStartLimit(), r.startLimit) << r.page;
        EXPECT_EQ(carrousel->IsOnEndLimit(), r.endLimit) << r.page;
    }
    EXPECT_FALSE(carrousel->HasOnlyOnePage());
}

TEST_F(CarrouselTest, CleanDestroysOnlyThePagesAndNewItemsComeFromTheTemplate) {
    TestCarrousel* carrousel = Build(3);
    zv::GameObject* decoration = zv::GameObject::CreateUI("Decoration", strip->transform());
    carrousel->Clean();
    EXPECT_TRUE(carrousel->Items.empty());
    // The list is empty at once, but the page objects are given a frame to go before the strip's
    // children are counted.
    Step();
    ASSERT_EQ(strip->transform()->childCount(), 1);
    EXPECT_EQ(strip->transform()->GetChild(0)->gameObject(), decoration);

    TestPage* first = carrousel->InstanceNewItem();
    TestPage* second = carrousel->InstanceNewItem();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(carrousel->Items.size(), 2u);
    EXPECT_EQ(carrousel->Items[1].get(), second);
    EXPECT_EQ(second->transform()->parent(), strip->transform());
}

TEST_F(CarrouselTest, PageGeometryComesFromItsRectangle) {
    TestCarrousel* carrousel = Build(2);
    TestPage* page = carrousel->Items[1].get();
    // Page 1 has its centre at 640 + 1280 = 1920. SizeX is half the width, and the strip position
    // is the centre negated, which brings the page into view.
    EXPECT_FLOAT_EQ(page->GetRectTransformX(), 1920.f);
    EXPECT_FLOAT_EQ(page->GetLocalSizeX(), 1280.f);
    EXPECT_FLOAT_EQ(page->SizeX(), 640.f);
    EXPECT_FLOAT_EQ(carrousel->GetNewPositionByIndex(1).x, -1920.f);
}

TEST_F(CarrouselTest, AMissingTemplateIsADiagnosticAndNoPage) {
    TestCarrousel* carrousel = Build(0);
    carrousel->_carrouselItem = nullptr;
    EXPECT_EQ(carrousel->InstanceNewItem(), nullptr);
    EXPECT_TRUE(Logged("has no page template"));
    EXPECT_TRUE(carrousel->Items.empty());
}

// ---- The carousel without ends ----

TEST_F(CarrouselTest, InfinityWrapsAtBothEndsAndLeavesTheButtonsAlone) {
    auto* carrousel = Build<TestInfinity>(3);
    EXPECT_TRUE(carrousel->Items.empty());  // it starts a list of its own when it wakes
    // The pages placed by Build are not in the new list, so the ones used here are made from the
    // template.
    for (int i = 0; i < 3; ++i) carrousel->InstanceNewItem();
    Open(carrousel, 2);
    EXPECT_TRUE(previousButton->gameObject()->activeSelf());
    EXPECT_TRUE(nextButton->gameObject()->activeSelf());

    // From the last page next leads to 0, and from 0 previous leads back to 2. The turns follow
    // one another without a Step, and each takes effect at once instead of being queued.
    carrousel->ChangePage(true);
    EXPECT_EQ(carrousel->CurrentIndex, 0);
    EXPECT_EQ(LitDot(), 0);
    carrousel->ChangePage(false);
    EXPECT_EQ(carrousel->CurrentIndex, 2);
    EXPECT_TRUE(carrousel->Items[2]->isCurrentSelected());
    EXPECT_FALSE(carrousel->Items[0]->isCurrentSelected());
    EXPECT_TRUE(previousButton->gameObject()->activeSelf());
    EXPECT_TRUE(nextButton->gameObject()->activeSelf());

    nextButton->Press();
    EXPECT_EQ(carrousel->CurrentIndex, 0);
}

TEST_F(CarrouselTest, InfinityQueuesDuringItsSlide) {
    auto* carrousel = Build<TestInfinity>(0);
    for (int i = 0; i < 3; ++i) carrousel->InstanceNewItem();
    Open(carrousel, 0);
    // The slide is started by hand so that the turn below meets a moving carousel; it then only
    // raises StackMove and leaves CurrentIndex alone.
    carrousel->StartRoutine(carrousel->StartMove({-100.f, 0.f, 0.f}));
    carrousel->ChangePage(true);
    EXPECT_EQ(carrousel->CurrentIndex, 0);
    EXPECT_EQ(carrousel->StackMove, 1);
    // Long enough for the slide to finish, after which the strip must rest exactly on the position
    // given to StartMove.
    StepSeconds(0.6f);
    EXPECT_FALSE(carrousel->isMoving);
    EXPECT_FLOAT_EQ(StripX(), -100.f);
}

}  // namespace
}  // namespace zorvani::testing
