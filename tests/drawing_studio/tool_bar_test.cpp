/*
 * Drives the drawing screen's tool bars headlessly and checks the visible state after each press,
 * swipe or frame. Presses go to the colour buttons, the tool selectors and the eraser, and the
 * results are read back from the manager's current tool and the local positions of the widgets.
 * Raised and lowered buttons, the sliding strip and the containers move over time, so checks on
 * the strip run frames first. A second fixture repeats the set-up for a screen whose bars hold
 * stamps instead of colours.
 */
#include "drawing_studio/tool_bar.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace zorvani::testing {
namespace {

// Positions stand for state here: a chosen colour button sits at y 0 and the others at -25, while
// the current tool's selector sits at x 0 and the others at 65.
class ToolBarTest : public DrawingTest {
  protected:
    void SetUp() override {
        Build({{EnumTools::Crayon}, {EnumTools::Lapiz}, {EnumTools::Pincel}}, true);
        Step();
    }
    // Returns a borrowed pointer and checks no bounds, so the bar and the index must exist in the
    // built screen.
    ToolUI* Button(int bar, int index) const {
        return ui->ToolBars()[static_cast<std::size_t>(bar)]
            ->Buttons()[static_cast<std::size_t>(index)]
            .get();
    }
    float Y(const zv::Component* c) const { return c->transform()->localPosition().y; }
    float X(const zv::Component* c) const { return c->transform()->localPosition().x; }
    ToolBarSlider* Slider() const { return ui->CurrentToolBar()->Slider(); }
    float BarX() const {
        return static_cast<zv::RectTransform*>(ui->CurrentToolBar()->transform())
            ->anchoredPosition()
            .x;
    }
};

TEST_F(ToolBarTest, AtStartTheFirstToolIsCurrentWithItsFirstColourRaised) {
    ASSERT_EQ(ui->ToolBars().size(), 3u);
    ASSERT_EQ(ui->ToolSelectors().size(), 3u);
    EXPECT_EQ(manager->CurrentTool()->Type, EnumTools::Crayon);
    EXPECT_EQ(manager->CurrentTool()->Color(), (zv::Color{1, 0, 0, 1}));
    EXPECT_EQ(X(ui->ToolSelectors()[0].get()), 0.f);
    EXPECT_EQ(X(ui->ToolSelectors()[1].get()), 65.f);
    EXPECT_EQ(Y(Button(0, 0)), 0.f);
    EXPECT_EQ(Y(Button(0, 1)), -25.f);
    EXPECT_TRUE(ui->ToolBars()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(ui->ToolBars()[1]->gameObject()->activeSelf());
    // Every selector shows the colour.
    EXPECT_EQ(ui->ToolSelectors()[2]->Color(), (zv::Color{1, 0, 0, 1}));
}

// The third colour is picked on the first bar, and switching to the second tool must raise the
// third button there too. The two calls to the next bar then go from index 1 to 2 and wrap round
// to 0, which brings the crayon back.
TEST_F(ToolBarTest, ChangingToolKeepsTheColourPosition) {
    Button(0, 2)->Btn()->Press();
    EXPECT_EQ(manager->CurrentTool()->Color(), (zv::Color{0, 0, 1, 1}));
    ui->ToolSelectors()[1]->Btn()->Press();
    EXPECT_EQ(manager->CurrentTool()->Type, EnumTools::Lapiz);
    EXPECT_EQ(manager->CurrentTool()->Color(), (zv::Color{0, 0, 1, 1}));
    EXPECT_EQ(Y(Button(1, 2)), 0.f);
    EXPECT_EQ(X(ui->ToolSelectors()[1].get()), 0.f);
    EXPECT_EQ(X(ui->ToolSelectors()[0].get()), 65.f);
    EXPECT_FALSE(ui->ToolBars()[0]->gameObject()->activeSelf());
    ui->ChangeToNextToolBar();
    ui->ChangeToNextToolBar();
    EXPECT_EQ(manager->CurrentTool()->Type, EnumTools::Crayon);
    EXPECT_EQ(ui->IndexToolBarSelected(), 0);
}

// With the eraser on, no colour button is raised and no selector is out. The bar underneath stays
// current, so pressing its fourth colour is enough to leave the eraser and return to the crayon.
TEST_F(ToolBarTest, TheEraserLowersEverythingAndAColourRaisesItAgain) {
    Button(0, 1)->Btn()->Press();
    ui->EraserButtonPress();
    EXPECT_EQ(manager->CurrentTool()->Type, EnumTools::Borrador);
    EXPECT_TRUE(eraserToggle->currentState());
    EXPECT_EQ(Y(Button(0, 1)), -25.f);
    for (const auto& s : ui->ToolSelectors()) EXPECT_EQ(X(s.get()), 65.f);
    // The eraser keeps the colour of its configuration.
    EXPECT_EQ(manager->CurrentTool()->ColorGradient(), eraserData->Config()->ColorGradient);
    Button(0, 3)->Btn()->Press();
    EXPECT_FALSE(eraserToggle->currentState());
    EXPECT_EQ(Y(Button(0, 3)), 0.f);
    EXPECT_EQ(X(ui->ToolSelectors()[0].get()), 0.f);
    EXPECT_EQ(manager->CurrentTool()->Type, EnumTools::Crayon);
}

// Each pointer event gets a frame of its own, so the press, the drag and the release are seen one
// after another. The containers are gone from the press on and return on the release.
TEST_F(ToolBarTest, DrawingSlidesTheContainersAwayAndLiftingBringsThemBack) {
    MouseMove({500, 400});
    Step();
    MouseDown({500, 400});
    Step();
    EXPECT_FALSE(toolsContainer->IsShow());
    MouseMove({560, 420});
    Step();
    MouseUp({560, 420});
    Step();
    EXPECT_TRUE(toolsContainer->IsShow());
    // A capture hides and shows without touching the drawing state.
    toolsContainer->HideNow();
    EXPECT_FALSE(toolsContainer->ShowValue());
    EXPECT_TRUE(toolsContainer->IsShow());
    toolsContainer->ShowNow();
    EXPECT_TRUE(toolsContainer->ShowValue());
}

TEST_F(ToolBarTest, PagingAtTheEndOnlyBouncesAndASlideWaitsForTheLastOne) {
    // The strip is 800 wide in a 400 window: it travels from 0 to -400.
    EXPECT_EQ(Slider()->LastPos(), -400.f);
    ui->SlideBar(false);  // towards the right end, where it already is
    EXPECT_TRUE(Slider()->IsMoving());
    Step(5);
    EXPECT_GT(BarX(), 0.f);  // out by a tenth of the travel at most
    EXPECT_LE(BarX(), 40.f + 1e-3f);
    // The bounce has to finish before the next call, because a slide asked for while another runs
    // is ignored.
    StepSeconds(0.5f);
    EXPECT_EQ(BarX(), 0.f);
    EXPECT_FALSE(Slider()->IsMoving());
    ui->SlideBar(true);
    Step();
    ui->SlideBar(true);  // ignored while the first slide runs
    StepSeconds(1.5f);
    EXPECT_EQ(BarX(), -400.f);
}

// The distance of a swipe that is too short to page is kept for the next one. The first -70 leaves
// the strip at 0 and still measuring; the second brings the sum to -140, which pages once to -400
// and ends the measuring.
TEST_F(ToolBarTest, TwoShortSwipesThatTogetherPassTheThresholdPageOnce) {
    auto swipe = [&](float dx) {
        Vector2 from{800, 10};
        MouseMove(from);
        Step();
        MouseDown(from);
        Step();
        // The drag is split over four frames, so a swipe of -70 arrives as moves of -17.5 instead
        // of a single jump.
        for (int i = 1; i <= 4; ++i) {
            MouseMove(from + Vector2{dx * static_cast<float>(i) / 4.f, 0});
            Step();
        }
        MouseUp(from + Vector2{dx, 0});
        Step();
    };
    swipe(-70.f);
    StepSeconds(1.f);
    EXPECT_EQ(BarX(), 0.f);
    EXPECT_TRUE(Slider()->IsMeasuring());
    swipe(-70.f);
    StepSeconds(1.5f);
    EXPECT_EQ(BarX(), -400.f);
    EXPECT_FALSE(Slider()->IsMeasuring());
}

}  // namespace
}  // namespace zorvani::testing

namespace zorvani::testing {
namespace {

// A decorating screen: the bars hold the drawing's stamps instead of colours.
class StampBarTest : public DrawingTest {
  protected:
    // The two fields are set between the build and the frame, so that frame already runs with
    // stamps in place of lines.
    void SetUp() override {
        Build({{EnumTools::Sticker}}, true);
        ui->UseLines = false;
        ui->_drawModule = &module;
        Step();
    }
};

// The set has three stamps, which gives three buttons on a single bar and no tool selectors. The
// picked stamp is a static index on Tool, shared by all tools, and the raised button follows the
// same 0 and -25 positions as the colours.
TEST_F(StampBarTest, EachStampOfTheSetIsAButtonThatPicksIt) {
    ASSERT_EQ(ui->ToolBars().size(), 1u);
    EXPECT_TRUE(ui->ToolSelectors().empty());
    const auto& buttons = ui->ToolBars()[0]->Buttons();
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[2]->_imageWithLines.get(), nullptr);
    EXPECT_EQ(manager->CurrentTool()->Type, EnumTools::Sticker);
    buttons[2]->Btn()->Press();
    EXPECT_EQ(Tool::IndexCurrentStamp, 2);
    EXPECT_EQ(ui->ToolBars()[0]->Selected(), buttons[2].get());
    EXPECT_EQ(buttons[2]->transform()->localPosition().y, 0.f);
    EXPECT_EQ(buttons[0]->transform()->localPosition().y, -25.f);
}

}  // namespace
}  // namespace zorvani::testing
