/*
 * Checks where the row, column and grid layout groups place their children and how large they make
 * them. Each test adds a group and some items to one shared container, then calls Step so that the
 * layout runs before anything is read. Results are compared as bottom-left corners on screen with
 * y growing upwards, so the first row has the highest y. The later tests check what makes a layout
 * run again and what leaves it alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/layout_group.h"
#include "platform/ui_fixture.h"

namespace zv {
namespace {

using test::UITest;

// The container spans (100, 100) to (500, 300), and the expected corners are counted from those
// edges.
class LayoutTest : public UITest {
  protected:
    LayoutTest() {
        canvas = MakeCanvas();
        // A 400 x 200 container whose bottom-left corner is at (100, 100).
        container = MakeRect("Container", canvas->transform(), {300, 200}, {400, 200});
    }
    // Items are created in index order, which is also their sibling order and so decides who gets
    // which place. The group overrides their starting position.
    std::vector<RectTransform*> Children(int n, Vector2 size) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(MakeRect("Item" + std::to_string(i), container, {0, 0}, size));
        return out;
    }
    // Bottom-left corner of a child on screen (scale 1).
    static Vector2 Corner(RectTransform* rt) { return UIRaycast::ScreenRectOf(rt).min(); }

    Canvas* canvas = nullptr;
    RectTransform* container = nullptr;
};

TEST_F(LayoutTest, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* row = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // With control and expansion both off, the group only positions the items and they keep their
    // own 50 x 40 size.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // The order is left, right, top, bottom: the inner area runs from 100 + 10 to 500 - 20 across
    // and from 100 + 15 to 300 - 5 upwards.
    row->padding = {10, 20, 5, 15};
    row->spacing = 4;
    auto items = Children(3, {50, 40});
    struct Case {
        TextAnchor anchor;
        Vector2 first;
    };
    // Content is 3 x 50 + 2 x 4 = 158 wide; inner area x 110..480, y 115..295 (top padding 5).
    const Case cases[] = {
        {TextAnchor::UpperLeft, {110, 255}},
        {TextAnchor::MiddleCenter, {110 + (370 - 158) * 0.5f, 100 + 15 + (180 - 40) * 0.5f}},
        {TextAnchor::LowerRight, {480 - 158, 115}},
    };
    for (const Case& c : cases) {
        // Nothing marks the group dirty here, so changing the alignment alone must cause a new
        // layout in the next step.
        row->childAlignment = c.anchor;
        Step();
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_NEAR(Corner(items[0]).x, c.first.x, 1e-3f);
        EXPECT_NEAR(Corner(items[0]).y, c.first.y, 1e-3f);
        // The third item starts two widths and two gaps after the first: 2 x (50 + 4) = 108.
        EXPECT_NEAR(Corner(items[2]).x, c.first.x + 108, 1e-3f);
    }
}

TEST_F(LayoutTest, ControlledChildrenShareTheRowEvenly) {
    auto* row = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    auto items = Children(3, {10, 10});
    Step();
    for (int i = 0; i < 3; ++i) {
        // By default the group controls and expands its children, so their 10 x 10 size is
        // replaced. Two gaps of 10 leave 380 to split three ways, and the height fills the
        // container.
        EXPECT_NEAR(items[static_cast<std::size_t>(i)]->rect().width, 380.f / 3.f, 1e-3f);
        EXPECT_NEAR(items[static_cast<std::size_t>(i)]->rect().height, 200.f, 1e-3f);
    }
    EXPECT_NEAR(Corner(items[1]).x, 100 + 380.f / 3.f + 10, 1e-3f);
}

TEST_F(LayoutTest, PreferredSizesFromLayoutElements) {
    auto* column = container->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Keeps the spare height from being shared among all children, so only the flexible value
    // decides who gets it.
    column->childForceExpandHeight = false;
    auto items = Children(2, {10, 10});
    auto* a = items[0]->gameObject()->AddComponent<LayoutElement>();
    a->preferredHeightValue = 30;
    auto* b = items[1]->gameObject()->AddComponent<LayoutElement>();
    b->preferredHeightValue = 50;
    b->flexibleHeightValue = 1;
    Step();
    EXPECT_NEAR(items[0]->rect().height, 30.f, 1e-3f);
    // Preferred heights take 30 + 50 = 80 of 200. The remaining 120 goes to the second item,
    // giving 50 + 120 = 170.
    EXPECT_NEAR(items[1]->rect().height, 170.f, 1e-3f) << "the flexible one takes the rest";
    EXPECT_NEAR(Corner(items[0]).y, 270.f, 1e-3f) << "the first sits at the top";
    EXPECT_NEAR(column->preferredHeight(), 80.f, 1e-3f);
}

TEST_F(LayoutTest, GridFillsRowsThenColumnsFromTheStartCorner) {
    auto* grid = container->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    auto items = Children(5, {1, 1});
    Step();
    EXPECT_EQ(items[4]->sizeDelta(), (Vector2{100, 50}));
    // Columns repeat every 100 + 10 and rows every 50 + 5. The first row's bottom edge is 300 - 50
    // = 250, and the next ones are 195 and 140.
    EXPECT_EQ(Corner(items[0]), (Vector2{100, 250}));
    EXPECT_EQ(Corner(items[1]), (Vector2{210, 250}));
    EXPECT_EQ(Corner(items[2]), (Vector2{100, 195}));
    EXPECT_EQ(Corner(items[4]), (Vector2{100, 140}));
    grid->startCorner = GridLayoutGroup::Corner::LowerRight;
    Step();
    // The block is 210 wide and 160 high and stays at the container's top left. Only the starting
    // cell changes, to x = 100 + 110 and y = 300 - 160.
    EXPECT_EQ(Corner(items[0]), (Vector2{210, 140})) << "from the bottom-right of a 2 x 3 block";
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->startCorner = GridLayoutGroup::Corner::UpperLeft;
    Step();
    // Three columns need 3 x 100 + 2 x 10 = 320, and a fourth would need 430, more than the 400
    // available.
    EXPECT_EQ(Corner(items[2]), (Vector2{320, 250})) << "as many columns as fit: three of 100 + 10";
    EXPECT_EQ(Corner(items[3]), (Vector2{100, 195}));
}

TEST_F(LayoutTest, LaysOutAgainWhenChildrenChangeButNotWhenOneIsMovedByHand) {
    auto* grid = container->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    auto items = Children(3, {1, 1});
    Step();
    EXPECT_EQ(Corner(items[1]), (Vector2{200, 250}));
    items[1]->set_anchoredPosition(items[1]->anchoredPosition() + Vector2{7, 7});
    Step();
    EXPECT_EQ(Corner(items[1]), (Vector2{207, 257})) << "a dragged child stays where it was put";
    items[0]->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Corner(items[1]), (Vector2{100, 250})) << "the hidden child's cell is taken";
    // The active order becomes Item2, Item1, so the two swap cells.
    items[1]->SetAsLastSibling();
    Step();
    EXPECT_EQ(Corner(items[2]), (Vector2{100, 250}));
    EXPECT_EQ(Corner(items[1]), (Vector2{200, 250}));
    auto* extra = MakeRect("Extra", container, {0, 0}, {1, 1});
    // Extra comes before Late among the siblings but takes no cell, so Late gets the third one at
    // x = 300.
    extra->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    MakeRect("Late", container, {0, 0}, {1, 1});
    Step();
    EXPECT_EQ(Corner(static_cast<RectTransform*>(container->Find("Late"))), (Vector2{300, 250}));
    EXPECT_EQ(extra->sizeDelta(), (Vector2{1, 1})) << "ignored by the layout";
}

TEST_F(LayoutTest, SetDirtyAndRebuildLayOutOnDemand) {
    auto* row = container->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = row->childForceExpandWidth = false;
    auto items = Children(2, {50, 10});
    Step();
    items[1]->set_anchoredPosition({0, 0});
    // Moving an item by hand does not trigger a layout, as the test above shows, so only this call
    // can bring it back to 100 + 50 = 150 in the next step.
    row->SetDirty();
    Step();
    EXPECT_NEAR(Corner(items[1]).x, 150.f, 1e-3f);
    items[1]->set_anchoredPosition({0, 0});
    // Rebuild lays out at once, so the result is read without a step.
    row->Rebuild();
    EXPECT_NEAR(Corner(items[1]).x, 150.f, 1e-3f);
}

}  // namespace
}  // namespace zv
