/*
 * Checks the animator-driven feedback of panels and buttons by stepping simulated time and reading
 * states, scales and active flags. Panels are followed through showing, opening, closing and
 * hiding, including a close requested too early and a panel with no animator. Buttons are touched
 * to tell apart the effect that starts on the press from the one that waits for a completed click.
 * A separate fixture plays a short clip whose end event switches off either the animator or the
 * whole object.
 */
#include "common_ui/panel_animation.h"

#include <gtest/gtest.h>

#include "common_ui/effect_clips.h"
#include "effects_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace zorvani::testing {
namespace {

class PanelAnimationTest : public EffectsTest {
  protected:
    PanelAnimationTest() { canvas = MakeCanvas(); }

    // Also stores the new component in `animation`, so it must be called before a test uses that
    // pointer. The panel is returned switched off, which makes ShowPanel the first thing that
    // displays it.
    zv::GameObject* MakePanel() {
        zv::World::BuildGuard guard(world);
        zv::GameObject* go =
            MakeImage("Panel", canvas->transform(), {640, 360}, {400, 300})->gameObject();
        MakeImage("Title", go->transform(), {200, 250}, {200, 50});
        go->AddComponent<zv::CanvasGroup>();
        go->AddComponent<zv::Animator>()->set_controller(PanelAnimatorController({"Title"}));
        animation = go->AddComponent<PanelAnimation>();
        go->SetActive(false);
        return go;
    }
    zv::Image* MakeButton(const std::shared_ptr<const zv::AnimatorController>& controller) {
        zv::World::BuildGuard guard(world);
        zv::Image* image = MakeImage("Button", canvas->transform(), {200, 200}, {120, 120});
        image->gameObject()->AddComponent<zv::Button>();
        image->gameObject()->AddComponent<zv::Animator>()->set_controller(controller);
        return image;
    }
    static zv::Animator* AnimatorOf(zv::Component* c) { return c->GetComponent<zv::Animator>(); }

    zv::Canvas* canvas = nullptr;
    PanelAnimation* animation = nullptr;
};

TEST_F(PanelAnimationTest, OpensEveryTimeItIsShown) {
    zv::GameObject* panel = MakePanel();
    // The second round starts from whatever the first close animation left behind, so it catches
    // an open that fails to bring scale and alpha back to full.
    for (int round = 0; round < 2; ++round) {
        animation->ShowPanel();
        EXPECT_TRUE(panel->activeSelf());
        Step();
        EXPECT_TRUE(AnimatorOf(animation)->IsInState("Open")) << round;
        StepSeconds(1.f);
        EXPECT_EQ(panel->transform()->localScale(), zv::Vector3::one());
        EXPECT_EQ(panel->transform()->Find("Title")->localScale(), zv::Vector3::one());
        EXPECT_FLOAT_EQ(panel->GetComponent<zv::CanvasGroup>()->alpha, 1.f);
        animation->CloseAnimation();
        Step();
        EXPECT_TRUE(AnimatorOf(animation)->IsInState("Close"));
        // Closing plays with the panel still active. It may only be hidden once the close time has
        // run out, and the extra 0.05 s keeps the check clear of that boundary.
        EXPECT_TRUE(panel->activeSelf());
        StepSeconds(PANEL_CLOSE_SECONDS + 0.05f);
        EXPECT_FALSE(panel->activeSelf()) << round;
    }
}

TEST_F(PanelAnimationTest, CloseBeforeTheOpenIsHeardIsDropped) {
    zv::GameObject* panel = MakePanel();
    animation->ShowPanel();
    // No frame passes between showing and closing, so the close arrives before the animator has
    // advanced. The panel must still be open a second later instead of vanishing.
    animation->CloseAnimation();
    animation->OpenAnimation();
    StepSeconds(1.f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(AnimatorOf(animation)->IsInState("Open"));
}

TEST_F(PanelAnimationTest, WithoutAnimatorItOnlyShowsAndHides) {
    zv::GameObject* go =
        MakeImage("Plain", canvas->transform(), {100, 100}, {50, 50})->gameObject();
    auto* plain = go->AddComponent<PanelAnimation>();
    // With no animator to play anything, these calls have to be harmless, and the finish callback
    // is called by hand to reach the hidden state.
    plain->OpenAnimation();
    plain->CloseAnimation();
    plain->OnFinishCloseAnimation();
    EXPECT_FALSE(go->activeSelf());
    plain->ShowPanel();
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(PanelAnimationTest, ClickAnimateFiresOnPointerDown) {
    zv::Image* button = MakeButton(ButtonClickAnimatorController());
    button->gameObject()->AddComponent<ButtonClickAnimate>();
    Step();
    TouchDown(0, {200, 200});
    Step();
    // The finger is still down here, so the state can only come from the press.
    EXPECT_TRUE(AnimatorOf(button)->IsInState("Click"));
    TouchUp(0, {200, 200});
    StepSeconds(0.5f);
    EXPECT_TRUE(AnimatorOf(button)->IsInState("Idle"));
    EXPECT_EQ(button->transform()->localScale(), zv::Vector3::one());
}

TEST_F(PanelAnimationTest, ClickCompleteAnimateWaitsForTheRelease) {
    zv::Image* button = MakeButton(ButtonClickAnimatorController());
    auto* complete = button->gameObject()->AddComponent<ButtonClickCompleteAnimate>();
    Step();
    TouchDown(0, {200, 200});
    Step(3);
    EXPECT_TRUE(AnimatorOf(button)->IsInState("Idle"));
    // Released away from the button: no click, no animation.
    TouchUp(0, {600, 600});
    Step(2);
    EXPECT_TRUE(AnimatorOf(button)->IsInState("Idle"));
    Tap({200, 200});
    EXPECT_TRUE(AnimatorOf(button)->IsInState("Click"));
    // Gives the tap's animation time to end, so that the Click state checked below comes from
    // PlayAnim and not from the tap.
    StepSeconds(0.5f);
    complete->PlayAnim();
    Step();
    EXPECT_TRUE(AnimatorOf(button)->IsInState("Click"));
}

class DisableAtEndTest : public EffectsTest {
  protected:
    // A clip that moves the object and calls `event` at its end.
    zv::GameObject* MakeAnimated(const std::string& event) {
        zv::World::BuildGuard guard(world);
        zv::GameObject* go = zv::GameObject::Create("Animated");
        zv::AnimationClip clip("Move", 0.5f);
        // The object travels from 0 to 10 on x in 0.5 s, and the event name passed in decides what
        // gets switched off at that moment.
        clip.LocalPosition("", {{0.f, {0, 0, 0}}, {0.5f, {10, 0, 0}}}).EventAtEnd(event);
        go->AddComponent<zv::Animator>()->set_controller(
            zv::AnimatorController::Builder().State("Move", std::move(clip)).Build());
        go->AddComponent<AnimatorDisableAtEnd>();
        return go;
    }
};

TEST_F(DisableAtEndTest, DisableAnimatorKeepsTheLastFrame) {
    zv::GameObject* go = MakeAnimated(std::string(AnimatorDisableAtEnd::DISABLE_ANIMATOR_EVENT));
    StepSeconds(1.f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->GetComponent<zv::Animator>()->enabled());
    // The position must stay at the final key after the animator is disabled, not fall back to the
    // start.
    EXPECT_EQ(go->transform()->localPosition(), zv::Vector3(10, 0, 0));
}

TEST_F(DisableAtEndTest, DisableObjectHidesIt) {
    zv::GameObject* go = MakeAnimated(std::string(AnimatorDisableAtEnd::DISABLE_OBJECT_EVENT));
    // 0.4 s is short of the clip's 0.5 s end, and 0.2 s more passes it, so the object must vanish
    // between the two checks.
    StepSeconds(0.4f);
    EXPECT_TRUE(go->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace zorvani::testing
