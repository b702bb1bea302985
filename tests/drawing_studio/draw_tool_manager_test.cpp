/*
 * Checks drawing in a simulated scene: choosing tools, strokes by mouse and finger, taps, and how
 * the page, the stamp layer and the tool bar share the pointer. Tests build a scene from a list of
 * line tools, send pointer events with frame steps between them, then look at the drawn strokes,
 * the history and the manager's current line. The current tool type and stamp index are static, so
 * they reach beyond one manager. A finished stroke loses its Line component but keeps its
 * renderer, and several checks rest on that.
 */
#include "drawing_studio/draw_tool_manager.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace zorvani::testing {
namespace {

class DrawToolManagerTest : public DrawingTest {
  protected:
    // A manager has no current tool until one is chosen, so a stroke test needs this after the
    // build and its first step. Red is the colour the later stroke check expects.
    void Ready(std::vector<LineLook> looks = {LineLook{}}) {
        Build(std::move(looks));
        Step();
        manager->ChangeToolToType(EnumTools::Crayon);
        manager->ChangeToolColor({1, 0, 0, 1});
    }
    const std::vector<Vector2> across{{300, 300}, {340, 310}, {380, 330}, {420, 360}, {460, 380}};
};

TEST_F(DrawToolManagerTest, ToolsAreBuiltOncePerKindAndTheCurrentOneIsNoneUntilChosen) {
    // Two default looks are both Crayon, so the second is refused and logged.
    Build({LineLook{}, LineLook{}});
    Step();
    EXPECT_TRUE(Logged("a second Crayon tool is ignored"));
    EXPECT_EQ(manager->CurrentTool(), nullptr);
    EXPECT_NE(manager->GetTool(EnumTools::Borrador), nullptr);
    EXPECT_EQ(manager->GetTool(EnumTools::Neon), nullptr);
    manager->ChangeToolToType(EnumTools::Neon);
    EXPECT_TRUE(Logged("no Neon tool in this scene"));
    EXPECT_EQ(manager->CurrentTool(), nullptr);
}

TEST_F(DrawToolManagerTest, SelectingTheCurrentToolChangesNothing) {
    Build({{EnumTools::Crayon}, {EnumTools::Lapiz}});
    Step();
    manager->ChangeToolToType(EnumTools::Lapiz);
    EXPECT_EQ(Tool::CurrentToolType, EnumTools::Lapiz);
    // Something else moved the global and the layer since; picking the same tool leaves both.
    Tool::CurrentToolType = EnumTools::Crayon;
    stampGroup->blocksRaycasts = true;
    manager->ChangeToolToType(EnumTools::Lapiz);
    // Choosing Lapiz afresh would set the type to Lapiz again, so the unchanged Crayon shows that
    // the call did nothing.
    EXPECT_EQ(Tool::CurrentToolType, EnumTools::Crayon);
    EXPECT_TRUE(stampGroup->blocksRaycasts);
}

TEST_F(DrawToolManagerTest, DestroyingTheManagerResetsTheToolAndStampIndex) {
    Ready();
    manager->ChangeToolToType(EnumTools::Sticker);
    // Moves both statics away from their reset values, so the checks after the destruction cannot
    // pass by chance.
    manager->SetStampIndex(2);
    EXPECT_EQ(manager->CurrentStampSprite(), module.Stamps->Sprites()[2]);
    zv::Destroy(manager->gameObject());
    // Gives the destruction a frame to happen before the statics are read.
    Step();
    EXPECT_EQ(Tool::CurrentToolType, EnumTools::Crayon);
    EXPECT_EQ(Tool::IndexCurrentStamp, 0);
    EXPECT_FALSE(DrawToolManager::Instance);
}

TEST_F(DrawToolManagerTest, AnOutOfRangeStampIndexGivesNoSprite) {
    Ready();
    // The test above gets a stamp at index 2, so 3 is the first index past the end.
    for (int index : {-1, 3}) {
        manager->SetStampIndex(index);
        EXPECT_EQ(manager->CurrentStampSprite(), nullptr) << index;
    }
}

TEST_F(DrawToolManagerTest, AMouseStrokeLandsWhereThePointerIs) {
    Ready();
    MouseStroke(across);
    ASSERT_EQ(Drawn().size(), 1u);
    zv::GameObject* stroke = Drawn()[0];
    EXPECT_EQ(stroke->GetComponent<Line>(), nullptr);  // finished
    zv::LineRenderer* r = RendererOf(stroke);
    // Smoothing may add points to the five given, so only a lower limit holds.
    ASSERT_GE(r->positionCount(), 5);
    Vector3 first = r->GetPosition(0);
    // 100 pixels make one world unit, and the origin is the screen's middle at (640, 360). The
    // press at (300, 300) therefore lands at (-3.4, -0.6).
    EXPECT_NEAR(first.x, (300.f - 640.f) / 100.f, 1e-4f);
    EXPECT_NEAR(first.y, (300.f - 360.f) / 100.f, 1e-4f);
    Vector3 last = r->GetPosition(r->positionCount() - 1);
    EXPECT_NEAR(last.x, (460.f - 640.f) / 100.f, 1e-4f);
    EXPECT_EQ(r->sortingOrder(), 1);
    EXPECT_EQ(r->startWidth(), 0.25f);
    // The pointer is an index into the history, so 0 means one stroke is recorded.
    EXPECT_EQ(history->Pointer(), 0);
}

TEST_F(DrawToolManagerTest, AColourChangeLeavesDrawnStrokesAsTheyWere) {
    Ready();
    MouseStroke(across);
    manager->ChangeToolColor({0, 0, 1, 1});
    MouseStroke({{300, 500}, {400, 520}, {500, 540}});
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_EQ(RendererOf(Drawn()[0])->colorGradient().Evaluate(0.5f), (zv::Color{1, 0, 0, 1}));
    EXPECT_EQ(RendererOf(Drawn()[1])->colorGradient().Evaluate(0.5f), (zv::Color{0, 0, 1, 1}));
    EXPECT_EQ(RendererOf(Drawn()[1])->sortingOrder(), 2);
}

struct TapCase {
    const char* name;
    bool roundedEdges;
    bool mobile;
};

TEST_F(DrawToolManagerTest, ATapLeavesADotOrNothingByTheToolsEnds) {
    const TapCase cases[] = {
        {"mouse, round ends", true, false},
        {"mouse, flat ends", false, false},
        {"finger, round ends", true, true},
        {"finger, flat ends", false, true},
    };
    for (const TapCase& c : cases) {
        // Each case starts from an empty world, as the counts below are for one case alone.
        world.Clear();
        zv::Application::SetMobilePlatform(c.mobile);
        Ready({{EnumTools::Crayon, c.roundedEdges}});
        MouseStroke(across);  // one stroke before, so the counter starts at 1
        Vector2 at{700, 400};
        if (c.mobile) {
            Tap(at);
            Step();
        } else {
            MouseTap(at);
        }
        Step();
        // The stroke before counts as one, and the tap adds a second only when the tool has round
        // ends. The drawn strokes, sorting counter and history must agree, so that a rejected tap
        // leaves no gap.
        std::size_t expected = c.roundedEdges ? 2u : 1u;
        EXPECT_EQ(Drawn().size(), expected) << c.name;
        EXPECT_EQ(contents->currentSortingOrder, static_cast<int>(expected)) << c.name;
        EXPECT_EQ(history->Pool().size(), expected) << c.name;
        EXPECT_EQ(history->Pointer(), static_cast<int>(expected) - 1) << c.name;
        EXPECT_EQ(manager->CurrentLine(), nullptr) << c.name;
        if (c.roundedEdges) {
            zv::LineRenderer* dot = RendererOf(Drawn()[1]);
            // A dot is a line of two points just 0.015 apart; the round ends give it its shape,
            // while flat ends would leave hardly anything to see.
            ASSERT_EQ(dot->positionCount(), 2) << c.name;
            EXPECT_NEAR(dot->GetPosition(1).x - dot->GetPosition(0).x, -0.015f, 1e-6f);
            EXPECT_EQ(Drawn()[1]->GetComponent<Line>(), nullptr) << c.name;
        }
    }
}

TEST_F(DrawToolManagerTest, SlidingOffFinishesTheStrokeAndSlidingBackBeginsANewOne) {
    Ready();
    // A fast stroke that leaves the page by its left edge (x 140) and comes back.
    MouseMove({300, 300});
    Step();
    MouseDown({300, 300});
    Step();
    // 220 and 150 are still on the page; 60 and 20 lie beyond its left edge, where the stroke has
    // to end although the button is down.
    for (float x : {220.f, 150.f, 60.f, 20.f}) {
        MouseMove({x, 300});
        Step();
    }
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(manager->CurrentLine(), nullptr);
    EXPECT_EQ(Drawn()[0]->GetComponent<Line>(), nullptr);
    EXPECT_TRUE(area->Interactable());  // the press is still held
    for (float x : {200.f, 260.f, 320.f}) {
        MouseMove({x, 320});
        Step();
    }
    MouseUp({320, 320});
    Step();
    ASSERT_EQ(Drawn().size(), 2u);
    // The new stroke is made from the positions back on the page, 200, 260 and 320, so it has at
    // least three points and no link to the first one.
    EXPECT_GE(RendererOf(Drawn()[1])->positionCount(), 3);
    EXPECT_FALSE(area->Interactable());
}

TEST_F(DrawToolManagerTest, APressThatBeginsOnTheToolBarDrawsNothingOnThePage) {
    Build({LineLook{}}, true);
    Step();
    // From the eraser button (60, 60) onto the page, whose left edge is at x = 140.
    MouseStroke({{60, 60}, {100, 80}, {200, 120}, {300, 160}, {400, 200}});
    EXPECT_TRUE(Drawn().empty());
    // The page becomes interactable through a press that begins on it, so moves arriving with a
    // press from elsewhere add nothing.
    EXPECT_FALSE(area->Interactable());
    EXPECT_FALSE(eraserToggle->currentState());  // the press slid off: no click either
    // The same on a phone.
    zv::Application::SetMobilePlatform(true);
    TouchDown(0, {60, 60});
    Step();
    for (float x : {200.f, 300.f, 400.f}) {
        TouchMove(0, {x, 150});
        Step();
    }
    TouchUp(0, {400, 150});
    Step(2);
    EXPECT_TRUE(Drawn().empty());
    // A press on the page afterwards draws as usual.
    zv::Application::SetMobilePlatform(false);
    MouseStroke({{300, 300}, {360, 320}, {420, 340}});
    EXPECT_EQ(Drawn().size(), 1u);
}

TEST_F(DrawToolManagerTest, TwoFingersForgetTheStrokeWithoutFinishingIt) {
    zv::Application::SetMobilePlatform(true);
    Ready();
    TouchDown(0, {300, 300});
    Step();
    TouchMove(0, {360, 320});
    Step();
    ASSERT_NE(manager->CurrentLine(), nullptr);
    zv::GameObject* stroke = manager->CurrentLine()->gameObject();
    TouchDown(1, {800, 400});
    Step();
    EXPECT_EQ(manager->CurrentLine(), nullptr);
    EXPECT_NE(stroke->GetComponent<Line>(), nullptr);  // forgotten, not finished
    // Counted before the second finger moves, to show that its moves do not reach the forgotten
    // stroke.
    int points = stroke->GetComponent<Line>()->GetPointsCount();
    TouchMove(1, {820, 420});
    Step();
    EXPECT_EQ(stroke->GetComponent<Line>()->GetPointsCount(), points);
    // The second finger lifts: the first one goes on with a new stroke at once.
    TouchUp(1, {820, 420});
    Step();
    TouchMove(0, {400, 330});
    Step();
    // The forgotten stroke stays on the page, so together with the new one there are two.
    EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(DrawToolManagerTest, TheStampLayerTakesTapsOnlyWithTheEraserOrTheStampTool) {
    Build({LineLook{}}, true);
    Step();
    struct Case {
        EnumTools tool;
        bool blocks;
    };
    // The order turns the flag on, off and on again, so a value left by the previous tool would
    // fail the check.
    for (Case c : {Case{EnumTools::Borrador, true}, Case{EnumTools::Crayon, false},
                   Case{EnumTools::Sticker, true}}) {
        manager->ChangeToolToType(c.tool);
        EXPECT_EQ(stampGroup->blocksRaycasts, c.blocks) << ToolName(c.tool);
    }
}

}  // namespace
}  // namespace zorvani::testing
