/*
 * Plays animation controllers on objects in a test world and checks what they do to transforms,
 * components and callbacks. A test builds a controller from states, clips and transitions, gives
 * it to an Animator, then sets triggers or bools and steps the world. Parameters take effect
 * during a step, so state checks normally follow one. The tests cover transitions, clip events,
 * disabling and enabling, tweens started by clips, and the messages logged for names that cannot
 * be resolved.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/gameobject.h"
#include "platform/core/time.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

const Vector3 V0{0.f, 0.f, 0.f};
const Vector3 V1{1.f, 1.f, 1.f};

class AnimatorTest : public test::WorldTest {
  protected:
    // Tweens are installed as well because some tests run them beside an animator or start them
    // from a clip.
    AnimatorTest() {
        InstallTweens(world);
        InstallAnimators(world);
    }
    // The controller is set before the world takes its first step. Pass out to get the object too,
    // when a test needs its transform.
    Animator* MakeAnimator(std::shared_ptr<const AnimatorController> c,
                           GameObject** out = nullptr) {
        GameObject* go = GameObject::Create("animated");
        auto* a = go->AddComponent<Animator>();
        a->set_controller(std::move(c));
        if (out) *out = go;
        return a;
    }
    // The open / close panel of the win screens: the close clip ends by calling back.
    static std::shared_ptr<const AnimatorController> Panel() {
        // The path runs one way, Closed to Open to Close, and no transition leaves Close. The
        // single key in Closed pins the scale to 0.
        return AnimatorController::Builder()
            .State("Closed", AnimationClip("Closed").LocalScale("", {{0.f, V0}}))
            .State("Open", AnimationClip("Open", 0.3f).LocalScale("", {{0.f, V0}, {0.3f, V1}}))
            .State("Close", AnimationClip("Close", 0.3f)
                                .LocalScale("", {{0.f, V1}, {0.3f, V0}})
                                .EventAtEnd("OnFinishCloseAnimation"))
            .OnTrigger("open", "Closed", "Open")
            .OnTrigger("close", "Open", "Close")
            .Build();
    }
};

TEST_F(AnimatorTest, TriggersMoveThroughStatesAndTheClipEndCallsBackOnce) {
    GameObject* go = nullptr;
    Animator* a = MakeAnimator(Panel(), &go);
    int finished = 0;
    a->AddEventHandler("OnFinishCloseAnimation", a, [&] { ++finished; });
    Step();
    EXPECT_EQ(a->currentStateName(), "Closed");
    EXPECT_EQ(go->transform()->localScale(), V0);
    a->SetTrigger("open");
    Step();
    EXPECT_TRUE(a->IsInState("Open"));
    // 0.5 s outlasts the 0.3 s clip, so the scale must rest on the last key.
    StepSeconds(0.5f);
    EXPECT_EQ(go->transform()->localScale(), V1);
    a->SetTrigger("close");
    StepSeconds(0.15f);
    // Half of the 0.3 s clip takes the scale from 1 to 0.5. The tolerance of 0.06 equals 0.018 s
    // of this clip.
    EXPECT_NEAR(go->transform()->localScale().x, 0.5f, 0.06f);
    EXPECT_EQ(finished, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(go->transform()->localScale(), V0);
    StepSeconds(2.f);
    EXPECT_EQ(finished, 1) << "a one-shot clip ends once";
}

TEST_F(AnimatorTest, TriggersWaitUntilATransitionUsesThemAndCanBeReset) {
    Animator* a = MakeAnimator(Panel());
    Step();
    a->SetTrigger("close");  // no transition from Closed uses it yet
    Step(3);
    EXPECT_TRUE(a->IsInState("Closed"));
    a->SetTrigger("open");
    // Both triggers are set now, but one step takes one transition: Closed to Open here, Open to
    // Close in the next step.
    Step();
    EXPECT_TRUE(a->IsInState("Open"));
    Step();
    EXPECT_TRUE(a->IsInState("Close")) << "the earlier close trigger was still set";
    a->ResetTrigger("open");
    a->SetTrigger("open");
    a->ResetTrigger("open");
    Step(3);
    EXPECT_TRUE(a->IsInState("Close"));
}

TEST_F(AnimatorTest, BoolsHoldStatesWhileTheyAreSet) {
    auto c =
        AnimatorController::Builder()
            .State("Idle", AnimationClip("Idle").LocalScale("", {{0.f, V1}}))
            .State("Pressed",
                   AnimationClip("Pressed", 0.1f).LocalScale("", {{0.f, V1}, {0.1f, V1 * 0.8f}}))
            .Bool("IsPress")
            .OnBool("IsPress", true, "Idle", "Pressed")
            .OnBool("IsPress", false, "Pressed", "Idle")
            .Build();
    GameObject* go = nullptr;
    Animator* a = MakeAnimator(c, &go);
    EXPECT_FALSE(a->GetBool("IsPress"));
    a->SetBool("IsPress", true);
    EXPECT_TRUE(a->GetBool("IsPress"));
    // Unlike a trigger, the bool is not used up by the transition, so the state holds past the end
    // of its 0.1 s clip.
    Step(20);
    EXPECT_TRUE(a->IsInState("Pressed"));
    EXPECT_NEAR(go->transform()->localScale().x, 0.8f, 1e-5f);
    a->SetBool("IsPress", false);
    // The clip of Idle has a scale key of its own, which is what brings the size back to 1.
    Step();
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(go->transform()->localScale(), V1);
}

TEST_F(AnimatorTest, LoopingClipsFireTheirEventsOncePerPass) {
    int starts = 0, ends = 0, middles = 0;
    auto c = AnimatorController::Builder()
                 .State("Spin", AnimationClip("Spin", 0.5f)
                                    .Loop()
                                    .LocalEulerAngles("", {{0.f, V0}, {0.5f, {0.f, 0.f, 180.f}}})
                                    .Event(0.f, [&](Animator&) { ++starts; })
                                    .Event(0.25f, [&](Animator&) { ++middles; })
                                    .EventAtEnd([&](Animator&) { ++ends; }))
                 .Build();
    MakeAnimator(c);
    // 1.8 s of a 0.5 s clip is 3.6 passes. Ends fall at 0.5, 1.0 and 1.5; middles at 0.25, 0.75,
    // 1.25 and 1.75; starts at 0, 0.5, 1.0 and 1.5.
    StepSeconds(1.8f);  // past three and a half passes
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(middles, 4);
    EXPECT_EQ(starts, 4) << "the event at 0 opens every pass";
}

TEST_F(AnimatorTest, ExitTimeAndAnyStateTransitions) {
    auto click =
        AnimationClip("Click", 0.2f).LocalScale("", {{0.f, V1}, {0.1f, V1 * 0.9f}, {0.2f, V1}});
    auto c = AnimatorController::Builder()
                 .State("Idle", AnimationClip("Idle"))
                 .State("Click", click)
                 .OnTrigger("click", AnimatorController::ANY_STATE, "Click")
                 .AtEnd("Click", "Idle")
                 .Build();
    GameObject* go = nullptr;
    Animator* a = MakeAnimator(c, &go);
    Step();
    a->SetTrigger("click");
    StepSeconds(0.1f);
    EXPECT_TRUE(a->IsInState("Click"));
    EXPECT_NEAR(go->transform()->localScale().x, 0.9f, 0.01f);
    a->SetTrigger("click");
    // ANY_STATE includes Click itself, so the trigger enters the state again. The clip was about
    // halfway (0.1 of 0.2 s), and a value below 0.2 shows that it went back to the start.
    Step();
    EXPECT_LT(a->normalizedTime(), 0.2f) << "clicking again restarts the clip";
    // No trigger is needed here: AtEnd leads back to Idle once the 0.2 s clip is over. Idle has no
    // tracks, so the scale of 1 is the last key of Click.
    StepSeconds(0.3f);
    EXPECT_TRUE(a->IsInState("Idle"));
    EXPECT_EQ(go->transform()->localScale(), V1);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsLastFrame) {
    auto c =
        AnimatorController::Builder()
            .State("Slide",
                   AnimationClip("Slide").LocalPosition("", {{0.f, V0}, {1.f, {10.f, 0.f, 0.f}}}))
            .State("Other", AnimationClip("Other").LocalPosition("", {{0.f, {-5.f, 0.f, 0.f}}}))
            .OnTrigger("go", "Slide", "Other")
            .Build();
    GameObject* go = nullptr;
    Animator* a = MakeAnimator(c, &go);
    StepSeconds(0.5f);
    // Kept for an exact comparison, since a disabled animator must not move the object at all.
    float held = go->transform()->localPosition().x;
    EXPECT_NEAR(held, 5.f, 0.2f);
    a->set_enabled(false);
    a->SetTrigger("go");
    StepSeconds(1.f);
    EXPECT_EQ(go->transform()->localPosition().x, held);
    // A trigger set while the animator is off stays pending. Without this reset, the animator
    // would go on to Other after being enabled.
    a->ResetTrigger("go");
    a->set_enabled(true);
    Step();
    EXPECT_TRUE(a->IsInState("Slide")) << "enabling again starts over from the default state";
    EXPECT_LT(go->transform()->localPosition().x, 1.f);
}

// Sets the trigger each time it is enabled, if the object has an Animator by then.
struct Opener : Behaviour {
    void OnEnable() override {
        if (auto* a = GetComponent<Animator>()) a->SetTrigger("open");
    }
};

TEST_F(AnimatorTest, ATriggerSetBeforeTheAnimatorWakesIsKept) {
    // A panel fires "open" from its own OnEnable, which runs before the animator's.
    GameObject* go = GameObject::Create("panel");
    // Added first, while there is no Animator to find, so the first step below stays in Closed.
    // The order also puts this OnEnable ahead of the animator's when the object is activated
    // again.
    go->AddComponent<Opener>();
    auto* a = go->AddComponent<Animator>();
    a->set_controller(Panel());
    Step();
    EXPECT_TRUE(a->IsInState("Closed"));
    go->SetActive(false);
    go->SetActive(true);
    // The animator starts over from Closed, and the trigger set just before it woke takes it to
    // Open within this one step.
    Step();
    EXPECT_TRUE(a->IsInState("Open"));
}

TEST_F(AnimatorTest, AClipEndThatSwitchesTheAnimatorOffLeavesTheLastFrameShowing) {
    auto c = AnimatorController::Builder()
                 .State("Pop", AnimationClip("Pop", 0.25f)
                                   .LocalScale("", {{0.f, V0}, {0.25f, V1 * 1.5f}})
                                   .EventAtEnd([](Animator& a) { a.set_enabled(false); }))
                 .Build();
    GameObject* go = nullptr;
    Animator* a = MakeAnimator(c, &go);
    // The callback disables the animator in the middle of its own update. The last key, 1.5, must
    // still reach the object.
    StepSeconds(1.f);
    EXPECT_FALSE(a->enabled());
    EXPECT_EQ(go->transform()->localScale(), V1 * 1.5f);
}

TEST_F(AnimatorTest, KeepStateOnDisableResumesWhereItWas) {
    auto c = AnimatorController::Builder()
                 .State("Slide", AnimationClip("Slide").LocalPosition(
                                     "", {{0.f, V0}, {1.f, {10.f, 0.f, 0.f}}}))
                 .Build();
    GameObject* go = nullptr;
    Animator* a = MakeAnimator(c, &go);
    a->keepStateOnDisable = true;
    StepSeconds(0.5f);
    go->SetActive(false);
    // Time spent inactive does not count: 0.5 s before and 0.25 s after make 0.75 s of the slide,
    // which is 7.5 of 10 units.
    StepSeconds(1.f);
    go->SetActive(true);
    StepSeconds(0.25f);
    EXPECT_NEAR(go->transform()->localPosition().x, 7.5f, 0.2f);
}

TEST_F(AnimatorTest, HeldEndValuesDoNotFightLaterChanges) {
    GameObject* go = nullptr;
    Animator* a = MakeAnimator(Panel(), &go);
    a->SetTrigger("open");
    StepSeconds(0.5f);
    // The Open clip has finished and holds scale 1. If the animator went on writing that value, it
    // would pull the tween back.
    DOScale(go->transform(), 2.f, 0.2f);
    StepSeconds(0.5f);
    EXPECT_EQ(go->transform()->localScale(), V1 * 2.f)
        << "the animator leaves a finished property alone";
}

TEST_F(AnimatorTest, TracksFindTheirObjectsByPathAndMissingOnesAreReportedOnce) {
    // Track paths start at the animator's own object, so Hand/Finger is looked up below root and
    // an empty path means root itself.
    GameObject* root = GameObject::Create("root");
    GameObject* hand = GameObject::Create("Hand", root->transform());
    GameObject* finger = GameObject::Create("Finger", hand->transform());
    auto c =
        AnimatorController::Builder()
            .State("Wave", AnimationClip("Wave", 0.2f)
                               .Loop()
                               .LocalPosition("Hand/Finger", {{0.f, V0}, {0.2f, {0.f, 4.f, 0.f}}})
                               .Active("Hand", {{0.f, true}, {0.1f, false}})
                               .LocalScale("Hand/Thumb", {{0.f, V1}}))
            .State("Rest", AnimationClip("Rest"))
            .OnTrigger("rest", "Wave", "Rest")
            .OnTrigger("wave", "Rest", "Wave")
            .Build();
    auto* a = root->AddComponent<Animator>();
    a->set_controller(c);
    StepSeconds(0.05f);
    // A quarter of the 0.2 s clip has passed, so the finger is at a quarter of 4.
    EXPECT_NEAR(finger->transform()->localPosition().y, 1.f, 0.1f);
    EXPECT_TRUE(hand->activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(hand->activeSelf()) << "bool keys hold until the next key";
    // Leaves Wave and enters it a second time, which must not report the missing Hand/Thumb again.
    a->SetTrigger("rest");
    Step();
    a->SetTrigger("wave");
    Step();
    int reports = 0;
    // Each matching log line adds 1, as the comparison counts as 0 or 1.
    for (auto& l : logs)
        reports += l.find("no object at 'Hand/Thumb' for clip 'Wave'") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// The colour track writes the color field here and the opacity track writes alpha in Fade, so the
// test can read the animated values directly.
struct Tint : Behaviour {
    Color color = Color::white();
};
struct Fade : Behaviour {
    float alpha = 1.f;
};

TEST_F(AnimatorTest, ColourAndOpacityTracksDriveComponents) {
    auto c =
        AnimatorController::Builder()
            .State("Flash", AnimationClip("Flash", 1.f)
                                .ColorOf<Tint>("", {{0.f, Color::white()}, {1.f, Color::black()}})
                                .AlphaOf<Fade>("", {{0.f, 1.f}, {1.f, 0.f}}))
            .Build();
    GameObject* go = GameObject::Create("flash");
    auto* tint = go->AddComponent<Tint>();
    auto* fade = go->AddComponent<Fade>();
    go->AddComponent<Animator>()->set_controller(c);
    StepSeconds(0.5f);
    EXPECT_NEAR(tint->color.r, 0.5f, 0.02f);
    // White and black are both opaque, so the alpha between them must stay at 1.
    EXPECT_EQ(tint->color.a, 1.f);
    EXPECT_NEAR(fade->alpha, 0.5f, 0.02f);
}

TEST_F(AnimatorTest, SpeedAndUpdateMode) {
    auto clip = AnimationClip("Grow", 1.f).LocalScale("", {{0.f, V0}, {1.f, V1}});
    auto c = AnimatorController::Builder().State("Grow", clip).Build();
    auto fastC = AnimatorController::Builder().State("Grow", clip, 2.f).Build();
    GameObject *normal = nullptr, *unscaled = nullptr, *fast = nullptr;
    // Two animators share this controller, so each must keep its own playing time.
    MakeAnimator(c, &normal);
    MakeAnimator(c, &unscaled)->updateMode = Animator::UpdateMode::UnscaledTime;
    MakeAnimator(fastC, &fast)->speed = 1.5f;
    StepSeconds(0.25f);
    // 2 * 1.5 = 3 times normal speed, so 0.25 s plays 0.75 s of the clip.
    EXPECT_NEAR(fast->transform()->localScale().x, 0.75f, 0.03f)
        << "state speed times animator speed";
    Time::timeScale = 0.f;
    StepSeconds(0.5f);
    EXPECT_NEAR(normal->transform()->localScale().x, 0.25f, 0.03f) << "frozen with the game";
    // The unscaled animator adds the 0.5 s to its earlier 0.25 s, while the normal one stays at
    // 0.25.
    EXPECT_NEAR(unscaled->transform()->localScale().x, 0.75f, 0.03f) << "real time goes on";
}

TEST_F(AnimatorTest, ClipsCanStartTweensThatStopWhenTheStateIsLeft) {
    auto c = AnimatorController::Builder()
                 .State("Idle", AnimationClip("Idle"))
                 .State("Bounce", AnimationClip("Bounce", 1.f).OnEnter([](Animator& a) {
                     // Returning the tween hands it to the animator, which can then stop it when
                     // the state is left.
                     return DOLocalMoveY(a.transform(), 10.f, 1.f).SetEase(EaseType::Linear);
                 }))
                 .OnTrigger("bounce", "Idle", "Bounce")
                 .OnTrigger("stop", "Bounce", "Idle")
                 .Build();
    GameObject* go = nullptr;
    Animator* a = MakeAnimator(c, &go);
    a->SetTrigger("bounce");
    StepSeconds(0.5f);
    float y = go->transform()->localPosition().y;
    // The linear move covers 10 units in 1 s, so y is near 5 by now; 3 is a loose lower bound.
    EXPECT_GT(y, 3.f);
    a->SetTrigger("stop");
    StepSeconds(0.5f);
    EXPECT_NEAR(go->transform()->localPosition().y, y, 0.5f) << "the tween stopped with its state";
    EXPECT_FALSE(IsTweening(go->transform()));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndNamedEventsWithoutHandlersAreReported) {
    auto c = AnimatorController::Builder()
                 .State("A", AnimationClip("A", 0.1f))
                 .State("B", AnimationClip("B", 0.2f).Event(0.1f, "Ping"))
                 .Build();
    Animator* a = MakeAnimator(c);
    // The start is a fraction of the clip: 0.25 of 0.2 s is 0.05 s, before the event at 0.1 s, so
    // Ping is still to come. Play takes effect at once, without a step.
    a->Play("B", 0.25f);
    EXPECT_TRUE(a->IsInState("B"));
    StepSeconds(0.5f);
    EXPECT_TRUE(Logged("AnimationEvent 'Ping' on clip 'B' has no receiver"));
    // Unknown state and parameter names are logged and otherwise ignored.
    a->Play("Nowhere");
    a->SetTrigger("nothing");
    a->GetBool("nothing");
    EXPECT_TRUE(Logged("Animator.Play: state 'Nowhere' could not be found"));
    EXPECT_TRUE(Logged("Parameter 'nothing' does not exist."));
}

TEST_F(AnimatorTest, BuilderDropsTransitionsItCannotRun) {
    // Each faulty entry is logged when the controller is built, and the rest must still give a
    // controller that runs, as the last lines check.
    auto c = AnimatorController::Builder()
                 .State("A", AnimationClip("A"))
                 .OnTrigger("x", "A", "Missing")
                 .Transition("A", "A", {})
                 .Bool("flag")
                 .OnTrigger("flag", "A", "A")
                 .Build();
    EXPECT_TRUE(Logged("transition 'A' -> 'Missing' names an unknown state; dropped"));
    EXPECT_TRUE(Logged("transition 'A' -> 'A' has no condition and no exit time; dropped"));
    EXPECT_TRUE(Logged("parameter 'flag' is used both as a trigger and as a bool"));
    Animator* a = MakeAnimator(c);
    Step();
    EXPECT_TRUE(a->IsInState("A"));
}

TEST_F(AnimatorTest, HandlersOfDestroyedOwnersAreDropped) {
    Animator* a = MakeAnimator(AnimatorController::Builder()
                                   .State("A", AnimationClip("A", 0.1f).Loop().EventAtEnd("Tick"))
                                   .Build());
    GameObject* listener = GameObject::Create("listener");
    int ticks = 0;
    a->AddEventHandler("Tick", listener, [&] { ++ticks; });
    StepSeconds(0.25f);
    // Two passes of the 0.1 s clip have ended after 0.25 s.
    EXPECT_EQ(ticks, 2);
    Destroy(listener);
    // Time for about three more passes. The clip goes on looping, but the handler went with its
    // owner, so the count stays at 2.
    StepSeconds(0.3f);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace zv
