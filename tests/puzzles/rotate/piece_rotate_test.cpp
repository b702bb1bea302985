/*
 * Checks the quarter-turn puzzle at two levels: the direction counter and the interval values by
 * themselves, and the tiles inside the real scene. The scene tests open a level, let its start
 * moves finish with Settle, then tap tiles and compare direction, drawn angle, reports and sounds.
 * Start directions vary within 1 to 3, so tests that tap read the direction first and work out
 * what to expect from it.
 */
#include "puzzles/rotate/piece_rotate.h"

#include <gtest/gtest.h>

#include "rotate_fixture.h"

namespace zorvani::rotate::testing {
namespace {

TEST(PieceRotateDirectionTest, QuarterTurnsWrapAfterThree) {
    PieceRotateDirection direction;
    const int expected[] = {1, 2, 3, 0, 1};
    for (int turn : expected) {
        direction.UpdateDirection();
        EXPECT_EQ(direction.GetDirection(), turn);
    }
    // Values below zero wrap as well: -1 reads back as 3, one quarter turn short of a full circle.
    direction.SetDirection(-1);
    EXPECT_EQ(direction.GetDirection(), 3);
}

TEST_F(RotateSceneTest, TheFirstTileStaysUprightAndTheOthersTurnOneToThreeQuarters) {
    Open(1);
    Step();
    // This has to come before Settle: after one step the tiles still stand at 0 degrees, and the
    // start turns follow later.
    for (PieceRotable* tile : Tiles()) EXPECT_NEAR(Angle(tile), 0.f, 0.01f) << "seen whole first";
    Settle(3.f);
    std::vector<PieceRotable*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_TRUE(tiles[0]->Rotate()->IsCorrect());
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        const int d = tiles[i]->Rotate()->direction();
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 3);
        EXPECT_NEAR(Angle(tiles[i]), static_cast<float>(d) * 90.f, 0.5f);
    }
}

TEST_F(RotateSceneTest, TapsNeededAreTheQuarterTurnsLeftAndFourTapsComeBack) {
    Open(1);
    Settle(3.f);
    for (PieceRotable* tile : Tiles()) {
        if (tile->id() == 0) continue;
        SCOPED_TRACE(tile->id());
        const int start = tile->Rotate()->direction();
        reports.clear();
        for (int tap = 1; tap <= 4; ++tap) {
            TapTile(tile);
            // With start 3 the first tap gives 4 % 4 = 0, upright, and the next three give 1, 2
            // and 3 again. Each tile is back at its start before the next is tapped, so the board
            // is never all upright and no win cuts in.
            const bool upright = (start + tap) % 4 == 0;
            EXPECT_EQ(tile->Rotate()->IsCorrect(), upright);
            EXPECT_TRUE(reports.back() == std::make_pair(tile->id(), upright));
        }
        EXPECT_EQ(tile->Rotate()->direction(), start);
        EXPECT_NEAR(Angle(tile), static_cast<float>(start) * 90.f, 0.5f);
    }
}

TEST_F(RotateSceneTest, TapsDuringATurnOnlyPlayTheTapSound) {
    Open(0);
    Settle(3.f);
    PieceRotable* tile = Tiles()[1];
    const int start = tile->Rotate()->direction();
    TapTile(tile, 0.1f);
    ASSERT_TRUE(tile->Rotate()->isTurning());
    // This tap comes 0.1 s and the next 0.2 s after the first, both inside its turn. They add two
    // sounds but no quarter turn and no report.
    TapTile(tile, 0.1f);
    TapTile(tile, 0.6f);
    EXPECT_EQ(tile->Rotate()->direction(), (start + 1) % 4);
    EXPECT_EQ(Plays("puzzle_pickup"), 3);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(RotateSceneTest, TheWinIsHandledOnceAndThePanelWaitsForTheTilesToPop) {
    Open(0);
    Settle(3.f);
    std::vector<PieceRotable*> tiles = Tiles();
    // The direction is tested before each tap, so a tile that is already upright is not turned
    // away again.
    for (PieceRotable* tile : tiles)
        while (!tile->Rotate()->IsCorrect()) TapTile(tile);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(manager->checker()->CheckAreAllCorrects());
    // Raises the shared event by hand, as a tile would, to show that a late correct report does
    // not count as a second win.
    PieceRotate::CheckedPieceCorrectDirectionEvent.Raise(0, true);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(zv::GameObject::Find("FullPicture")) << "the picture is shown under the tiles";
    // 4 tiles: 4 x 0.16 s + 1.5 s.
    EXPECT_FLOAT_EQ(sequence->time(), 0.16f);
    // 4 x 0.16 + 1.5 = 2.14 s, which lies between the two checks at 2.05 and 2.2 s.
    StepSeconds(2.05f);
    EXPECT_FALSE(PanelShown());
    StepSeconds(0.15f);
    EXPECT_TRUE(PanelShown());
    for (PieceRotable* tile : tiles) EXPECT_FALSE(tile->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zorvani::rotate::testing

namespace zorvani::rotate::testing {
namespace {

// Each limit is checked on both sides: the move interval changes between 24 and 25 tiles, the end
// interval and punch between 12 and 13.
TEST(RotateSequenceValuesTest, IntervalsAndPunchesChangeAtTheirTileCounts) {
    const PieceSequenceValues v = PiecesRotateFacade::SequenceValues();
    EXPECT_FALSE(v.appearInterval) << "the tiles show from the start";
    EXPECT_FLOAT_EQ(v.moveInterval(24), 0.05f);
    EXPECT_FLOAT_EQ(v.moveInterval(25), 0.1f);
    EXPECT_FLOAT_EQ(v.endInterval(12), 0.16f);
    EXPECT_FLOAT_EQ(v.endPunchSeconds(12), 0.25f);
    EXPECT_FLOAT_EQ(v.endInterval(13), 0.08f);
    EXPECT_FLOAT_EQ(v.endPunchSeconds(13), 0.18f);
    EXPECT_FLOAT_EQ(v.endInterval(12) * 12.f + PuzzleRotateManager::VALUES.extraWinDelay, 3.42f);
}

TEST_F(RotateSceneTest, StillBoardAsksForNoFrames) {
    Open(1);
    Settle(3.f);
    StepSeconds(1.f);
    // A tween or animator still running would ask for a frame much sooner than this.
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.5f);
}

}  // namespace
}  // namespace zorvani::rotate::testing
