/*
 * Checks how strokes move from the live layer, where they are still changing, into the painted
 * page, and when that page has to be painted again. The first tests read the canvas's counters;
 * the later ones put a recording device in place of the renderer and read the draws themselves. A
 * finished stroke is added on top of the page, while undo and clearing repaint it, with undo
 * starting from a checkpoint where it can.
 */
#include "drawing_studio/stroke_canvas.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace zorvani::testing {
namespace {

class StrokeCanvasTest : public DrawingTest {
  protected:
    void Ready(LineLook look = {}) {
        Build({look});
        Step();
        manager->ChangeToolToType(look.type);
        manager->ChangeToolColor({0, 0, 0, 1});
    }
    // Every stroke has the same shape at a different height.
    void Stroke(float y) { MouseStroke({{300, y}, {400, y + 5}, {500, y + 10}}); }
};

TEST_F(StrokeCanvasTest, FinishedStrokesArePaintedIntoThePageAndLeaveTheLiveLayer) {
    Ready();
    MouseMove({300, 300});
    Step();
    MouseDown({300, 300});
    Step();
    MouseMove({350, 320});
    Step();
    EXPECT_EQ(strokes->LiveCount(), 1u);
    EXPECT_EQ(Drawn()[0]->layer, StrokeCanvas::LIVE_LAYER);
    MouseUp({350, 320});
    Step();
    EXPECT_EQ(strokes->LiveCount(), 0u);
    EXPECT_EQ(strokes->BakedCount(), 1);
    EXPECT_EQ(Drawn()[0]->layer, StrokeCanvas::BAKED_LAYER);
    for (int i = 0; i < 5; ++i) Stroke(100.f + 60.f * static_cast<float>(i));
    // The first stroke plus the five from the loop.
    EXPECT_EQ(strokes->BakedCount(), 6);
    // Nothing was hidden: the page was painted stroke by stroke, never again from scratch.
    EXPECT_EQ(strokes->Rebuilds(), 1);
}

TEST_F(StrokeCanvasTest, StrokesWaitWhileAnEarlierDripStillRuns) {
    Ready({EnumTools::Pincel, true, true});
    MouseMove({200, 400});
    Step();
    MouseDown({200, 400});
    Step();
    // Nearly half a second of brushing, long enough for drips to start; the check after the
    // release makes sure that one is still running.
    for (int i = 1; i < 30; ++i) {
        MouseMove({200.f + 10.f * static_cast<float>(i), 400});
        Step();
    }
    MouseUp({490, 400});
    Step();
    ASSERT_FALSE(Drawn()[0]->GetComponentsInChildren<PaintLine>().empty());
    EXPECT_EQ(strokes->LiveCount(), 1u);
    // A later stroke over the running drip stays above it, so it waits too.
    manager->ChangeToolToType(EnumTools::Pincel);
    MouseStroke({{300, 380}, {300, 300}});
    EXPECT_EQ(strokes->LiveCount(), 2u);
    // Long enough for the drips of both strokes to run out. Only then may the two be painted,
    // which keeps the later one on top.
    StepSeconds(120.f);
    EXPECT_EQ(strokes->LiveCount(), 0u);
    EXPECT_EQ(strokes->BakedCount(), 2);
}

TEST_F(StrokeCanvasTest, UndoAndClearingPaintThePageAgain) {
    Ready();
    Stroke(200);
    Stroke(300);
    int before = strokes->Rebuilds();
    history->UnDo();
    Step();
    EXPECT_EQ(strokes->Rebuilds(), before + 1);
    contents->CleanAll();
    Step();
    EXPECT_EQ(strokes->Rebuilds(), before + 2);
    Stroke(250);
    // The count is of strokes painted so far, not of those visible: it still includes the two that
    // were undone or cleared.
    EXPECT_EQ(strokes->BakedCount(), 3);
}

TEST_F(StrokeCanvasTest, AForgottenStrokeIsPaintedOnceTheFingerMovesOn) {
    zv::Application::SetMobilePlatform(true);
    Ready();
    TouchDown(0, {300, 300});
    Step();
    TouchMove(0, {340, 300});
    Step();
    // The second finger makes the page give up the first one's stroke. No release is sent for
    // finger 0, yet its stroke must not stay live.
    TouchDown(1, {800, 300});
    Step();
    EXPECT_EQ(strokes->LiveCount(), 0u);
    EXPECT_EQ(strokes->BakedCount(), 1);
}

}  // namespace
}  // namespace zorvani::testing

namespace zorvani::testing {
namespace {

// Records what is drawn into which target.
class RecordingDevice : public zv::RenderDevice {
  public:
    struct Draw {
        // Serves only as an identity to compare with, so it is not dereferenced.
        const zv::RenderTexture* target;
        std::size_t vertices;
        bool cleared;
    };
    bool ReadPixels(const zv::RenderTexture*, zv::RectInt, std::vector<zv::Color32>&) override {
        return false;
    }
    bool DrawToTarget(const zv::RenderTexture& target, const zv::DrawList& list,
                      std::optional<zv::Color> clear) override {
        draws.push_back({&target, list.vertices().size(), clear.has_value()});
        // Reports success, so the canvas takes the page as painted and does not have to try again.
        return true;
    }
    std::vector<Draw> draws;
};

class StrokeCanvasDrawTest : public StrokeCanvasTest {
  protected:
    // The constructor runs before SetUp, so the device is current before any page is built. The
    // destructor body runs before the member is destroyed, so the renderer is not left pointing at
    // a dead device.
    StrokeCanvasDrawTest() { zv::RenderDevice::SetCurrent(&device); }
    ~StrokeCanvasDrawTest() override { zv::RenderDevice::SetCurrent(nullptr); }
    // Null without a camera, in which case DrawsInto finds no match and returns an empty list.
    const zv::RenderTexture* Baked() const {
        return camera ? strokes->bakeCamera->targetTexture().get() : nullptr;
    }
    std::vector<RecordingDevice::Draw> DrawsInto(const zv::RenderTexture* target) const {
        std::vector<RecordingDevice::Draw> out;
        for (const auto& d : device.draws)
            if (d.target == target) out.push_back(d);
        return out;
    }
    RecordingDevice device;
};

TEST_F(StrokeCanvasDrawTest, AFinishedStrokeIsPaintedOnceAndAStillPageDrawsNothing) {
    Ready();
    Stroke(200);
    auto baked = DrawsInto(Baked());
    ASSERT_FALSE(baked.empty());
    EXPECT_FALSE(baked.back().cleared);  // added on top of what is there
    EXPECT_GT(baked.back().vertices, 0u);
    std::size_t before = device.draws.size();
    Step(30);
    EXPECT_EQ(device.draws.size(), before);
}

TEST_F(StrokeCanvasDrawTest, ClearingPaintsAnEmptyPageAtOnce) {
    Ready();
    Stroke(200);
    Stroke(300);
    contents->CleanAll();
    Step();
    auto baked = DrawsInto(Baked());
    ASSERT_FALSE(baked.empty());
    EXPECT_TRUE(baked.back().cleared);
    // A clearing draw with no geometry: the page is wiped without waiting for a next stroke.
    EXPECT_EQ(baked.back().vertices, 0u);
}

TEST_F(StrokeCanvasDrawTest, UndoPaintsThePageWithoutTheHiddenStroke) {
    Ready();
    Stroke(200);
    // The vertex count of the first stroke alone, kept as the measure for the page after the undo.
    std::size_t one = DrawsInto(Baked()).back().vertices;
    Stroke(300);
    std::size_t before = DrawsInto(Baked()).size();
    history->UnDo();
    Step();
    auto baked = DrawsInto(Baked());
    ASSERT_GT(baked.size(), before);
    EXPECT_TRUE(baked[before].cleared);
    std::size_t vertices = 0;
    // Sums over all draws since the undo, because the repaint may be split into a clearing draw
    // and others.
    for (std::size_t i = before; i < baked.size(); ++i) vertices += baked[i].vertices;
    EXPECT_EQ(vertices, one);
}

TEST_F(StrokeCanvasDrawTest, UndoStartsFromACheckpointAFewStrokesBack) {
    Ready();
    for (int i = 0; i < 40; ++i) Stroke(100.f + 10.f * static_cast<float>(i));
    int full = strokes->FullRebuilds();
    // The checkpoint covers at least one span of strokes but stays at least a span behind the
    // newest, so a few undos do not reach it.
    EXPECT_GE(strokes->CheckpointCount(), StrokeCanvas::CHECKPOINT_SPAN);
    EXPECT_LE(strokes->CheckpointCount(), 40u - StrokeCanvas::CHECKPOINT_SPAN);
    std::size_t before = DrawsInto(Baked()).size();
    history->UnDo();
    Step();
    auto baked = DrawsInto(Baked());
    // The checkpoint (one quad, clearing the page), then the strokes after it.
    ASSERT_GT(baked.size(), before + 1);
    EXPECT_TRUE(baked[before].cleared);
    EXPECT_EQ(baked[before].vertices, 4u);
    EXPECT_EQ(strokes->FullRebuilds(), full);
    // Undoing past the checkpoint starts over once, with a new checkpoint.
    for (int i = 0; i < 30; ++i) history->UnDo();
    Step();
    EXPECT_EQ(strokes->FullRebuilds(), full + 1);
    EXPECT_LE(strokes->CheckpointCount(), 10u);
}

TEST_F(StrokeCanvasDrawTest, TheStrokeUnderTheFingerIsDrawnOnlyWhereItIs) {
    Ready();
    MouseMove({300, 300});
    Step();
    MouseDown({300, 300});
    Step();
    MouseMove({340, 310});
    Step();
    const zv::RenderTexture* live = strokes->liveCamera->targetTexture().get();
    ASSERT_FALSE(DrawsInto(live).empty());
    // The new point is in the stroke in the frame the move arrived.
    Line* line = manager->CurrentLine();
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->points.back().x, (340.f - 640.f) / 100.f, 1e-4f);
    // Shown only over the few pixels the stroke covers.
    EXPECT_TRUE(liveImage->enabled());
    // The stroke spans 40 pixels plus a 25 pixel line width and a 3 pixel margin on each side: 71
    // of the page's 1000 pixels, or about 0.07.
    EXPECT_LT(liveImage->uvRect.width, 0.1f);
    EXPECT_LT(liveImage->uvRect.height, 0.1f);
    // The left edge is the first point at 300, less the page's own left edge at 140, half the line
    // width of 12.5 and the margin of 3: 144.5 / 1000 = 0.1445.
    EXPECT_NEAR(liveImage->uvRect.x, (300.f - 140.f - 12.5f - 3.f) / 1000.f, 0.002f);
    MouseUp({340, 310});
    Step();
    // Once the stroke is painted into the page there is nothing live left to show.
    EXPECT_FALSE(liveImage->enabled());
}

}  // namespace
}  // namespace zorvani::testing
