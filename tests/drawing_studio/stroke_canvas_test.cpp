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
    EXPECT_EQ(strokes->BakedCount(), 3);
}

TEST_F(StrokeCanvasTest, AForgottenStrokeIsPaintedOnceTheFingerMovesOn) {
    zv::Application::SetMobilePlatform(true);
    Ready();
    TouchDown(0, {300, 300});
    Step();
    TouchMove(0, {340, 300});
    Step();
    TouchDown(1, {800, 300});
    Step();
    EXPECT_EQ(strokes->LiveCount(), 0u);
    EXPECT_EQ(strokes->BakedCount(), 1);
}

}  // namespace
}  // namespace zorvani::testing
