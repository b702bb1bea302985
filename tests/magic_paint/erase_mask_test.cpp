/*
 * Checks how a cover is scratched away: which pixels a brush clears, how they are counted, and
 * when scratching starts or is refused. BuildCover makes the cover, and a first Step runs before
 * the input. Scratches come from simulated presses and drags or straight from ScratchLocal. The
 * running count in colorA is compared with ClearPixels, a full scan of the texture, so that
 * overlapping strokes cannot count a pixel twice unnoticed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "magic_paint_fixture.h"
#include "platform/test_support.h"

namespace zorvani::testing {
namespace {

TEST_F(MagicPaintTest, TheCoverShowsAWritableCopyAndLeavesTheSceneTextureAlone) {
    BuildCover(200, 100);
    Step();
    ASSERT_TRUE(mask->MyTex());
    EXPECT_NE(mask->MyTex(), source);
    EXPECT_EQ(mask->uiTex->texture, mask->MyTex());
    // The maximum is the number of pixels in the cover, 20000 here, the same unit in which colorA
    // counts cleared ones.
    EXPECT_EQ(mask->maxColorA(), 200.f * 100.f);
    Press(Screen({0.f, 0.f}));
    EXPECT_EQ(source->GetAlpha(100, 50), 255) << "the scene's texture must stay whole";
    EXPECT_EQ(AlphaAt(0, 0), 0);
}

TEST_F(MagicPaintTest, APressClearsTheBrushDiscAndCountsWhatItCleared) {
    BuildCover(200, 100, 10);
    Step();
    Press(Screen({0.f, 0.f}));
    EXPECT_TRUE(mask->isStartEraser);
    EXPECT_EQ(starts, 1);
    struct Probe {
        int i, j;
        bool clear;
    };
    // With radius 10 a pixel is cleared when its squared distance is at most 100: (7,7) gives 98
    // and goes, (0,-10) gives exactly 100 and goes, (8,8) gives 128 and stays.
    const Probe probes[] = {{0, 0, true},   {9, 0, true},  {0, -10, true}, {7, 7, true},
                            {11, 0, false}, {8, 8, false}, {0, 12, false}, {-11, 0, false}};
    for (const Probe& p : probes) EXPECT_EQ(AlphaAt(p.i, p.j) == 0, p.clear) << p.i << "," << p.j;
    // About the disc's area, each pixel once.
    EXPECT_NEAR(mask->colorA(), 3.14159f * 100.f, 20.f);
    EXPECT_EQ(static_cast<int64_t>(mask->colorA()), ClearPixels());
    // Colour stays under a cleared pixel.
    EXPECT_EQ(mask->MyTex()->GetPixel32(100, 50).r, 120);
}

TEST_F(MagicPaintTest, APressOffTheCoverScratchesNothingButStillStartsTheEffects) {
    BuildCover(200, 100, 10);
    Step();
    // The cover spans x in (-100, 100) and y in (-50, 50), strictly; its touch area is larger.
    const Vector2 offCover[] = {{-130.f, 0.f}, {0.f, 70.f}, {100.f, 0.f}, {-40.f, -50.f}};
    for (Vector2 local : offCover) {
        SCOPED_TRACE(::testing::PrintToString(local.x) + "," + ::testing::PrintToString(local.y));
        Press(Screen(local));
        EXPECT_TRUE(emitter->_pointerSprite->gameObject()->activeSelf());
        Release(Screen(local));
    }
    EXPECT_EQ(ClearPixels(), 0);
    EXPECT_EQ(mask->colorA(), 0.f);
    EXPECT_FALSE(mask->isStartEraser);
    // The start event belongs to the first real scratch, not to the press, so showing the pointer
    // does not raise it.
    EXPECT_EQ(starts, 0);
}

TEST_F(MagicPaintTest, AScratchAtTheEdgeClearsOnlyInsideTheCover) {
    BuildCover(200, 100, 10);
    Step();
    // Near the top-right corner: most of the disc lies outside.
    ScratchResult result = mask->ScratchLocal({97.f, 47.f});
    EXPECT_GT(result.cleared, 0);
    // The whole disc has about 314 pixels, so half of it is 157. The centre lies inside the cover
    // but only 3 pixels from both edges.
    EXPECT_LT(result.cleared, 157) << "only the part inside, under half the disc, can be cleared";
    EXPECT_EQ(AlphaAt(99, 49), 0);
    // The changed rectangle is clipped to the texture and ends exactly at its right and top
    // borders.
    EXPECT_EQ(result.changed.x + result.changed.width, 200);
    EXPECT_EQ(result.changed.y + result.changed.height, 100);
    EXPECT_EQ(ClearPixels(), result.cleared);
}

TEST_F(MagicPaintTest, ASpotScratchedTwiceCountsOnce) {
    BuildCover(200, 100, 10);
    Step();
    Press(Screen({5.f, 5.f}));
    Release(Screen({5.f, 5.f}));
    const float once = mask->colorA();
    Press(Screen({5.f, 5.f}));
    Release(Screen({5.f, 5.f}));
    EXPECT_EQ(mask->colorA(), once);
    // A neighbouring press counts only its new pixels.
    Press(Screen({12.f, 5.f}));
    EXPECT_EQ(static_cast<int64_t>(mask->colorA()), ClearPixels());
    // Three presses scratched the cover, but the start event is raised only for the first.
    EXPECT_EQ(starts, 1);
}

TEST_F(MagicPaintTest, AFastDragLeavesNoCoveredGap) {
    BuildCover(400, 100, 8);
    Step();
    // One drag event 300 pixels on: the finger went over everything in between.
    Press(Screen({-150.f, 0.f}));
    MouseMove(Screen({150.f, 10.f}));
    Step();
    Release(Screen({150.f, 10.f}));
    for (int i = -150; i <= 150; i += 5) {
        // Height of the straight path at this x: at 0 it is 5, so pixels at 5 and 11 must be
        // clear, both within the radius of 8. The pixel at 30 is far outside it.
        const float y = 10.f * static_cast<float>(i + 150) / 300.f;
        EXPECT_EQ(AlphaAt(i, static_cast<int>(std::lround(y))), 0) << "covered at x " << i;
        EXPECT_EQ(AlphaAt(i, static_cast<int>(std::lround(y)) + 6), 0) << "narrow at x " << i;
    }
    EXPECT_EQ(AlphaAt(0, 30), 255) << "the path must stay a brush wide";
    EXPECT_EQ(static_cast<int64_t>(mask->colorA()), ClearPixels());
}

TEST_F(MagicPaintTest, AZigzagDragCountsEveryPixelOnce) {
    BuildCover(200, 100, 6);
    Step();
    Press(Screen({-60.f, -20.f}));
    // The path turns sharply, runs one leg back over itself and returns along the bottom, so
    // strokes overlap at the corners and along the way.
    const Vector2 path[] = {
        {-30.f, 20.f}, {0.f, -20.f}, {30.f, 20.f}, {0.f, -20.f}, {-60.f, -20.f}};
    for (Vector2 p : path) {
        MouseMove(Screen(p));
        Step();
    }
    Release(Screen({-60.f, -20.f}));
    EXPECT_EQ(static_cast<int64_t>(mask->colorA()), ClearPixels());
}

// With a brush of 10 and a soft edge of 6, the rim reaches from 10 to 16 pixels: 13 is thinned but
// not clear, and 17 is untouched. Thinned pixels add nothing to the count until their alpha
// reaches 0.
TEST_F(MagicPaintTest, TheSoftRimThinsTheCoverAndCountsAPixelWhenItTurnsClear) {
    BuildCover(200, 100, 10, 6);
    Step();
    mask->ScratchLocal({0.f, 0.f});
    const uint8_t rim = AlphaAt(13, 0);
    EXPECT_GT(rim, 0);
    EXPECT_LT(rim, 255);
    EXPECT_EQ(AlphaAt(17, 0), 255);
    const float before = mask->colorA();
    // Going over the rim again with the brush's middle clears it, once.
    ScratchResult second = mask->ScratchLocal({13.f, 0.f});
    EXPECT_EQ(AlphaAt(13, 0), 0);
    EXPECT_EQ(mask->colorA(), before + static_cast<float>(second.cleared));
    EXPECT_EQ(static_cast<int64_t>(mask->colorA()), ClearPixels());
}

TEST_F(MagicPaintTest, AScratchUploadsOnlyTheRectangleItChanged) {
    BuildCover(2048, 600, 50);
    Step();
    zv::GpuSlot& slot = mask->MyTex()->gpuSlot();
    // Marks the current version as uploaded, so that the dirty rectangle afterwards comes from
    // this scratch alone.
    slot.Uploaded(mask->MyTex()->version());
    ScratchResult result = mask->ScratchLocal({0.f, 0.f});
    EXPECT_EQ(slot.dirty, result.changed);
    // A brush of radius 50 spans at most 2 * 50 + 1 = 101 pixels each way.
    EXPECT_LE(result.changed.width, 101);
    EXPECT_LE(result.changed.height, 101);
    EXPECT_TRUE(zv::IsEmpty(mask->MyTex()->pendingChange()));
}

TEST_F(MagicPaintTest, AFinishedCoverIgnoresEveryPointer) {
    BuildCover(200, 100, 10);
    Step();
    // Setting the flag directly stands for a finished cover. Unlike a press beside the cover, a
    // press now does not even show the pointer.
    mask->isEndEraser = true;
    Press(Screen({0.f, 0.f}));
    MouseMove(Screen({40.f, 0.f}));
    Step();
    EXPECT_EQ(ClearPixels(), 0);
    EXPECT_FALSE(emitter->_pointerSprite->gameObject()->activeSelf());
    EXPECT_FALSE(mask->startDraw());
}

TEST_F(MagicPaintTest, AnUnreadableCoverSaysSoAndScratchesNothing) {
    // The capture has to exist before the cover is built, because the message is logged while it
    // starts up.
    zv::test::LogCapture log;
    BuildCover(200, 100, 10, 0, false);
    Step();
    EXPECT_TRUE(log.Contains("the cover's texture is not readable"));
    Press(Screen({0.f, 0.f}));
    // Without readable pixels no writable copy is made, so the press has nothing to scratch and no
    // start is reported.
    EXPECT_FALSE(mask->MyTex());
    EXPECT_EQ(starts, 0);
}

}  // namespace
}  // namespace zorvani::testing
