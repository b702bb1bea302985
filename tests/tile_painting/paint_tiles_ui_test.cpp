/*
 * Simulated presses and stepped frames drive the scene's row of colour buttons, and each button's
 * scale, colour and active state then show which colour is picked.
 */
#include <gtest/gtest.h>

#include "tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

float ScaleOf(const PaintSelectColorButton* b) {
    return b->transform()->localScale().x;
}

TEST_F(TilePaintingTest, TheButtonsShowThePaletteWithThePickedColourRaised) {
    Build();
    // The picture is replaced before any frame is stepped. Its palette has three entries against
    // four buttons, so button 3 is the one expected to be hidden.
    manager->_dataPictures[0] = [] {
        auto p = std::make_shared<PictureData>(*Picture("Small", {1, 2, 0, 0, 1, 2}));
        p->_colorConfiguration = ColorConfiguration(
            {zv::Color::white(), zv::Color::FromHex("#f2554a"), zv::Color::FromHex("#4fa8e8")});
        return p;
    }();
    StepSeconds(0.5f);
    const auto& buttons = controls->_selectColorBtns;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        PaintSelectColorButton* b = buttons[static_cast<std::size_t>(i)].get();
        EXPECT_EQ(b->indexColor, i);
        EXPECT_EQ(b->gameObject()->activeSelf(), i < 3);
        if (i < 3) {
            EXPECT_EQ(b->_imageBtn->color, colors->GetColorByIndex(i));
        }
        // The fixture starts the colour manager on index 1, so that button is raised before
        // anything is pressed.
        EXPECT_NEAR(ScaleOf(b), i == 1 ? PaintSelectColorButton::SELECTED_SCALE : 1.f, 1e-3f);
    }
    PickColor(2);
    StepSeconds(0.5f);
    EXPECT_EQ(colors->CurrentColorIndex(), 2);
    EXPECT_NEAR(ScaleOf(buttons[2].get()), PaintSelectColorButton::SELECTED_SCALE, 1e-3f);
    EXPECT_NEAR(ScaleOf(buttons[1].get()), 1.f, 1e-3f);
}

TEST_F(TilePaintingTest, APressSquashesTheButtonBeforeItSwells) {
    Build();
    StepSeconds(0.5f);
    PaintSelectColorButton* b = controls->_selectColorBtns[3].get();
    // Pressing the button directly takes no frames, unlike the fixture's Press, so the 0.18 s
    // below is counted from the press itself.
    b->Btn()->Press();
    StepSeconds(0.18f);
    EXPECT_LT(ScaleOf(b), 0.95f);
    StepSeconds(0.4f);
    EXPECT_NEAR(ScaleOf(b), PaintSelectColorButton::SELECTED_SCALE, 1e-3f);
}

}  // namespace
}  // namespace zorvani::testing
