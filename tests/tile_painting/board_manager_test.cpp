/*
 * Follows the painting game from one picture to the next: starting, winning, changing picture,
 * asking for help and opening with a bad picture list. Tests build the fixture's game, run a frame
 * so that the first picture opens, and then act through drags and buttons. The manager's count of
 * wrong tiles decides the win, while the painted board, the preview and the palette show its
 * effects. Anything meant to alter the opening picture is changed between the build and that first
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/test_support.h"
#include "tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

TEST_F(TilePaintingTest, ANewGameShowsTheBlankBoardAndTheFinishedPreview) {
    Build();
    Step();
    EXPECT_EQ(PictureName(), "One");
    EXPECT_EQ(manager->board.incorrectTotalTiles(), 4);
    // Four entries are not 0, hence the four wrong tiles on a blank board; tiles 2 and 3 want the
    // blank colour and are right from the start.
    const std::vector<int> correct{1, 2, 0, 0, 1, 2};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        zv::Color want = colors->GetColorByIndex(correct[static_cast<std::size_t>(i)]);
        EXPECT_EQ(paint->boardTexture()->tileColor(i), colors->GetColorByIndex(0));
        EXPECT_EQ(paint->boardTexture()->helpColor(i), want);
        EXPECT_FALSE(paint->boardTexture()->helpShown(i));
        EXPECT_EQ(preview->boardTexture()->tileColor(i), want);
    }
    EXPECT_TRUE(paint->_isAllowPaintNow);
    EXPECT_FALSE(preview->_isAllowPaintNow);
}

// Tiles 0 and 4 take the starting colour 1, tiles 1 and 5 colour 2, which brings the wrong count
// from 4 to 0.
TEST_F(TilePaintingTest, TheLastRightTileShowsTheWinAndClosingItStartsTheNextPicture) {
    Build();
    Step();
    DragThrough({0});
    DragThrough({4});
    PickColor(2);
    DragThrough({1});
    EXPECT_FALSE(PanelShown());
    DragThrough({5});
    EXPECT_EQ(manager->board.incorrectTotalTiles(), 0);
    EXPECT_FALSE(PanelShown()) << "the panel waits its delay";
    StepSeconds(PaintTilesManager::WIN_PANEL_DELAY + 0.1f);
    ASSERT_TRUE(PanelShown());
    EXPECT_FALSE(paint->_isAllowPaintNow);
    // Taps on the board change nothing until the panel is closed.
    std::vector<int> before = Current();
    // These tiles are right while blank, so any paint that got through would show as a change.
    DragThrough({2, 3});
    EXPECT_EQ(Current(), before);

    panel->CloseWindows();
    Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(PictureName(), "Two");
    EXPECT_EQ(Current(), std::vector<int>(6, 0));
    // All six tiles count as wrong, so this picture wants no blank tile.
    EXPECT_EQ(manager->board.incorrectTotalTiles(), 6);
    EXPECT_TRUE(paint->_isAllowPaintNow);
    EXPECT_EQ(colors->CurrentColorIndex(), 1) << "each picture starts on its first colour";
}

TEST_F(TilePaintingTest, TheLastPictureWonStartsTheFirstAgain) {
    Build();
    Step();
    Press(previous);  // from the first to the last picture
    ASSERT_EQ(PictureName(), "Three");
    // One tile in the starting colour is enough to win this picture.
    DragThrough({1});
    StepSeconds(PaintTilesManager::WIN_PANEL_DELAY + 0.1f);
    ASSERT_TRUE(PanelShown());
    panel->CloseWindows();
    Step();
    EXPECT_EQ(PictureName(), "One");
}

TEST_F(TilePaintingTest, PictureButtonsGoRoundAndDropThePainting) {
    Build();
    Step();
    DragThrough({0});
    Press(next);
    EXPECT_EQ(PictureName(), "Two");
    EXPECT_EQ(Current(), std::vector<int>(6, 0));
    // Two more steps from the second of three pictures wrap round to the first.
    Press(next);
    Press(next);
    EXPECT_EQ(PictureName(), "One");
    Press(previous);
    EXPECT_EQ(PictureName(), "Three");
}

TEST_F(TilePaintingTest, HelpShowsEveryCorrectColourAndAnotherPictureTurnsItOff) {
    Build();
    Step();
    Press(help);
    EXPECT_TRUE(game->_isHelping);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(paint->boardTexture()->helpShown(i));
        EXPECT_EQ(paint->boardTexture()->helpColor(i), manager->GetCorrectColorForTileIndex(i));
    }
    EXPECT_FALSE(preview->boardTexture()->helpShown(0)) << "the preview never shows help";
    Press(next);
    EXPECT_FALSE(game->_isHelping);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(paint->boardTexture()->helpShown(i));
    // The help of the new picture is its own.
    EXPECT_EQ(paint->boardTexture()->helpColor(0), colors->GetColorByIndex(1));
    // Tile 3 wanted the blank colour in the first picture, so colour 2 here proves the help was
    // renewed.
    EXPECT_EQ(paint->boardTexture()->helpColor(3), colors->GetColorByIndex(2));
}

TEST_F(TilePaintingTest, APictureIndexOutsideTheListOpensTheFirst) {
    Build();
    // Set before the first frame, because that is when the picture is opened.
    manager->indexCurrentPicture = 7;
    zv::test::LogCapture log;
    Step();
    EXPECT_EQ(PictureName(), "One");
    EXPECT_TRUE(log.Contains("picture 7 is outside the 3 pictures; opening the first"));
    // An index outside the list counts as the first picture, so one step forward gives 1; plain
    // arithmetic would give -1.
    manager->indexCurrentPicture = -2;
    manager->IncreaseDecreaseIndexPicture(true);
    EXPECT_EQ(manager->indexCurrentPicture, 1);
}

TEST_F(TilePaintingTest, WithoutPicturesTheBoardStaysBlankAndSaysSo) {
    Build();
    manager->_dataPictures.clear();
    zv::test::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains("Tile painting: no picture to paint"));
    // With no picture the board has no tiles, and a drag over it must do no harm.
    DragThrough({0});
    EXPECT_EQ(manager->board.TotalTiles(), 0);
}

}  // namespace
}  // namespace zorvani::testing
