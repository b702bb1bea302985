/*
 * Checks a toggle that shows its state by putting one of two sprites in an image's overrideSprite,
 * and a variant that also switches a border image. The two sprites differ in size, 60 x 40 for on
 * and 30 x 20 for off, so a test can tell them apart by pointer and by the size they give the
 * image. Each test builds its toggle under a build guard, lets it wake when the guard ends, then
 * drives the state and reads back the image.
 */
#include "common_ui/toggle_button.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {
namespace {

class ToggleButtonTest : public zv::test::UITest {
  protected:
    ToggleButtonTest() {
        canvas = MakeCanvas();
        on = zv::Sprite::Create(zv::test::SolidTexture(60, 40), 100.f);
        off = zv::Sprite::Create(zv::test::SolidTexture(30, 20), 100.f);
    }

    // A button as a scene builds it: fields set before it wakes.
    template <class T = ToggleButton>
    T* MakeToggle(bool initial = true, zv::Image* border = nullptr) {
        // The guard lives until the function returns, so the component wakes with its sprites,
        // starting state and border already in place.
        zv::World::BuildGuard guard(world);
        zv::Image* image = MakeImage("Toggle", canvas->transform(), {200, 200}, {10, 10});
        image->gameObject()->AddComponent<zv::Button>();
        auto* toggle = image->gameObject()->AddComponent<T>();
        toggle->TurnImage = on;
        toggle->OffImage = off;
        toggle->_currentState = initial;
        // Compiled just for the exact border type; for a plain toggle the border argument is
        // ignored.
        if constexpr (std::is_same_v<T, ToggleButtonWithBorder>) toggle->_imageBorder = border;
        return toggle;
    }

    zv::Canvas* canvas = nullptr;
    std::shared_ptr<zv::Sprite> on, off;
};

TEST_F(ToggleButtonTest, PictureFollowsTheStateFromTheStart) {
    for (bool initial : {true, false}) {
        ToggleButton* toggle = MakeToggle(initial);
        ASSERT_NE(toggle->image(), nullptr);
        EXPECT_EQ(toggle->image()->overrideSprite, initial ? on : off);
        toggle->ToggleState();
        EXPECT_EQ(toggle->currentState(), !initial);
        EXPECT_EQ(toggle->image()->overrideSprite, initial ? off : on);
    }
}

TEST_F(ToggleButtonTest, SettingTheSameStateTouchesNothing) {
    ToggleButton* toggle = MakeToggle(true);
    auto other = zv::Sprite::Create(zv::test::SolidTexture(8, 8), 100.f);
    // A third sprite serves as a marker: if either setter wrote the picture again for an unchanged
    // state, it would be replaced by the on sprite.
    toggle->image()->overrideSprite = other;
    toggle->SetButtonState(true);
    toggle->SetButtonStateAndResize(true);
    EXPECT_EQ(toggle->image()->overrideSprite, other);
    EXPECT_EQ(toggle->image()->rectTransform()->sizeDelta(), zv::Vector2(10, 10));

    toggle->SetButtonState(false);
    EXPECT_FALSE(toggle->currentState());
    EXPECT_EQ(toggle->image()->overrideSprite, off);
    EXPECT_EQ(toggle->image()->rectTransform()->sizeDelta(), zv::Vector2(10, 10))
        << "only the resizing form resizes";
}

TEST_F(ToggleButtonTest, ResizingFormGivesTheNativeSizeOfTheNewPicture) {
    ToggleButton* toggle = MakeToggle(true);
    toggle->SetButtonStateAndResize(false);
    EXPECT_EQ(toggle->image()->rectTransform()->sizeDelta(), zv::Vector2(30, 20));
    toggle->SetButtonStateAndResize(true);
    EXPECT_EQ(toggle->image()->rectTransform()->sizeDelta(), zv::Vector2(60, 40));
}

TEST_F(ToggleButtonTest, UsesTheButtonsTargetGraphicAndInitFindsItAgain) {
    zv::Image* face = MakeImage("Face", canvas->transform(), {500, 500}, {10, 10});
    ToggleButton* toggle = nullptr;
    {
        zv::World::BuildGuard guard(world);
        zv::Image* frame = MakeImage("Frame", canvas->transform(), {200, 200}, {10, 10});
        // The button points at a different image from the one on its own object, so the test can
        // tell which of the two the toggle picks.
        frame->gameObject()->AddComponent<zv::Button>()->targetGraphic = face;
        toggle = frame->gameObject()->AddComponent<ToggleButton>();
        toggle->TurnImage = on;
        toggle->OffImage = off;
    }
    EXPECT_EQ(toggle->image(), face);
    EXPECT_EQ(face->overrideSprite, on);

    zv::Image* other = MakeImage("Other", canvas->transform(), {700, 500}, {10, 10});
    // Changing the target after waking is followed by an explicit Init, which looks the image up
    // again and puts the current picture on it.
    toggle->GetComponent<zv::Button>()->targetGraphic = other;
    toggle->Init();
    EXPECT_EQ(toggle->image(), other);
    EXPECT_EQ(other->overrideSprite, on);
}

TEST_F(ToggleButtonTest, WithoutAnImageItSaysSoAndKeepsItsState) {
    ToggleButton* toggle = nullptr;
    {
        zv::World::BuildGuard guard(world);
        toggle = MakeRect("Bare", canvas->transform(), {1, 1}, {1, 1})
                     ->gameObject()
                     ->AddComponent<ToggleButton>();
    }
    EXPECT_TRUE(Logged("ToggleButton on Bare has no image to show its state"));
    toggle->ToggleState();
    toggle->SetNatureSize();
    // A toggle whose state is not set starts on, as the on sprite in the target graphic test
    // shows. False here therefore means that ToggleState flipped the state even with no image to
    // draw it on.
    EXPECT_FALSE(toggle->currentState());
}

TEST_F(ToggleButtonTest, BorderShowsExactlyWhileOn) {
    zv::Image* border = MakeImage("Border", canvas->transform(), {200, 200}, {12, 12});
    auto* toggle = MakeToggle<ToggleButtonWithBorder>(true, border);
    EXPECT_TRUE(border->enabled());
    toggle->SetButtonState(false);
    EXPECT_FALSE(border->enabled());
    EXPECT_EQ(toggle->image()->overrideSprite, off);
    toggle->ToggleState();
    EXPECT_TRUE(border->enabled());

    // This second toggle shares the border that the first one has just left enabled, so the border
    // going dark proves that waking in the off state applies it.
    auto* startsOff = MakeToggle<ToggleButtonWithBorder>(false, border);
    EXPECT_FALSE(border->enabled());
    EXPECT_EQ(startsOff->image()->overrideSprite, off);
}

}  // namespace
}  // namespace zorvani::testing
