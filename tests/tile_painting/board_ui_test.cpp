/*
 * Checks how the pointer paints tiles on a board of two rows of three, numbered from the top left.
 * Moving paints only while the button is held, and a stroke covers each tile on its way. The tests
 * read the result as a list of colour indexes, where 0 is blank.
 */
#include <gtest/gtest.h>

#include "tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

TEST_F(TilePaintingTest, ADragPaintsEveryTileItPassesAndATouchAgainGoesOn) {
    Build();
    Step();
    DragThrough({0, 1, 2});
    EXPECT_EQ(Current(), (std::vector<int>{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(paint->boardTexture()->tileColor(2), colors->GetColorByIndex(1));
    // Tile 0 right, tile 1 wrong, tile 2 blank-correct painted over: 4 - 1 + 1.
    EXPECT_EQ(manager->board.incorrectTotalTiles(), 4);
    PickColor(2);
    // Tile 5 becomes right but tile 4 wants colour 1, so wrong tiles remain and no win is shown.
    DragThrough({5, 4});
    EXPECT_EQ(Current(), (std::vector<int>{1, 1, 1, 0, 2, 2}));
    EXPECT_FALSE(PanelShown());
}

TEST_F(TilePaintingTest, AQuickSweepPaintsTheTilesItCrossesBetweenTwoFrames) {
    Build();
    Step();
    // One frame from the middle of tile 3 to the middle of tile 5, over tile 4.
    MouseMove(TileCentre(3));
    Step();
    MouseDown(TileCentre(3));
    Step();
    // The pointer never rests on tile 4, so only the path between the two positions can paint it.
    MouseMove(TileCentre(5));
    Step();
    MouseUp(TileCentre(5));
    Step();
    EXPECT_EQ(Current(), (std::vector<int>{0, 0, 0, 1, 1, 1}));
}

TEST_F(TilePaintingTest, ANewlyPaintedTilePopsInItsColourAndARepaintDoesNot) {
    Build();
    Step();
    DragThrough({4});
    ASSERT_TRUE(pop->gameObject()->activeSelf());
    EXPECT_EQ(pop->color, colors->GetColorByIndex(1));
    EXPECT_LT(
        (pop->transform()->position() - paint->TileAt(4)->transform()->position()).magnitude(),
        0.5f);
    // Lets the pop run out, so the repaint below starts with it hidden.
    StepSeconds(0.4f);
    EXPECT_FALSE(pop->gameObject()->activeSelf());
    DragThrough({4});
    EXPECT_FALSE(pop->gameObject()->activeSelf()) << "the tile already had that colour";
}

TEST_F(TilePaintingTest, HoveringWithoutAPressPaintsNothing) {
    Build();
    Step();
    // Each tile borders the one before, as in a real stroke, but no button is down.
    for (int i : {0, 1, 2, 5}) {
        MouseMove(TileCentre(i));
        Step();
    }
    EXPECT_EQ(Current(), std::vector<int>(6, 0));
}

}  // namespace
}  // namespace zorvani::testing
