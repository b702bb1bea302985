/*
 * Checks the board's bookkeeping, the reading of pictures from JSON and the size sums of the board
 * layout, all without a scene. A board holds a wanted and a current colour for each tile, plus a
 * running count of the tiles where they differ. That count is taken once after the tiles are
 * filled, then adjusted tile by tile as painting goes on.
 */
#include "tile_painting/tile_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zorvani {
namespace {

// The size is set first, then the tiles, and the count comes last because it is taken from the
// tiles.
Board Built(const std::vector<int>& data, int rows, int columns) {
    Board board;
    board.SetRowsCollums(rows, columns);
    board.GetTilesFromArrayInts(data);
    board.CalculateIncorrectTiles();
    return board;
}

// The painting order the game follows: remember, paint, recount.
void Paint(Board& board, int index, int color) {
    // The tile's old state has to be noted before its colour changes, since the recount compares
    // old with new. A tile that was right and is now wrong adds one, the reverse takes one off,
    // and no change leaves the count alone.
    board.SetWasCorrect(index);
    board.Tiles()[static_cast<std::size_t>(index)].SetCurrentIndexColor(color);
    board.CheckCorrecTile(index);
}

TEST(Board, AnAllBlankPictureIsCompleteFromTheStart) {
    Board board = Built(std::vector<int>(256, 0), 16, 16);
    EXPECT_EQ(board.incorrectTotalTiles(), 0);
    EXPECT_TRUE(board.CheckIfCompleteAll());
    EXPECT_EQ(board.GetPictureToSave(), std::vector<int>(256, 0));
}

TEST(Board, CountsTheTilesThatAreNotBlankToStartWith) {
    std::vector<int> data(256, 0);
    // The indices run 0, 6, 12 up to 234, all different and inside 256, and the values are 1 to 3,
    // so exactly 40 tiles are not blank.
    for (int i = 0; i < 40; ++i) data[static_cast<std::size_t>(i * 6)] = 1 + i % 3;
    Board board = Built(data, 16, 16);
    EXPECT_EQ(board.incorrectTotalTiles(), 40);
    EXPECT_FALSE(board.CheckIfCompleteAll());
    // The saved picture holds the current colours, not the wanted ones, so it is still all zeros.
    EXPECT_EQ(board.GetPictureToSave(), std::vector<int>(256, 0));
}

TEST(Board, TheWrongTileCountMovesOnlyWhenATileTurnsRightOrWrong) {
    // Tile 0 wants 2, tile 1 wants 0 (blank), tile 2 wants 1.
    Board board = Built({2, 0, 1}, 1, 3);
    ASSERT_EQ(board.incorrectTotalTiles(), 2);
    struct Step {
        int tile, color, count;
        const char* what;
    };
    // The steps share one board, so each count builds on the rows before it and the order matters.
    const Step steps[] = {
        {0, 1, 2, "a wrong tile painted another wrong colour"},
        {0, 2, 1, "a wrong tile painted right"},
        {0, 2, 1, "a right tile painted its own colour again"},
        {1, 3, 2, "a blank-correct tile painted over"},
        {1, 0, 1, "the blank-correct tile painted blank again"},
        {0, 3, 2, "a right tile painted wrong"},
        {0, 2, 1, "and right again"},
        {2, 1, 0, "the last wrong tile"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Paint(board, s.tile, s.color);
        EXPECT_EQ(board.incorrectTotalTiles(), s.count);
    }
    EXPECT_TRUE(board.CheckIfCompleteAll());
    EXPECT_EQ(board.GetPictureToSave(), (std::vector<int>{2, 0, 1}));
}

TEST(Board, ResettingTheColoursLeavesTheCountAsItWas) {
    Board board = Built({1, 1}, 1, 2);
    Paint(board, 0, 1);
    // Painting tile 0 brought the count from 2 to 1. The reset makes both tiles blank but does not
    // recount, so the count still reads 1.
    board.ResetCurrentTilesColors();
    EXPECT_EQ(board.GetPictureToSave(), (std::vector<int>{0, 0}));
    EXPECT_EQ(board.incorrectTotalTiles(), 1);
}

TEST(Board, IndicesOutsideTheBoardChangeNothing) {
    Board board = Built({1, 1}, 1, 2);
    // A two-tile board has indices 0 and 1, so -1 and 2 lie just outside either end.
    board.SetWasCorrect(-1);
    board.CheckCorrecTile(2);
    EXPECT_EQ(board.incorrectTotalTiles(), 2);
}

TEST(PictureData, ABlankPictureHasItsSizeInZeros) {
    PictureData p;
    p.rows = 2;
    p.columns = 3;
    p._dataPicture = {1, 2, 1, 0, 0, 1};
    EXPECT_EQ(p.GetDataPicture(true), p._dataPicture);
    EXPECT_EQ(p.GetDataPicture(false), std::vector<int>(6, 0));
}

nlohmann::json Picture() {
    return {{"name", "Heart"},
            {"rows", 2},
            {"columns", 3},
            {"palette", {"#fff8ec", "#f2554a", "#c7352f"}},
            {"grid", {"010", "121"}}};
}

TEST(PictureData, ReadsRowsOfPaletteDigits) {
    PictureData p = Picture().get<PictureData>();
    EXPECT_EQ(p.name, "Heart");
    EXPECT_EQ(p.rows, 2);
    EXPECT_EQ(p.columns, 3);
    // The rows are joined from the top, "010" and then "121", one digit for each tile.
    EXPECT_EQ(p._dataPicture, (std::vector<int>{0, 1, 0, 1, 2, 1}));
    ASSERT_EQ(p.GetColors().size(), 3u);
    EXPECT_NEAR(p.GetColors()[1].r, 0xf2 / 255.f, 1e-4f);
}

TEST(PictureData, RefusesAPictureThatIsNotWhollyRight) {
    struct Case {
        const char* what;
        const char* key;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"a row too few", "grid", {"010"}},
        {"a row too short", "grid", {"010", "12"}},
        {"a digit outside the palette", "grid", {"010", "131"}},
        {"a letter for a digit", "grid", {"010", "1a1"}},
        {"no rows", "rows", 0},
        {"too many columns", "columns", 65},
        {"a one-colour palette", "palette", {"#fff8ec"}},
        {"a colour that is not hex", "palette", {"#fff8ec", "red", "#c7352f"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh good picture and spoils one key, so a throw can be traced
        // to that key.
        nlohmann::json j = Picture();
        j[c.key] = c.value;
        EXPECT_ANY_THROW(j.get<PictureData>());
    }
}

TEST(SetupBoard, TheRectangleHoldsTheGrid) {
    SetupBoard setup;
    setup._rows = 20;
    setup._columns = 16;
    setup._cellSizeBigBoard = {30.f, 30.f};
    setup._cellSizeMiniBoard = {10.f, 10.f};
    setup._spaceBetweenTile = 2.f;
    // There is one gap fewer than there are cells. The width is 16 * 30 + 15 * 2 = 510, from the
    // columns, and the height is 20 * 30 + 19 * 2 = 638, from the rows.
    EXPECT_EQ(setup.SizeDeltaBigBoard(), (zv::Vector2{16 * 30 + 15 * 2, 20 * 30 + 19 * 2}));
    EXPECT_EQ(setup.SizeDeltaMiniBoard(), (zv::Vector2{16 * 10 + 15 * 2, 20 * 10 + 19 * 2}));
}

}  // namespace
}  // namespace zorvani
