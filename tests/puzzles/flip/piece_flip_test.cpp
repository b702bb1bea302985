/*
 * Plays the flip game in its real scene by tapping cards, then looks at the faces, reports, sounds
 * and the win. Face 0 is the chosen picture and counts as right, and the faces after it are the
 * extras. A tap on a free card that is at rest turns it one face on, wrapping after the last, and
 * raises one report with the card's id and whether it is now right. The win depends on the state
 * of all cards at once, not on how often each has been right.
 */
#include "puzzles/flip/piece_flip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flip_fixture.h"
#include "platform/ui/image.h"

namespace zorvani::flip::testing {
namespace {

TEST_F(FlipSceneTest, EveryCardHasThePictureAndAllExtrasAndStartsOnAWrongFace) {
    Open(1, 4);
    const std::vector<PuzzleSprite>& extras = PuzzleSelectedData::Shared()->SpritesExtra();
    for (PieceFlip* card : Cards()) {
        const std::vector<PuzzleSprite>& faces = card->faces()->Sprites();
        ASSERT_EQ(faces.size(), 5u);
        EXPECT_EQ(faces[0], picture);
        // A card may hold the extras in its own order, so both lists are sorted before they are
        // compared. The chosen picture is checked apart because it must come first.
        std::vector<PuzzleSprite> rest(faces.begin() + 1, faces.end()), all = extras;
        std::sort(rest.begin(), rest.end());
        std::sort(all.begin(), all.end());
        EXPECT_EQ(rest, all);
    }
    Settle();
    std::vector<PieceFlip*> cards = Cards();
    EXPECT_TRUE(cards[0]->IsCorrect());
    for (std::size_t i = 1; i < cards.size(); ++i) {
        EXPECT_GE(Face(cards[i]), 1);
        EXPECT_LE(Face(cards[i]), 4);
    }
}

TEST_F(FlipSceneTest, FiveTapsOnAFiveFacedCardBringItBackAndEachTurnReports) {
    Open(1, 4);
    Settle();
    PieceFlip* card = Cards()[4];
    const int start = Face(card);
    for (int tap = 1; tap <= 5; ++tap) {
        TapCard(card);
        // From start 3 the faces run 4, 0, 1, 2, 3: the remainder wraps past the last extra to the
        // chosen picture.
        EXPECT_EQ(Face(card), (start + tap) % 5);
        ASSERT_EQ(reports.size(), static_cast<std::size_t>(tap));
        EXPECT_TRUE(reports.back() == std::make_pair(4, Face(card) == 0));
    }
    EXPECT_EQ(Face(card), start);
    EXPECT_EQ(Plays("puzzle_pickup"), 5);
    EXPECT_EQ(Plays("puzzle_snap"), 1) << "one pass over the right face";
}

TEST_F(FlipSceneTest, TheFirstCardIsRightAndLocked) {
    Open(1, 4);
    Settle();
    PieceFlip* first = Cards()[0];
    EXPECT_TRUE(first->isNotClickable());
    TapCard(first);
    EXPECT_EQ(Face(first), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(Plays("puzzle_pickup"), 0);
}

TEST_F(FlipSceneTest, TapsDuringATurnOnlyPlayTheTapSound) {
    Open(1, 4);
    Settle();
    PieceFlip* card = Cards()[2];
    const int start = Face(card);
    TapCard(card, 0.2f);
    // Guards the premise: if the turn were already over, the next taps would start turns of their
    // own.
    ASSERT_TRUE(card->isTurning());
    TapCard(card, 0.2f);
    TapCard(card, 1.f);
    EXPECT_EQ(Face(card), (start + 1) % 5);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(Plays("puzzle_pickup"), 3);
}

TEST_F(FlipSceneTest, ARightCardTurnedAwayAndBackReportsWrongThenRight) {
    Open(0, 1);
    Settle();
    PieceFlip* card = Cards()[1];
    ASSERT_EQ(Face(card), 1) << "one extra: its only wrong face";
    // With two faces the taps go from 1 to 0, 1 and 0 again, which gives the reports true, false,
    // true.
    TapCard(card);
    TapCard(card);
    TapCard(card);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_TRUE(reports[0] == std::make_pair(1, true));
    EXPECT_TRUE(reports[1] == std::make_pair(1, false));
    EXPECT_TRUE(reports[2] == std::make_pair(1, true));
    // Card 2 was never tapped and still shows a wrong face, so its false flag holds the win back
    // although card 1 is right.
    EXPECT_FALSE(manager->checker()->flags()[2]);
    EXPECT_EQ(wins, 0) << "the win needs every card right at once";
}

// With only the chosen picture (a single default picture, a first family photo) a card has no
// wrong face: it starts right, and the game is still won.
TEST_F(FlipSceneTest, CardsWithOnlyTheChosenPictureStartRightAndTheGameIsWon) {
    Open(0, 0);
    // No card is tapped in this test, so the win has to come out of the opening itself.
    Settle(4.f);
    for (PieceFlip* card : Cards()) {
        EXPECT_EQ(Face(card), 0);
        EXPECT_EQ(card->faces()->Sprites().size(), 1u);
    }
    EXPECT_EQ(wins, 1);
}

TEST_F(FlipSceneTest, TheWinIsHandledOnceAndThePanelWaitsForTheCardsToPop) {
    Open(0, 4);
    Settle();
    std::vector<PieceFlip*> cards = Cards();
    // A card on face 3 of 5 needs two taps, to 4 and then to 0; one that is already right gets
    // none.
    for (PieceFlip* card : cards)
        while (!card->IsCorrect()) TapCard(card);
    EXPECT_EQ(wins, 1);
    // Repeats a right report by hand after the win, which must not be counted as a second one.
    PieceFlip::CheckedPieceCorrectDirectionEvent.Raise(0, true);
    EXPECT_EQ(wins, 1);
    // 4 cards: 4 x 0.16 s + 2 s.
    EXPECT_FLOAT_EQ(sequence->time(), 0.16f);
    // The total of 0.64 + 2 = 2.64 s lies between the two checks, made after 2.5 s and 2.7 s of
    // stepping.
    StepSeconds(2.5f);
    EXPECT_FALSE(PanelShown());
    StepSeconds(0.2f);
    EXPECT_TRUE(PanelShown());
    for (PieceFlip* card : cards) EXPECT_FALSE(card->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zorvani::flip::testing

namespace zorvani::flip::testing {
namespace {

// Both sides of the bound are pinned. The shorter interval makes the larger board finish sooner:
// 13 cards take 0.04 x 13 = 0.52 s at the end, 12 cards take 0.16 x 12 = 1.92 s.
TEST(FlipSequenceValuesTest, IntervalsChangeAtThirteenCards) {
    const PieceSequenceValues v = PiecesFlipFacade::SequenceValues();
    EXPECT_FLOAT_EQ(v.appearInterval(12), 0.1f);
    EXPECT_FLOAT_EQ(v.moveInterval(12), 0.16f);
    EXPECT_FLOAT_EQ(v.endInterval(12), 0.16f);
    EXPECT_FLOAT_EQ(v.appearInterval(13), 0.03f);
    EXPECT_FLOAT_EQ(v.moveInterval(13), 0.03f);
    EXPECT_FLOAT_EQ(v.endInterval(13), 0.04f);
    EXPECT_TRUE(v.hideWinImageBeforeMoves);
    // 12 cards: 0.16 x 12 + 2 = 3.92 s.
    EXPECT_FLOAT_EQ(v.endInterval(12) * 12.f + PuzzleFlipManager::VALUES.extraWinDelay, 3.92f);
}

TEST_F(FlipSceneTest, StillBoardAsksForNoFrames) {
    Open(1, 4);
    Settle();
    StepSeconds(1.f);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.5f);
}

}  // namespace
}  // namespace zorvani::flip::testing
