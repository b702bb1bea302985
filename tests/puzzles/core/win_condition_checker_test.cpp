/*
 * Checks the rule that turns one flag per piece into a single win event. Init sizes the flags and
 * sets them false, OnPieceChange writes one of them, and the event is raised when a report first
 * leaves them all true in that round. The helper struct counts the events, which tells no win, one
 * win and a repeated win apart.
 */
#include "puzzles/core/win_condition_checker.h"

#include <gtest/gtest.h>

namespace zorvani::testing {
namespace {

struct Checker {
    // The handler captures this, so the object has to stay at the address where it was built.
    explicit Checker(int pieces) {
        checker.Init(pieces);
        checker.WinGameEvent.Subscribe([this] { ++wins; });
    }
    WinConditionChecker checker;
    int wins = 0;
};

TEST(WinConditionCheckerTest, TheReportThatTurnsTheLastFlagTrueWins) {
    Checker c(3);
    c.checker.OnPieceChange(0, true);
    c.checker.OnPieceChange(2, true);
    EXPECT_EQ(c.wins, 0);
    EXPECT_FALSE(c.checker.CheckAreAllCorrects());
    c.checker.OnPieceChange(1, true);
    EXPECT_EQ(c.wins, 1);
    EXPECT_TRUE(c.checker.CheckAreAllCorrects());
}

TEST(WinConditionCheckerTest, AFlagThatTurnsBackFalseMustBeRightAgain) {
    Checker c(2);
    c.checker.OnPieceChange(0, true);
    c.checker.OnPieceChange(0, false);
    c.checker.OnPieceChange(1, true);
    // Both ids have been reported true by now, but the flags stand at {false, true}.
    EXPECT_EQ(c.wins, 0);
    c.checker.OnPieceChange(0, true);
    EXPECT_EQ(c.wins, 1);
}

// Every game handles its win once: later reports while all flags stay true are no new win.
TEST(WinConditionCheckerTest, TheWinIsRaisedOnce) {
    Checker c(2);
    c.checker.OnPieceChange(0, true);
    c.checker.OnPieceChange(1, true);
    c.checker.OnPieceChange(1, true);
    c.checker.OnPieceChange(0, false);
    c.checker.OnPieceChange(0, true);
    EXPECT_EQ(c.wins, 1);
    EXPECT_TRUE(c.checker.won());
}

TEST(WinConditionCheckerTest, ABoardOfNoPiecesNeverWinsAndStrayIdsChangeNothing) {
    Checker none(0);
    none.checker.OnPieceChange(0, true);
    EXPECT_EQ(none.wins, 0);
    Checker c(1);
    c.checker.OnPieceChange(5, true);
    c.checker.OnPieceChange(-1, true);
    EXPECT_EQ(c.wins, 0);
    EXPECT_EQ(c.checker.flags(), std::vector<bool>{false});
}

TEST(WinConditionCheckerTest, InitStartsAFreshRound) {
    Checker c(1);
    c.checker.OnPieceChange(0, true);
    c.checker.Init(2);
    EXPECT_EQ(c.checker.flags(), std::vector<bool>(2, false));
    c.checker.OnPieceChange(0, true);
    c.checker.OnPieceChange(1, true);
    // One win per round: the subscription made before the second Init is still in place after it.
    EXPECT_EQ(c.wins, 2);
}

}  // namespace
}  // namespace zorvani::testing
