/*
 * Checks the helpers that build interface objects from code: placement by anchors, buttons and
 * labels, and the small scale and position animations. The fixture makes a 1280 x 720 root with no
 * parent, centred on the origin, so world corners can be compared with plain numbers. The
 * animation tests step frame by frame and keep the extremes they see, because an end value alone
 * would not show the movement in between.
 */
#include "common_ui/ui_builders.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene_flow/flow_fixture.h"

namespace zorvani::testing {
namespace {

class UiBuildersTest : public FlowTest {
  protected:
    UiBuildersTest() {
        zv::GameObject* go = zv::GameObject::CreateUI("Screen", nullptr);
        screen = static_cast<zv::RectTransform*>(go->transform());
        screen->set_sizeDelta({1280.f, 720.f});
    }
    static zv::Rect WorldRect(zv::GameObject* go) {
        // Corner 0 is the bottom left and corner 2 the top right, so their difference gives the
        // width and height.
        auto corners = static_cast<zv::RectTransform*>(go->transform())->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
    zv::RectTransform* screen = nullptr;
};

TEST_F(UiBuildersTest, PlacesSitWhereTheirAnchorsSay) {
    struct Case {
        const char* name;
        ui::Place place;
        zv::Rect expected;  // relative to the parent's centre
    };
    // For the top right case the anchor is the corner (640, 360); the offset of -110 puts the
    // centre at (530, 250), and half of 150 taken off gives 455 and 175. An inset of 20 takes 40
    // off each dimension.
    const Case cases[] = {
        {"fill", ui::Place::Fill(), {-640.f, -360.f, 1280.f, 720.f}},
        {"inset", ui::Place::Fill(20.f), {-620.f, -340.f, 1240.f, 680.f}},
        {"top right",
         ui::Place::At({1.f, 1.f}, {-110.f, -110.f}, {150.f, 150.f}),
         {455.f, 175.f, 150.f, 150.f}},
        {"centre", ui::Place::Centre({0.f, 96.f}, {440.f, 440.f}), {-220.f, -124.f, 440.f, 440.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zv::Rect r = WorldRect(ui::Panel(c.name, screen, c.place));
        EXPECT_NEAR(r.x, c.expected.x, 0.01f);
        EXPECT_NEAR(r.y, c.expected.y, 0.01f);
        EXPECT_NEAR(r.width, c.expected.width, 0.01f);
        EXPECT_NEAR(r.height, c.expected.height, 0.01f);
    }
}

TEST_F(UiBuildersTest, ImageButtonCallsItsListenerAndLabelsTakeNoHits) {
    int clicks = 0;
    zv::Button* button = ui::ImageButton("Play", screen, {}, ui::Place::Centre({}, {220.f, 220.f}),
                                         [&] { ++clicks; });
    button->Press();
    EXPECT_EQ(clicks, 1);

    zv::Text* label = ui::Label("Score", screen, ui::Place::Centre({}, {300.f, 80.f}), "12",
                                {.fontSize = 56, .bold = true});
    EXPECT_EQ(label->text, "12");
    EXPECT_EQ(label->fontSize, 56);
    // A label that took hits could swallow taps meant for a button underneath it.
    EXPECT_FALSE(label->raycastTarget);
}

TEST_F(UiBuildersTest, PopInGrowsWithAnOvershootAndSettlesAtFullSize) {
    zv::Image* logo = ui::Picture("Logo", screen, {}, ui::Place::Centre({}, {100.f, 100.f}));
    ui::PopIn(logo->transform(), 0.2f, 0.6f);
    Step();
    EXPECT_FLOAT_EQ(logo->transform()->localScale().x, 0.f);
    // The peak has to pass 1.02 while the last frame is exactly 1, which together show growth
    // beyond full size and a return.
    float largest = 0.f;
    for (int i = 0; i < 60; ++i) {
        Step();
        largest = std::max(largest, logo->transform()->localScale().x);
    }
    EXPECT_GT(largest, 1.02f);
    EXPECT_FLOAT_EQ(logo->transform()->localScale().x, 1.f);
}

TEST_F(UiBuildersTest, BobAndBreatheKeepMovingAroundTheirRest) {
    zv::Image* logo =
        ui::Picture("Logo", screen, {}, ui::Place::Centre({0.f, 50.f}, {100.f, 100.f}));
    ui::Bob(logo->rectTransform(), 10.f, 1.f, 0.f);
    ui::Breathe(logo->transform(), 1.1f, 1.f, 0.f);
    // The starting values lie outside the possible range, so the first frame replaces them.
    float low = 1e9f, high = -1e9f, smallest = 1e9f, biggest = 0.f;
    for (int i = 0; i < 180; ++i) {
        Step();
        low = std::min(low, logo->rectTransform()->anchoredPosition().y);
        high = std::max(high, logo->rectTransform()->anchoredPosition().y);
        smallest = std::min(smallest, logo->transform()->localScale().x);
        biggest = std::max(biggest, logo->transform()->localScale().x);
    }
    // Both movements run from the rest value to one side of it: y goes from 50 up to 60 and the
    // scale from 1 up to 1.1. They touch different properties, so they can share one object.
    EXPECT_NEAR(low, 50.f, 0.5f);
    EXPECT_NEAR(high, 60.f, 0.5f);
    EXPECT_NEAR(smallest, 1.f, 0.01f);
    EXPECT_NEAR(biggest, 1.1f, 0.01f);
}

}  // namespace
}  // namespace zorvani::testing
