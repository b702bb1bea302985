/*
 * Follows the slide game as a whole scene: the bands and reels of each level, the name its play
 * time is reported under, the way from the last solved band to the win panel, and the start
 * without a chosen picture. A solved band reports to the manager's checker, and the win then runs
 * a timed sequence before the panel shows. The interval table behind that timing is checked
 * separately, without a scene.
 */
#include <gtest/gtest.h>

#include "app_shell/analytics/time_controller.h"
#include "puzzles/core/audio_facade.h"
#include "slide_fixture.h"

namespace zorvani::slide::testing {
namespace {

TEST_F(SlideSceneTest, EveryLevelHasItsBandsAndReportsPlayTimeAsPuzzles) {
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        Open(level, 4);
        EXPECT_EQ(static_cast<int>(Bands().size()), SLIDE_BANDS[level]);
        EXPECT_EQ(manager->checker()->flags().size(), Bands().size());
        // A reel holds the level's number of extras plus one place for the chosen picture.
        EXPECT_EQ(Bands()[0]->SpritesGroupLimit(), SLIDE_EXTRAS[level] + 1);
    }
    auto* timer = zv::FindObjectOfType<TimeController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GameName, "Puzzles");
}

TEST_F(SlideSceneTest, TheWinIsHandledOnceAndThePanelWaitsForTheBandsToPop) {
    Open(1, 4);
    Settle();
    std::vector<BandSlide*> bands = Bands();
    // Solve leaves a band alone that is already correct, as the first one is after the start
    // moves. The wait inside its last press is long enough for the win to be counted before the
    // next line.
    for (BandSlide* band : bands) Solve(band);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(manager->checker()->CheckAreAllCorrects());
    EXPECT_TRUE(zv::GameObject::Find("NotTouch"));
    EXPECT_FALSE(zv::GameObject::Find("BackButton"));
    // A further correct report is no second win.
    BandSlide::CheckedPieceCorrectEvent.Raise(0, true);
    EXPECT_EQ(wins, 1);
    // 3 bands: 3 x 0.16 s + 1.5 s after the win.
    EXPECT_FLOAT_EQ(sequence->time(), 0.16f);
    // 3 x 0.16 + 1.5 = 1.98 s, which lies between the two checks at 1.9 and 2.1 s.
    StepSeconds(1.9f);
    EXPECT_FALSE(PanelShown());
    StepSeconds(0.2f);
    EXPECT_TRUE(PanelShown());
    for (BandSlide* band : bands) EXPECT_FALSE(band->centerCell()->gameObject()->activeSelf());
    EXPECT_TRUE(zv::GameObject::Find("FullPicture")) << "the whole picture is left";
}

// Straight from the command line (or the monkey) nothing has been chosen yet.
TEST_F(SlideSceneTest, OpenedWithoutAChoiceItPlaysADefaultPictureWithFourOthers) {
    // Loads the scene by name and not through Open, which takes a level and a number of extras, so
    // the game has to fill in the shared choice itself.
    world.LoadNow(SLIDE_SCENE);
    Step();
    const PuzzleSelectedData& data = *PuzzleSelectedData::Shared();
    ASSERT_TRUE(data.CurrentSprite());
    EXPECT_EQ(data.SpritesExtra().size(), 4u);
    // A repeat of the chosen picture among the extras would put it into a reel twice.
    for (const PuzzleSprite& extra : data.SpritesExtra()) EXPECT_NE(extra, data.CurrentSprite());
    EXPECT_EQ(Bands()[0]->reel()[0], data.CurrentSprite());
}

TEST_F(SlideSceneTest, StillBoardAsksForNoFrames) {
    Open(0, 4);
    Settle();
    StepSeconds(1.f);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.5f);
}

}  // namespace
}  // namespace zorvani::slide::testing

namespace zorvani::slide::testing {
namespace {

TEST(SlideSequenceValuesTest, IntervalsChangeAtTheirBandCounts) {
    const PieceSequenceValues v = PiecesSlideFacade::SequenceValues();
    struct Case {
        int bands;
        float appear, move, end;
    };
    // The appear interval grows with the board, 0.08 s for each band: 12 give 0.96 and 25 give 2.
    // The other two are steps, so the rows stand on either side of them: 12 and 13 for the end, 24
    // and 25 for the move.
    const Case cases[] = {{12, 0.96f, 0.05f, 0.16f},
                          {13, 1.04f, 0.05f, 0.08f},
                          {24, 1.92f, 0.05f, 0.08f},
                          {25, 2.f, 0.1f, 0.08f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bands);
        EXPECT_FLOAT_EQ(v.appearInterval(c.bands), c.appear);
        EXPECT_FLOAT_EQ(v.moveInterval(c.bands), c.move);
        EXPECT_FLOAT_EQ(v.endInterval(c.bands), c.end);
    }
    // 12 bands: the panel opens 12 x 0.16 + 1.5 = 3.42 s after the win.
    EXPECT_FLOAT_EQ(v.endInterval(12) * 12.f + PuzzleSlideManager::VALUES.extraWinDelay, 3.42f);
}

}  // namespace
}  // namespace zorvani::slide::testing
