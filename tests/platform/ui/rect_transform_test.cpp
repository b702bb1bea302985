/*
 * Checks how anchors, pivot, anchored position and size delta combine into a local rectangle and
 * world corners, and how these react when the parent is scaled, resized or replaced. The tests use
 * bare UI objects with no canvas and no frame steps, so every value must be current as soon as a
 * setter returns. The fixture's parent covers (800, 350) to (1200, 650) in world space, and
 * expected corners are worked out from those edges.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "platform/world_fixture.h"

namespace zv {
namespace {

using test::WorldTest;

class RectTransformTest : public WorldTest {
  protected:
    // A 400 x 300 parent centred at (1000, 500) in world space.
    RectTransformTest() {
        parent = static_cast<RectTransform*>(GameObject::CreateUI("Parent", nullptr)->transform());
        parent->set_sizeDelta({400, 300});
        parent->set_anchoredPosition({1000, 500});
    }
    // The child starts with the defaults of CreateUI, so each test sets the anchors and sizes that
    // matter to it.
    RectTransform* Child(const char* name = "Child") {
        return static_cast<RectTransform*>(GameObject::CreateUI(name, parent)->transform());
    }
    RectTransform* parent = nullptr;
};

// Several calls pass a Vector3, which converts to Vector2, so only x and y are compared.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The local rectangle is measured from the pivot, so its minimum is minus the pivot times the
// size. A pivot of (0, 1) with a size of 80 x 40 gives (0, -40).
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;           // expected local rectangle
    Vector2 bottomLeft;  // expected world corners
    Vector2 topRight;
};

TEST_F(RectTransformTest, AnchorsPivotsAndSizesGiveTheExpectedRectangles) {
    // For the top-right case the anchor is (1200, 650), the offset (-10, -20) puts the pivot at
    // (1190, 630), and the 100 x 50 size reaches back to (1090, 580). For stretched anchors the
    // size delta is added to the anchor span: 400 - 20 = 380 wide and 300 - 40 = 260 high.
    const LayoutCase cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {950, 475},
         {1050, 525}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         {0, 0, 100, 50},
         {810, 370},
         {910, 420}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {-100, -50, 100, 50},
         {1090, 580},
         {1190, 630}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {-190, -130, 380, 260},
         {810, 370},
         {1190, 630}},
        {"top bar",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, -10},
         {0, 60},
         {-200, -60, 400, 60},
         {800, 580},
         {1200, 640}},
        {"quarter point, top-left pivot",
         {.25f, .5f},
         {.25f, .5f},
         {0, 1},
         {0, 0},
         {80, 40},
         {0, -40, 80, 40},
         {900, 460},
         {980, 500}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform* rt = Child(c.name);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->set_pivot(c.pivot);
        rt->set_sizeDelta(c.sizeDelta);
        rt->set_anchoredPosition(c.anchoredPosition);
        SCOPED_TRACE(c.name);
        ExpectNear(rt->rect().min(), c.rect.min(), "rect min");
        ExpectNear(rt->rect().size(), c.rect.size(), "rect size");
        // Corners run clockwise from the bottom left: bottom-left, top-left, top-right,
        // bottom-right.
        auto corners = rt->GetWorldCorners();
        ExpectNear(corners[0], c.bottomLeft, "bottom-left");
        ExpectNear(corners[2], c.topRight, "top-right");
        ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, "top-left");
        ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y}, "bottom-right");
    }
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndRotation) {
    RectTransform* rt = Child();
    rt->set_sizeDelta({100, 50});
    // The child is centred on the parent's pivot, so its centre stays at (1000, 500) and its half
    // size grows from 50 x 25 to 100 x 50.
    parent->set_localScale({2, 2, 1});
    auto scaled = rt->GetWorldCorners();
    ExpectNear(scaled[0], {900, 450}, "scaled bottom-left");
    ExpectNear(scaled[2], {1100, 550}, "scaled top-right");

    // Scale goes back to one so that the rotation is checked by itself.
    parent->set_localScale({1, 1, 1});
    rt->set_localEulerAngles({0, 0, 90});
    // A quarter turn counter-clockwise takes the bottom-left corner (-50, -25) to (25, -50).
    ExpectNear(rt->GetWorldCorners()[0], {1025, 450}, "rotated bottom-left");
}

TEST_F(RectTransformTest, StretchedChildrenFollowTheirParentsSize) {
    RectTransform* rt = Child();
    // The insets are left, bottom, right and top: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240
    // high.
    rt->Stretch(10, 20, 30, 40);
    ExpectNear(rt->rect().size(), {360, 240}, "inset size");
    parent->set_sizeDelta({500, 400});
    ExpectNear(rt->rect().size(), {460, 340}, "after the parent grew");
    auto c = rt->GetWorldCorners();
    // The parent grows around its centre at (1000, 500), so its left edge is now 750 and its
    // bottom edge 300. The insets put the child's corner at (760, 320).
    ExpectNear(c[0], {1000 - 250 + 10, 500 - 200 + 20}, "insets keep to the parent's corners");
    // Passing true selects the width. The anchors still span the parent's 500, so the size delta
    // has to become -400 to give 100.
    rt->SetSizeWithCurrentAnchors(true, 100);
    EXPECT_FLOAT_EQ(rt->rect().width, 100);
}

TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform* rt = Child();
    rt->SetAnchors({0, 0});
    rt->set_anchoredPosition({50, 60});
    // The local origin is the parent's pivot, here its centre, which lies (200, 150) from the
    // bottom-left anchor.
    rt->set_localPosition({0, 0, 0});
    ExpectNear(rt->anchoredPosition(), {200, 150},
               "anchored position measured from the bottom-left anchor");
    parent->set_sizeDelta({200, 100});
    // The smaller parent has its bottom-left corner at (-100, -50) locally. The anchored position
    // stays (200, 150), so the local position becomes (100, 100).
    ExpectNear(rt->localPosition(), {-100 + 200, -50 + 150}, "kept relative to the anchor");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPositionAndAnchorsToTheNewParent) {
    auto* other = static_cast<RectTransform*>(GameObject::CreateUI("Other", nullptr)->transform());
    other->set_sizeDelta({100, 100});
    // With its pivot at the bottom left and placed at the origin, this parent makes anchored and
    // world positions equal for a child anchored to that corner.
    other->set_pivot({0, 0});
    other->set_anchoredPosition({0, 0});
    RectTransform* rt = Child();
    rt->SetAnchors({0, 0});
    rt->set_sizeDelta({40, 40});
    rt->set_anchoredPosition({100, 100});
    Vector3 before = rt->position();
    // Passing true keeps the world position, (900, 450) here, so the anchored position has to be
    // worked out anew.
    rt->SetParent(other, true);
    ExpectNear(rt->position(), before, "world position kept");
    // The anchored position is now measured from the new parent's bottom-left corner (0, 0).
    ExpectNear(rt->anchoredPosition(), {before.x, before.y}, "anchored to the new parent");
    // Reads back the anchored position as drag code does. A stale value of (100, 100) would send
    // the object to (105, 100) instead of (905, 450).
    rt->set_anchoredPosition(rt->anchoredPosition() + Vector2{5, 0});
    ExpectNear(rt->position(), before + Vector3(5, 0, 0), "a drag step moves by exactly its delta");
}

TEST_F(RectTransformTest, ReparentingAStretchedRectangleTakesTheNewParentsSize) {
    auto* other = static_cast<RectTransform*>(GameObject::CreateUI("Other", nullptr)->transform());
    other->set_sizeDelta({100, 80});
    RectTransform* rt = Child();
    // Without insets the size delta is zero, so the rectangle takes exactly its parent's size.
    rt->Stretch();
    RectTransform* grandchild =
        static_cast<RectTransform*>(GameObject::CreateUI("Inner", rt)->transform());
    // Nothing touches this object after the move, so its new size must come through two levels of
    // parents.
    grandchild->Stretch();
    rt->SetParent(other, true);
    ExpectNear(rt->rect().size(), {100, 80}, "stretched over the new parent");
    ExpectNear(grandchild->rect().size(), {100, 80}, "its own stretched child follows");
}

}  // namespace
}  // namespace zv
