/*
 * Checks how a board's texture follows its tiles. Setting a colour or showing help only marks the
 * board as not idle; the pixels are painted during the frame, a limited number of cells at a time,
 * and the repainted area is recorded for upload. The tests therefore run frames between a change
 * and reading pixels.
 */
#include "tile_painting/board_texture.h"

#include <gtest/gtest.h>

#include "tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

// The middle pixel shows the tile's colour, or the help dot while help is on, as the dot covers
// it.
zv::Color32 CentreOf(const BoardTexture& board, int cell) {
    zv::RectInt r = board.CellRect(cell);
    return board.texture()->GetPixel32(r.x + r.width / 2, r.y + r.height / 2);
}

TEST_F(TilePaintingTest, OnePaintedTileChangesAndUploadsOnlyItsCell) {
    Build();
    Step();
    BoardTexture* board = paint->boardTexture();
    const zv::Texture2D& texture = *board->texture();
    // Three 200-pixel cells and two 20-pixel gaps a row, the first row at the top.
    EXPECT_EQ(texture.width(), 3 * 200 + 2 * 20);
    EXPECT_EQ(texture.height(), 2 * 200 + 20);
    // The origin is at the bottom left, so the top row starts at 200 + 20 = 220, and the third
    // column at 2 * 220 = 440.
    EXPECT_EQ(board->CellRect(0), (zv::RectInt{0, 220, 200, 200}));
    EXPECT_EQ(board->CellRect(5), (zv::RectInt{440, 0, 200, 200}));

    // Marks the current version as uploaded, so the dirty area below comes from this one change.
    board->texture()->gpuSlot().Uploaded(texture.version());
    board->SetTileColor(4, zv::Color::FromHex("#4fa8e8"));
    EXPECT_TRUE(IsEmpty(board->texture()->gpuSlot().dirty)) << "painted at the end of the frame";
    Step();
    EXPECT_EQ(board->texture()->gpuSlot().dirty, board->CellRect(4));
    EXPECT_EQ(CentreOf(*board, 4), zv::Color32::From(zv::Color::FromHex("#4fa8e8")));
    EXPECT_EQ(CentreOf(*board, 3), zv::Color32::From(zv::Color::FromHex("#fff8ec")));
}

TEST_F(TilePaintingTest, TheHelpDotShowsTheCorrectColourOverTheTile) {
    Build();
    Step();
    BoardTexture* board = paint->boardTexture();
    zv::Color32 blank = CentreOf(*board, 1);
    Press(help);
    Step();
    // Tile 1 wants blue: its middle shows the blue drop over the blank tile.
    EXPECT_EQ(CentreOf(*board, 1), zv::Color32::From(zv::Color::FromHex("#4fa8e8")));
    // The same button turns help off again, and the tile must get its old colour back.
    Press(help);
    Step();
    EXPECT_EQ(CentreOf(*board, 1), blank);
}

TEST_F(TilePaintingTest, AWholeBoardRepaintIsSpreadOverFrames) {
    zv::GameObject* go = nullptr;
    BoardTexture* board = nullptr;
    {
        zv::World::BuildGuard guard(world);
        go = zv::GameObject::Create("Board");
        board = go->AddComponent<BoardTexture>();
    }
    board->Setup(nullptr, 16, 16, 2.f, TileLook::Plain(8));
    Step();
    // The first full paint has to finish before frames are counted.
    Step(3);
    ASSERT_TRUE(board->Idle());
    for (int i = 0; i < 256; ++i) board->SetHelpShown(i, true);
    int frames = 0;
    // The limit of 10 ends the loop if the board never becomes idle.
    while (!board->Idle() && frames < 10) {
        Step();
        ++frames;
    }
    // Holds only while the cells per frame divide 256 exactly, since a remainder would cost one
    // more frame.
    EXPECT_EQ(frames, 256 / BoardTexture::CELLS_PER_FRAME);
}

TEST_F(TilePaintingTest, AStillBoardAsksForNoFrames) {
    Build();
    Step(3);
    EXPECT_TRUE(paint->boardTexture()->Idle());
    paint->TilePaint(0, zv::Color::black());
    EXPECT_FALSE(paint->boardTexture()->Idle());
    Step();
    EXPECT_TRUE(paint->boardTexture()->Idle());
}

}  // namespace
}  // namespace zorvani::testing
