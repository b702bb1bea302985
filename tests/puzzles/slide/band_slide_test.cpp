/*
 * Checks the bands of the slide puzzle in its real scene: what each reel holds, where the start
 * moves leave the bands, and what a roll changes. A test opens a level with a number of extra
 * pictures, lets the start moves settle, then rolls a band and reads its centre index and the
 * reports. Rolling down raises that index by one and rolling up lowers it, both wrapping at the
 * ends of the reel; index 0 is the chosen picture.
 */
#include "puzzles/slide/band_slide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "slide_fixture.h"

namespace zorvani::slide::testing {
namespace {

TEST_F(SlideSceneTest, EachReelIsThePictureThenItsOwnOrderOfTheExtras) {
    Open(2, 4);
    const std::vector<PuzzleSprite>& extras = PuzzleSelectedData::Shared()->SpritesExtra();
    for (BandSlide* band : Bands()) {
        ASSERT_EQ(band->SpritesGroupLimit(), 5);
        EXPECT_EQ(band->reel()[0], picture);
        std::vector<PuzzleSprite> rest(band->reel().begin() + 1, band->reel().end());
        // Both lists are sorted because the order differs from band to band; what must match is
        // that each extra is there, once.
        std::sort(rest.begin(), rest.end());
        std::vector<PuzzleSprite> all = extras;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(rest, all);
    }
}

TEST_F(SlideSceneTest, TheFirstBandRollsBackToItsPartAndTheOthersOneToFourPicturesAway) {
    Open(2, 4);
    Settle();
    std::vector<BandSlide*> bands = Bands();
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_TRUE(bands[0]->IsCorrect());
    for (std::size_t i = 1; i < bands.size(); ++i) {
        // On a reel of five, indexes 1 to 4 are the wrong pictures, so no band but the first
        // starts out solved.
        EXPECT_GE(bands[i]->centerSpriteIndex(), 1);
        EXPECT_LE(bands[i]->centerSpriteIndex(), 4);
        EXPECT_FALSE(bands[i]->isMoving());
    }
    EXPECT_TRUE(Logged("Animating the correct"));
    EXPECT_TRUE(Logged("Times to move"));
    EXPECT_FALSE(zv::GameObject::Find("ClickBlocker")) << "the board takes presses after the start";
}

TEST_F(SlideSceneTest, ABandThatRollsOntoItsPartFlashesLosesItsButtonsAndReports) {
    Open(2, 4);
    Settle();
    BandSlide* band = Bands()[1];
    while (band->centerSpriteIndex() != 4) Press(band, true);
    // The band now stands one roll short: from 4, the last index of five, the next roll down wraps
    // to 0.
    ASSERT_TRUE(reports.back() == std::make_pair(1, false));
    EXPECT_EQ(band->upSpriteIndex(), 0) << "after the last picture comes the first";
    band->buttonsMove[1]->Press();
    // Goes frame by frame, since the fixture's Press would step 0.35 s at once and could run past
    // the flash. The limit of 30 frames ends the loop if the band never gets there, and the assert
    // below then reports it.
    for (int frame = 0; frame < 30 && !band->IsCorrect(); ++frame) Step();
    ASSERT_TRUE(band->IsCorrect());
    Step(6);
    PieceSlide* cell = band->centerCell();
    EXPECT_LT(cell->ImageSeteable()->GetImage()->color.a, 1.f) << "the flash dims it";
    StepSeconds(0.5f);
    EXPECT_TRUE(reports.back() == std::make_pair(1, true));
    for (const zv::Ref<zv::Button>& button : band->buttonsMove)
        EXPECT_FALSE(button->interactable());
    EXPECT_EQ(band->_buttonsAnimator->currentStateName(), "Disappear");
    EXPECT_EQ(Plays("puzzle_snap"), 1);
    // A correct band stays.
    const std::size_t before = reports.size();
    band->buttonsMove[0]->Press();
    StepSeconds(0.5f);
    EXPECT_TRUE(band->IsCorrect());
    EXPECT_EQ(reports.size(), before);
}

TEST_F(SlideSceneTest, PressesDuringARollAreIgnored) {
    Open(2, 4);
    Settle();
    BandSlide* band = Bands()[2];
    const int start = band->centerSpriteIndex();
    // Presses the button directly, because the fixture's Press would wait for the roll to end.
    band->buttonsMove[0]->Press();
    Step(4);
    EXPECT_TRUE(band->isMoving());
    band->buttonsMove[0]->Press();
    band->buttonsMove[1]->Press();
    StepSeconds(0.6f);
    // The start index is 1 to 4, so one roll up lands on start - 1 without wrapping. A second roll
    // up, or one back down, would give another index.
    EXPECT_EQ(band->centerSpriteIndex(), start - 1);
    EXPECT_EQ(reports.size(), 1u) << "one roll, one report";
}

TEST_F(SlideSceneTest, RollingUpFromTheFirstPictureShowsTheLast) {
    Open(2, 4);
    Settle();
    BandSlide* band = Bands()[0];
    ASSERT_EQ(band->centerSpriteIndex(), 0);
    // With the first picture in the centre, its neighbour below is the last one, which is what a
    // roll up brings in.
    EXPECT_EQ(band->downSpriteIndex(), 4);
    // Asked for directly instead of through a button, and it rolls although the band already shows
    // its part.
    band->MoveUp();
    StepSeconds(0.4f);
    EXPECT_EQ(band->centerSpriteIndex(), 4);
    EXPECT_EQ(band->upSpriteIndex(), 0);
}

// A single default picture (or a first family photo) leaves no extras: every reel holds the
// chosen picture alone, every band ends its start moves on it and the game is won.
TEST_F(SlideSceneTest, WithoutExtrasEveryBandEndsCorrectAndTheGameIsWon) {
    Open(0, 0);
    Settle(4.f);
    // No button is pressed in this test; the win comes from the start moves alone.
    for (BandSlide* band : Bands()) EXPECT_TRUE(band->IsCorrect());
    EXPECT_EQ(wins, 1);
    StepSeconds(3.f);
    EXPECT_TRUE(PanelShown());
}

}  // namespace
}  // namespace zorvani::slide::testing
