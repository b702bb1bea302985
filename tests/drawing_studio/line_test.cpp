/*
 * Draws strokes with the line tools through a simulated mouse and checks the points they keep, the
 * drips that run from them and the white core of neon lines. Ready builds a page with one tool and
 * selects it, which has to come first; DrawFor then holds a press and returns the stroke while it
 * is still being drawn. Tests that need a finished stroke lift the mouse themselves.
 */
#include "drawing_studio/line.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace zorvani::testing {
namespace {

class LineTest : public DrawingTest {
  protected:
    // The frame between building and selecting lets the new objects run once before the manager is
    // asked for a tool. The look's type must be the tool that was built.
    void Ready(LineLook look) {
        Build({look});
        Step();
        manager->ChangeToolToType(look.type);
        manager->ChangeToolColor({0.2f, 0.4f, 0.9f, 1});
    }
    // Holds the press and moves 10 pixels a frame for `seconds`.
    Line* DrawFor(float seconds) {
        MouseMove({200, 400});
        Step();
        MouseDown({200, 400});
        Step();
        // The stroke is fetched after the frame that handles the press, and the press is still
        // held when the function returns.
        Line* line = manager->CurrentLine();
        // Half a second is 30 frames: the press takes one and the loop the other 29.
        int frames = static_cast<int>(seconds * 60.f);
        for (int i = 1; i < frames; ++i) {
            // Sweeps rows of 80 positions, x from 200 to 990, then starts 30 pixels higher. One
            // second ends at i = 59, so it stays within the first row.
            MouseMove({200.f + 10.f * static_cast<float>(i % 80),
                       400.f + static_cast<float>(i / 80) * 30.f});
            Step();
        }
        return line;
    }
    std::vector<PaintLine*> Drips(zv::GameObject* stroke) const {
        return stroke->GetComponentsInChildren<PaintLine>(true);
    }
};

// The spacing rule starts with the third point, so even a press that does not move ends up with
// two points and can be drawn as a dot.
TEST_F(LineTest, TheFirstTwoPointsAreAlwaysKeptAndCloserOnesAfterThemAreNot) {
    Ready({});
    MouseMove({300, 300});
    Step();
    MouseDown({300, 300});
    Step();
    Step();  // the pointer has not moved: the second point is the first again
    Line* line = manager->CurrentLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPointsCount(), 2);
    MouseMove({302, 301});  // 0.02 world units away: under the 0.05 spacing
    Step();
    EXPECT_EQ(line->GetPointsCount(), 2);
    // 20 pixels from the last kept point is 0.2 world units, well past the spacing.
    MouseMove({320, 300});
    Step();
    EXPECT_EQ(line->GetPointsCount(), 3);
}

TEST_F(LineTest, AOnePointStrokeShowsNothingUntilASecondPointArrives) {
    Ready({});
    // The template is instantiated directly and fed by hand, so no pointer, frame or tool adds
    // points of its own.
    zv::GameObject* go = zv::Instantiate(LineConfig({})->lineTemplate, contents->transform());
    Line* line = go->GetComponent<Line>();
    line->AddPoint({1, 1, 5});
    EXPECT_EQ(line->lineRenderer->positionCount(), 0);
    line->AddPoint({2, 1, 5});
    // Two points give three positions because this look smooths the line; without smoothing the
    // two counts are equal.
    EXPECT_EQ(line->lineRenderer->positionCount(), 3);
    EXPECT_EQ(line->points[1].z, 0.f);  // the stroke's own depth, not the finger's
}

TEST_F(LineTest, ABrushLeavesAtMostSixDripsASecondEachFallingStraightDown) {
    // The second flag gives round ends and the third turns drips on.
    Ready({EnumTools::Pincel, true, true});
    Line* line = DrawFor(1.f);
    ASSERT_NE(line, nullptr);
    zv::GameObject* stroke = line->gameObject();
    std::vector<PaintLine*> drips = Drips(stroke);
    EXPECT_GE(drips.size(), 5u);
    EXPECT_LE(drips.size(), 6u);
    for (PaintLine* d : drips) {
        float fall = d->firstPoint.y - d->targetPoint.y;
        EXPECT_GE(fall, 0.2f);
        EXPECT_LE(fall, 1.3f);
        // Exact equality is intended: the target takes the first point's x unchanged.
        EXPECT_EQ(d->targetPoint.x, d->firstPoint.x);
        // Drip widths are fractions of the 0.25 line width, so a drip starts between 0.05 and
        // 0.175 wide and ends at 0.1 or less. The small margin absorbs float rounding.
        EXPECT_GE(d->startWidth, 0.2f * 0.25f - 1e-6f);
        EXPECT_LE(d->startWidth, 0.7f * 0.25f + 1e-6f);
        EXPECT_LE(d->targetWidth, 0.4f * 0.25f + 1e-6f);
        EXPECT_EQ(d->GetLineRenderer()->sortingOrder(), 1);
        EXPECT_EQ(d->GetLineRenderer()->numCapVertices(), 6);
    }
    // Drips run on after the stroke is finished, slower and slower.
    MouseUp({200, 400});
    Step();
    PaintLine* d = drips.front();
    float before = d->secondPoint.y;
    StepSeconds(0.5f);
    // The margin also accepts a drip that has already come to rest; what it rules out is one that
    // climbs.
    EXPECT_LT(d->secondPoint.y, before + 1e-6f);
    EXPECT_EQ(d->GetLineRenderer()->GetPosition(1), d->secondPoint);
}

TEST_F(LineTest, DripsHaveFlatEndsWhenTheToolsEndsAreFlat) {
    Ready({EnumTools::Pincel, false, true});
    Line* line = DrawFor(0.5f);
    std::vector<PaintLine*> drips = Drips(line->gameObject());
    ASSERT_FALSE(drips.empty());
    for (PaintLine* d : drips) EXPECT_EQ(d->GetLineRenderer()->numCapVertices(), 0);
}

TEST_F(LineTest, ANeonCoreFollowsItsLineExactlyInTheSameOrder) {
    Ready({EnumTools::CrayonNeon, true, false, true});
    Line* line = DrawFor(0.6f);
    // The cast shows that a neon tool produces the line type with a core, not a plain line.
    auto* neon = dynamic_cast<NeonLine*>(line);
    ASSERT_NE(neon, nullptr);
    zv::LineRenderer* core = neon->whiteNeonLineRenderer.get();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->positions(), line->lineRenderer->positions());
    EXPECT_EQ(core->sortingOrder(), line->lineRenderer->sortingOrder());
    EXPECT_EQ(core->colorGradient().Evaluate(0.5f), zv::Color::white());
    // The core must be thinner, or it would cover the coloured line it lies on.
    EXPECT_LT(core->startWidth(), line->lineRenderer->startWidth());
    MouseUp({200, 400});
    Step();
    // A tap makes the same dot on both.
    MouseTap({900, 200});
    zv::GameObject* dot = Drawn().back();
    // The core is the dot's first child, so it is reached through the hierarchy here.
    auto* dotCore = dot->transform()->GetChild(0)->gameObject()->GetComponent<zv::LineRenderer>();
    EXPECT_EQ(dotCore->positions(), RendererOf(dot)->positions());
    EXPECT_EQ(dotCore->positionCount(), 2);
}

TEST_F(LineTest, ANeonCoreFollowsAnUnsmoothedLinePointForPoint) {
    // The last flag turns smoothing off, so the renderer holds exactly the kept points and the
    // core has to match them without any positions added in between.
    Ready({EnumTools::CrayonNeon, true, false, true, 0.25f, false});
    Line* line = DrawFor(0.6f);
    auto* neon = dynamic_cast<NeonLine*>(line);
    ASSERT_NE(neon, nullptr);
    zv::LineRenderer* core = neon->whiteNeonLineRenderer.get();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(line->lineRenderer->positionCount(), line->GetPointsCount());
    EXPECT_EQ(core->positions(), line->lineRenderer->positions());
    MouseUp({200, 400});
    Step();
    MouseTap({900, 200});
    zv::GameObject* dot = Drawn().back();
    auto* dotCore = dot->transform()->GetChild(0)->gameObject()->GetComponent<zv::LineRenderer>();
    EXPECT_EQ(dotCore->positions(), RendererOf(dot)->positions());
    EXPECT_EQ(dotCore->positionCount(), 2);
}

}  // namespace
}  // namespace zorvani::testing
