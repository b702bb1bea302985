/*
 * Steps tweens and sequences through a test world frame by frame and checks the values they write,
 * the callbacks they fire and when they stop being active. The fixture installs the tween update,
 * after which Step, StepSeconds and StepPast move time on and the tweens with it. A typical test
 * creates a tween, stops part-way to compare an eased value within a tolerance, then steps past
 * the end and expects the final value exactly. Small local components and a float store stand in
 * for targets of different shapes, and the last test builds its own World without the update to
 * show that nothing moves there.
 */
#include "platform/anim/tween.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

constexpr float DT = 1.f / 60.f;
// A callback can only be seen on a frame boundary, so it may be noted up to one frame after its
// nominal time. The extra 1e-4 absorbs rounding in the summed clock.
constexpr float FRAME_TOLERANCE = DT + 1e-4f;

class TweenTest : public test::WorldTest {
  protected:
    // Must come before any frame is stepped: without the update in the world, tweens are created
    // but never advance.
    TweenTest() { InstallTweens(world); }
    Transform* MakeTransform(Vector3 at = {}) {
        Transform* t = GameObject::Create("tweened")->transform();
        t->set_localPosition(at);
        return t;
    }
    // Steps whole frames covering `seconds`, plus one so float sums surely pass the end.
    void StepPast(float seconds) { Step(static_cast<int>(seconds * 60.f + 0.5f) + 1); }
};

TEST_F(TweenTest, MoveEasesWithOutQuadByDefaultAndLandsExactlyOnTheTarget) {
    Transform* t = MakeTransform();
    int completes = 0;
    Tween tw = DOLocalMove(t, {10.f, -4.f, 2.f}, 1.f).OnComplete([&] { ++completes; });
    EXPECT_EQ(t->localPosition(), Vector3::zero()) << "nothing moves before the next tween update";
    StepSeconds(0.5f);
    EXPECT_NEAR(t->localPosition().x, 7.5f, 1e-3f)
        << "out-quad is three quarters of the way at half time";
    EXPECT_TRUE(tw.IsPlaying());
    StepPast(0.5f);
    // Compared exactly: the end value has to be written as given, not reached by adding up steps.
    EXPECT_EQ(t->localPosition(), Vector3(10.f, -4.f, 2.f));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tw.IsActive()) << "completed tweens are killed by default";
    // Further frames show that a finished tween does not fire its completion again.
    Step(10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TransformAndLayoutHelpersDriveTheirProperty) {
    Transform* t = MakeTransform();
    t->set_localScale({2.f, 2.f, 2.f});
    auto* rt = static_cast<RectTransform*>(GameObject::CreateUI("ui", nullptr)->transform());
    rt->set_anchoredPosition({5.f, 5.f});
    DOScale(t, 0.5f, 0.2f);
    // Only y is driven, so x and z must still be 0 at the end. A single-axis helper must not
    // overwrite the other axes.
    DOLocalMoveY(t, -680.f, 0.2f).SetEase(EaseType::Linear);
    DOAnchorPos(rt, {-20.f, 40.f}, 0.2f);
    DOSizeDelta(rt, {300.f, 10.f}, 0.2f);
    StepPast(0.2f);
    EXPECT_EQ(t->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(t->localPosition(), Vector3(0.f, -680.f, 0.f));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-20.f, 40.f));
    EXPECT_EQ(rt->sizeDelta(), Vector2(300.f, 10.f));
}

TEST_F(TweenTest, WorldMoveFollowsTheParent) {
    Transform* parent = MakeTransform({100.f, 0.f, 0.f});
    Transform* child = GameObject::Create("child", parent)->transform();
    // The target is in world space. With the parent at x = 100 and neither turned nor scaled,
    // world (100, 50, 0) is local (0, 50, 0).
    DOMove(child, {100.f, 50.f, 0.f}, 0.3f);
    StepPast(0.3f);
    EXPECT_EQ(child->localPosition(), Vector3(0.f, 50.f, 0.f));
}

TEST_F(TweenTest, CallbacksComeInOrderAndStartValuesAreReadWhenTheDelayEnds) {
    Transform* t = MakeTransform();
    std::vector<std::string> calls;
    DOLocalMoveX(t, 10.f, 0.5f)
        .SetDelay(0.5f)
        .SetEase(EaseType::Linear)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] {
            // Runs of updates collapse into one entry, which keeps the expected list independent
            // of the number of frames.
            if (calls.empty() || calls.back() != "update") calls.push_back("update");
        })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    StepSeconds(0.25f);
    EXPECT_TRUE(calls.empty());
    t->set_localPosition({6.f, 0.f, 0.f});  // moved during the delay: the tween starts from here
    StepSeconds(0.5f);
    // At 0.75 s the 0.5 s delay is over and half of the 0.5 s move is done: 6 + 4 × 0.5 = 8. A
    // start value read at creation would give 5 instead.
    EXPECT_NEAR(t->localPosition().x, 6.f + 4.f * 0.5f, 0.1f);
    StepPast(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "complete", "kill"}));
    EXPECT_EQ(t->localPosition().x, 10.f);
}

TEST_F(TweenTest, RelativeAndFrom) {
    Transform* a = MakeTransform({1.f, 1.f, 0.f});
    Transform* b = MakeTransform({3.f, 0.f, 0.f});
    // A relative end value is added to the start: (1, 1, 0) + (2, 0, 0) = (3, 1, 0).
    DOLocalMove(a, {2.f, 0.f, 0.f}, 0.2f).SetRelative();
    // From swaps the ends: b stands at 3, jumps to 8 and eases back to 3.
    DOLocalMoveX(b, 8.f, 0.2f).From();
    EXPECT_EQ(b->localPosition().x, 8.f) << "From jumps to the given value at once";
    StepPast(0.2f);
    EXPECT_EQ(a->localPosition(), Vector3(3.f, 1.f, 0.f));
    EXPECT_EQ(b->localPosition().x, 3.f) << "and comes back to where it was";
}

TEST_F(TweenTest, RotationTurnsTheShortWayUnlessAskedOtherwise) {
    Transform* fast = MakeTransform();
    Transform* beyond = MakeTransform();
    fast->set_localEulerAngles({0.f, 0.f, 270.f});
    DOLocalRotate(fast, {0.f, 0.f, 0.f}, 1.f).SetEase(EaseType::Linear);
    // The shortest way from 0 to 360 degrees is no turn at all, so this mode has to keep the angle
    // as given for the object to move.
    DOLocalRotate(beyond, {0.f, 0.f, 360.f}, 1.f, RotateMode::FastBeyond360)
        .SetEase(EaseType::Linear);
    StepSeconds(0.5f);
    EXPECT_NEAR(fast->localEulerAngles().z, 315.f, 0.5f) << "270 -> 360 is a quarter turn up";
    EXPECT_NEAR(beyond->localEulerAngles().z, 180.f, 0.5f) << "a whole turn, as given";
    StepPast(0.5f);
    EXPECT_EQ(fast->localRotation(), Quaternion::Euler(0.f, 0.f, 0.f));
    // Quaternions halve the angle, so a full turn can come out as w = -1, the same pose as
    // identity with the opposite sign. Measuring the angle between them avoids a false mismatch.
    EXPECT_NEAR(Quaternion::Angle(beyond->localRotation(), Quaternion::identity()), 0.f, 0.05f);
}

TEST_F(TweenTest, SequenceAppendJoinInsertPlaceStepsOnOneTimeline) {
    // A piece flying to its spot: grow with a wobble, then move, then shrink into place.
    Transform* t = MakeTransform({40.f, 20.f, 0.f});
    Sequence s = Sequence::Create();
    // Append places the growth at 0 to 0.25 s and Join starts the punch with it, until 0.35 s. The
    // inserts use absolute times, giving 0.45 to 0.8 s and 0.55 to 0.9 s, so the latest end sets
    // the duration of 0.9 s.
    s.Append(DOScale(t, 1.2f, 0.25f).SetEase(EaseType::Linear))
        .Join(DOPunchRotation(t, {45.f, 0.f, 0.f}, 0.35f, 5, 1.f))
        .Insert(0.45f, DOLocalMove(t, Vector3::zero(), 0.35f).SetEase(EaseType::Linear))
        .Insert(0.55f, DOScale(t, 0.5f, 0.35f));
    EXPECT_FLOAT_EQ(s.Duration(), 0.9f);
    StepSeconds(0.3f);
    // The growth ended at 0.25 s, and its end value has to hold until the shrink begins at 0.55 s.
    EXPECT_EQ(t->localScale(), Vector3(1.2f, 1.2f, 1.2f));
    EXPECT_EQ(t->localPosition(), Vector3(40.f, 20.f, 0.f)) << "the move waits for 0.45 s";
    StepSeconds(0.3f);  // 0.6 s: the move is 0.15 / 0.35 of the way
    EXPECT_NEAR(t->localPosition().x, 40.f * (1.f - 0.15f / 0.35f), 1.f);
    EXPECT_EQ(t->localRotation(), Quaternion::identity()) << "the punch has settled";
    StepPast(0.3f);
    EXPECT_EQ(t->localPosition(), Vector3::zero());
    EXPECT_EQ(t->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceIntervalsAndCallbacksFireAtTheirTimes) {
    Transform* hand = MakeTransform();
    std::vector<std::pair<std::string, float>> marks;
    auto mark = [&](const char* what) {
        // The label is captured by value because the parameter of mark is gone by the time the
        // callback runs. The list is captured by reference and must outlive the sequence's
        // stepping.
        return [&marks, what] { marks.emplace_back(what, Time::time); };
    };
    Sequence s = Sequence::Create();
    // Before the last call the times are: show 1.0, scale 1.4 to 2.0, move 2.0 to 3.0, half 0.5,
    // move-begins 2.0 (the start of the last appended step) and end 3.0. PrependInterval then
    // moves everything by 0.5 s, inserted callbacks included.
    s.AppendInterval(1.f)
        .AppendCallback(mark("show"))
        .AppendInterval(0.4f)
        .Append(DOScale(hand, 0.7f, 0.6f))
        .Append(DOLocalMove(hand, {5.f, 0.f, 0.f}, 1.f))
        .InsertCallback(0.5f, mark("half"))
        .JoinCallback(mark("move-begins"))
        .AppendCallback(mark("end"))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);
    StepPast(3.5f);
    // Stops the test on a wrong count, since the loop below indexes expected by the size of marks.
    ASSERT_EQ(marks.size(), 4u);
    const std::pair<const char*, float> expected[] = {
        {"half", 1.f}, {"show", 1.5f}, {"move-begins", 2.5f}, {"end", 3.5f}};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].first, expected[i].first);
        EXPECT_NEAR(marks[i].second, expected[i].second, FRAME_TOLERANCE) << expected[i].first;
    }
    EXPECT_EQ(hand->localPosition(), Vector3(5.f, 0.f, 0.f));
}

TEST_F(TweenTest, StepsInASequenceKeepTheirDelaysAndCallbacks) {
    Transform* t = MakeTransform();
    std::vector<std::pair<std::string, float>> marks;
    auto mark = [&](const char* what) {
        return [&marks, what] { marks.emplace_back(what, Time::time); };
    };
    Sequence s = Sequence::Create();
    // The delay counts towards the step's length: 0.3 + 0.2 = 0.5 s. Prepending 0.1 s shifts it,
    // so the move starts at 0.1 + 0.3 = 0.4 s and ends at 0.6 s, and its own OnStart waits for the
    // delay.
    s.Append(DOLocalMoveX(t, 1.f, 0.2f)
                 .SetDelay(0.3f)
                 .OnStart(mark("move-start"))
                 .OnComplete(mark("move-end")))
        .Prepend(DOScale(t, 2.f, 0.1f).OnComplete(mark("grown")))
        .OnStart(mark("sequence-start"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    StepPast(0.6f);
    const std::pair<const char*, float> expected[] = {
        {"sequence-start", 0.f}, {"grown", 0.1f}, {"move-start", 0.4f}, {"move-end", 0.6f}};
    ASSERT_EQ(marks.size(), 4u);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].first, expected[i].first);
        EXPECT_NEAR(marks[i].second, expected[i].second, FRAME_TOLERANCE) << expected[i].first;
    }
}

TEST_F(TweenTest, ACallbackMayKillItsOwnTween) {
    Transform* t = MakeTransform();
    int updates = 0;
    // Declared before the tween is made so that the callback can capture the handle by reference
    // and find it filled in when it runs.
    Tween tw;
    tw = DOLocalMoveX(t, 1.f, 1.f).OnUpdate([&] {
        if (++updates == 3) tw.Kill();
    });
    Step(10);
    // Ten frames were stepped, so a count of 3 shows that the kill inside the callback stopped all
    // later updates.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, LeftoverTimeOfAStepFlowsIntoTheNext) {
    Transform* t = MakeTransform();
    Sequence s = Sequence::Create();
    // Each step reads its start value when it begins, so the three run 0 to 1, 1 to 2 and 2 to 3.
    for (float x : {1.f, 2.f, 3.f}) s.Append(DOLocalMoveX(t, x, 0.1f).SetEase(EaseType::Linear));
    world.RunFrame(0.07f);  // frame 1: the sequence starts
    // Frames of 0.07 s do not divide the 0.1 s steps, so the boundaries fall inside frames. If the
    // remainder were dropped at each boundary, the second step would only just have ended here and
    // x would be 2.
    for (int i = 0; i < 3; ++i) world.RunFrame(0.07f);
    // 0.28 s in: the third step began at 0.2 s and is 80% of its way from 2 to 3.
    EXPECT_NEAR(t->localPosition().x, 2.8f, 1e-4f);
    world.RunFrame(0.07f);
    EXPECT_EQ(t->localPosition().x, 3.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    Transform* restart = MakeTransform();
    Transform* yoyo = MakeTransform();
    Transform* incremental = MakeTransform();
    int yoyoSteps = 0;
    // The loop count is the total number of passes, not the extra ones, so this tween ends after 3
    // s.
    DOLocalMoveX(restart, 10.f, 1.f).SetEase(EaseType::Linear).SetLoops(3);
    DOLocalMoveX(yoyo, 10.f, 1.f)
        .SetEase(EaseType::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++yoyoSteps; });
    DOLocalMoveX(incremental, 10.f, 1.f)
        .SetEase(EaseType::Linear)
        .SetLoops(2, LoopType::Incremental);
    // Each tween is a quarter into its second pass: restart is at 2.5, yoyo at 10 - 2.5 = 7.5, and
    // incremental at 10 + 2.5 = 12.5 because its pass starts where the first ended. One frame
    // moves x by about 0.17, hence the 0.2 tolerance.
    StepSeconds(1.25f);
    EXPECT_NEAR(restart->localPosition().x, 2.5f, 0.2f);
    EXPECT_NEAR(yoyo->localPosition().x, 7.5f, 0.2f) << "on its way back";
    EXPECT_NEAR(incremental->localPosition().x, 12.5f, 0.2f);
    EXPECT_EQ(yoyoSteps, 1);
    StepPast(0.75f);
    EXPECT_EQ(yoyo->localPosition().x, 0.f) << "a yoyo pair ends where it began";
    EXPECT_EQ(yoyoSteps, 2);
    EXPECT_NEAR(incremental->localPosition().x, 20.f, 1e-4f);
    StepPast(1.f);
    EXPECT_EQ(restart->localPosition().x, 10.f);
}

TEST_F(TweenTest, InfiniteYoyoKeepsSwingingAndCompleteLeavesItAlone) {
    Transform* t = MakeTransform();
    Tween tw = DOLocalMoveX(t, 1.f, 0.5f).SetEase(EaseType::Linear).SetLoops(-1, LoopType::Yoyo);
    // 10.25 s is 20.5 passes of 0.5 s. Twenty passes bring the yoyo back to 0, and the next is
    // half-way up, at 0.5.
    StepSeconds(10.25f);
    EXPECT_TRUE(tw.IsPlaying());
    EXPECT_NEAR(t->localPosition().x, 0.5f, 0.05f);
    tw.Complete();
    EXPECT_TRUE(tw.IsPlaying()) << "an endless tween has no end to jump to";
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, FlashYoyoDimsAndReturnsToItsAlpha) {
    float alpha = 1.f;
    // The first 0.2 is the end value and the second the duration. Flash touches 0.2 within the
    // pass and ends it part-way back, at 1 - 0.8 × 0.298413 = 0.761; the mirrored second pass then
    // returns to 1.
    Tween tw = DOTo<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0.2f, 0.2f)
                   .SetEase(EaseType::Flash)
                   .SetLoops(2, LoopType::Yoyo);
    float lowest = 1.f;
    // Two passes of 0.2 s take 24 frames, so 30 cover the whole tween.
    for (int i = 0; i < 30; ++i) {
        Step();
        lowest = std::min(lowest, alpha);
    }
    EXPECT_NEAR(lowest, 0.2f, 0.05f);
    EXPECT_EQ(alpha, 1.f);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, SequenceYoyoRunsTheTimelineBackwards) {
    Transform* t = MakeTransform();
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveX(t, 4.f, 0.5f).SetEase(EaseType::Linear))
        .Append(DOLocalMoveY(t, 2.f, 0.5f).SetEase(EaseType::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // One pass is 1 s, so at 1.25 s the timeline has run back to 0.75 s. There the y step is half
    // undone and the x step not yet touched.
    StepSeconds(1.25f);
    EXPECT_NEAR(t->localPosition().x, 4.f, 1e-4f);
    EXPECT_NEAR(t->localPosition().y, 1.f, 0.1f) << "the second step unwinds first";
    StepPast(0.75f);
    EXPECT_EQ(t->localPosition(), Vector3::zero());
}

TEST_F(TweenTest, SequenceRestartLoopRewindsItsSteps) {
    Transform* t = MakeTransform();
    int callbacks = 0;
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveX(t, 4.f, 0.5f).SetEase(EaseType::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(2);
    // Half-way through the second 0.5 s pass. The step has to reuse its first start value of 0:
    // starting from where x stood would leave it at 4 throughout.
    StepSeconds(0.75f);
    EXPECT_NEAR(t->localPosition().x, 2.f, 0.1f) << "the second pass starts again from 0";
    StepPast(0.25f);
    EXPECT_EQ(t->localPosition().x, 4.f);
    EXPECT_EQ(callbacks, 2);
}

// One set of punch parameters; the name only labels failures.
struct PunchCase {
    const char* name;
    int vibrato;
    float duration, elasticity;
};

TEST_F(TweenTest, PunchesSwingOutAndSettleExactlyOnTheirStart) {
    const PunchCase cases[] = {{"one swing", 1, 0.5f, 1.f},
                               {"ten swings", 10, 1.f, 1.f},
                               {"stiff", 5, 0.35f, 0.f},
                               {"long", 3, 2.f, 0.5f}};
    for (const PunchCase& c : cases) {
        // A fresh transform for each case, with uneven start values so that adding and removing an
        // offset could show up as a rounding difference.
        Transform* t = MakeTransform({1.5f, -2.f, 0.25f});
        t->set_localScale({0.7f, 0.3f, 1.1f});
        t->set_localEulerAngles({10.f, 20.f, 30.f});
        const Vector3 startPos = t->localPosition(), startScale = t->localScale();
        const Quaternion startRot = t->localRotation();
        DOPunchPosition(t, {3.f, 0.f, 0.f}, c.duration, c.vibrato, c.elasticity);
        DOPunchScale(t, {1.f, 1.f, 1.f}, c.duration, c.vibrato, c.elasticity);
        DOPunchRotation(t, {0.f, 0.f, 45.f}, c.duration, c.vibrato, c.elasticity);
        float furthest = 0.f;
        // The two extra frames cover the truncation of the product to an int, so the tween has
        // surely ended.
        for (int i = 0; i < static_cast<int>(c.duration * 60.f) + 2; ++i) {
            Step();
            furthest = std::max(furthest, t->localPosition().x - startPos.x);
        }
        // The swing can peak between two frames, so the highest sampled value may fall short of 3.
        EXPECT_NEAR(furthest, 3.f, 0.35f) << c.name << ": reaches the punch";
        // The start must come back bit for bit, or repeated punches would slowly shift an object.
        EXPECT_EQ(t->localPosition(), startPos) << c.name;
        EXPECT_EQ(t->localScale(), startScale) << c.name;
        EXPECT_EQ(t->localRotation(), startRot) << c.name;
    }
}

TEST_F(TweenTest, PunchEaseOnAScaleSpringsBackToWhereItWas) {
    Transform* t = MakeTransform();
    DOScale(t, 1.25f, 1.f).SetEase(EaseType::Punch);
    StepSeconds(0.1f);
    // The scale is 1 + 0.25 × ease, so passing 1.2 needs an ease value above 0.8 only a tenth of
    // the way in.
    EXPECT_GT(t->localScale().x, 1.2f);
    StepPast(0.9f);
    // The punch curve is 0 at its end, so the tween finishes on its start value and never settles
    // on 1.25.
    EXPECT_EQ(t->localScale(), Vector3::one());
}

TEST_F(TweenTest, RealtimeTweensRunWhileTheGameIsFrozen) {
    Transform* real = MakeTransform();
    Transform* game = MakeTransform();
    // SetUpdate(true) puts this tween on real time, which a time scale of 0 does not stop.
    DOLocalMoveX(real, 1.f, 1.f).SetUpdate(true);
    DOLocalMoveX(game, 1.f, 1.f);
    Time::timeScale = 0.f;
    StepPast(1.f);
    EXPECT_EQ(real->localPosition().x, 1.f);
    EXPECT_EQ(game->localPosition().x, 0.f);
    Time::timeScale = 0.5f;
    // At half speed, 2 s of frames give the 1 s of game time this tween needs.
    StepPast(2.f);
    EXPECT_EQ(game->localPosition().x, 1.f) << "game time runs at half speed";
}

TEST_F(TweenTest, ADestroyedTargetKillsItsTweenWithoutTouchingIt) {
    GameObject* go = GameObject::Create("doomed");
    int writes = 0, completes = 0, kills = 0;
    float value = 0.f;
    // The getter and setter say nothing about which object they belong to, so SetTarget is what
    // ties this tween to the object's life.
    Tween tw = DOTo<float>([&] { return value; },
                           [&](float v) {
                               ++writes;
                               value = v;
                           },
                           1.f, 1.f)
                   .SetTarget(go)
                   .OnComplete([&] { ++completes; })
                   .OnKill([&] { ++kills; });
    bool callbackRan = false;
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveX(go->transform(), 3.f, 0.5f)).AppendInterval(0.1f).AppendCallback([&] {
        callbackRan = true;
    });
    StepSeconds(0.25f);
    EXPECT_GT(writes, 0);
    Destroy(go);
    Step();  // the object lives until the end of this frame
    int before = writes;
    // Long enough for both to have finished: the tween lasts 1 s and the sequence would reach its
    // callback at 0.6 s. The missing completion and callback are therefore due to the kill.
    StepSeconds(1.f);
    EXPECT_EQ(writes, before) << "no write after the target died";
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(s.IsActive()) << "a sequence dies with the target of any of its steps";
    EXPECT_FALSE(callbackRan);
    // Zero shows that the sequence's steps are gone as well as the sequence itself.
    EXPECT_EQ(ActiveTweenCount(), 0);
}

TEST_F(TweenTest, UnloadingASceneKillsTheTweensOfItsObjects) {
    Transform* t = nullptr;
    // The scene's builder stores the new transform in t. Once the second scene replaces the first,
    // that pointer must not be used, so only the tween handle is checked.
    SceneManager::Register("TweenFirst", [&] { t = GameObject::Create("piece")->transform(); });
    SceneManager::Register("TweenSecond", [] {});
    world.LoadNow("TweenFirst");
    Tween tw = DOLocalMoveX(t, 5.f, 1.f);
    Step(5);
    SceneManager::LoadScene("TweenSecond");
    Step(2);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetsTweens) {
    Transform* a = MakeTransform();
    Transform* b = MakeTransform();
    int aCompletes = 0;
    DOLocalMoveX(a, 1.f, 1.f).OnComplete([&] { ++aCompletes; });
    DOScale(a, 2.f, 1.f);
    Tween other = DOLocalMoveX(b, 1.f, 1.f);
    Step(3);
    EXPECT_TRUE(IsTweening(a));
    // The return value counts the tweens killed. Passing true first sends each to its end value
    // and fires its completion.
    EXPECT_EQ(KillTweensOf(a, true), 2);
    EXPECT_EQ(aCompletes, 1) << "killed with completion";
    EXPECT_EQ(a->localPosition().x, 1.f);
    EXPECT_EQ(a->localScale(), Vector3(2.f, 2.f, 2.f));
    EXPECT_FALSE(IsTweening(a));
    EXPECT_TRUE(other.IsPlaying());
    // Without the flag nothing is completed, so b stays where three frames took it.
    EXPECT_EQ(KillTweensOf(b), 1);
    EXPECT_LT(b->localPosition().x, 1.f) << "killed where it was";
}

TEST_F(TweenTest, PausePlayRestartAndComplete) {
    Transform* t = MakeTransform();
    // Without SetAutoKill(false) the tween would be killed on completion, and the later Restart
    // would have nothing to act on.
    Tween tw = DOLocalMoveX(t, 1.f, 1.f).SetEase(EaseType::Linear).SetAutoKill(false);
    StepSeconds(0.5f);
    tw.Pause();
    float paused = t->localPosition().x;
    // 30 frames are the missing half second, so a pause that failed to hold would show as a
    // finished tween.
    Step(30);
    EXPECT_EQ(t->localPosition().x, paused);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    StepPast(0.5f);
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_TRUE(tw.IsActive()) << "kept alive by SetAutoKill(false)";
    tw.Restart();
    // Checked before any frame is stepped.
    EXPECT_EQ(t->localPosition().x, 0.f) << "Restart puts the start value back at once";
    StepSeconds(0.25f);
    EXPECT_NEAR(t->localPosition().x, 0.25f, 0.02f);
    tw.Complete();
    EXPECT_EQ(t->localPosition().x, 1.f);
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsItsRemainingCallbacks) {
    Transform* t = MakeTransform();
    std::vector<int> order;
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveX(t, 1.f, 1.f).OnComplete([&] { order.push_back(1); }))
        .AppendCallback([&] { order.push_back(2); })
        .OnComplete([&] { order.push_back(3); });
    Step(2);
    // Only two frames of a 1 s move have run. Completing has to play the rest in timeline order:
    // the step's own completion, the appended callback, then the sequence's completion.
    s.Kill(true);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t->localPosition().x, 1.f);
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateStartWithTheNextOne) {
    Transform* t = MakeTransform();
    // An empty handle tests false, and the loop below uses that to wait for the callback to fill
    // it in.
    Tween second;
    DOLocalMoveX(t, 1.f, 0.1f).OnComplete([&] {
        second = DOLocalMoveY(t, 1.f, 1.f).SetEase(EaseType::Linear);
    });
    // The first tween needs about 6 frames; the limit of 20 ends the loop if the callback never
    // fires.
    int frames = 0;
    while (!second && frames++ < 20) Step();
    ASSERT_TRUE(second);
    EXPECT_EQ(t->localPosition().y, 0.f) << "the new tween has not moved in the frame that made it";
    Step();
    // Linear, 1 unit in 1 s, so one frame of movement is exactly DT. Twice that would mean the
    // tween had already advanced in the frame that created it.
    EXPECT_NEAR(t->localPosition().y, DT, 1e-5f) << "then it moves by one frame";
}

// The shapes colour and opacity come in: a field (UI graphics), accessors (sprite renderers),
// an alpha field (canvas groups) and named floats (materials).
struct TintedField : Behaviour {
    Color color = Color::white();
};
struct TintedAccessors : Behaviour {
    // A fade on this shape has to read the whole colour, change its alpha and write it back.
    Color color() const { return _color; }
    void set_color(Color c) { _color = c; }
    Color _color = Color::white();
};
struct Group : Behaviour {
    float alpha = 1.f;
};
// Has the GetFloat and SetFloat pair that DOFloat works through, without needing a real material.
// A name that was never set reads as 0.
struct FloatStore {
    float GetFloat(std::string_view n) const {
        auto it = values.find(std::string(n));
        return it == values.end() ? 0.f : it->second;
    }
    void SetFloat(std::string_view n, float v) { values[std::string(n)] = v; }
    std::map<std::string, float> values;
};

// Compile-time checks that the real component types fit the helpers' concepts, so a renamed member
// breaks the build here. A canvas group has an alpha but no colour, so it must be Fadable and not
// Colored.
static_assert(Colored<Image> && Colored<Text> && Colored<SpriteRenderer>);
static_assert(Fadable<Image> && Fadable<CanvasGroup> && Fadable<SpriteRenderer> &&
              !Colored<CanvasGroup>);
static_assert(HasFloatProperties<Material>);

TEST_F(TweenTest, ColourFadeAndFloatHelpersReachEveryKindOfTarget) {
    GameObject* go = GameObject::Create("look");
    auto* field = go->AddComponent<TintedField>();
    auto* accessors = go->AddComponent<TintedAccessors>();
    auto* group = go->AddComponent<Group>();
    auto material = std::make_shared<FloatStore>();
    material->SetFloat("_Cutout", 0.2f);
    const Color red{1.f, 0.f, 0.f, 1.f};
    DOColor(field, red, 0.2f);
    DOFade(accessors, 0.25f, 0.2f);
    DOFade(group, 0.f, 0.2f);
    // The store is no scene object, so the target is named explicitly to bind the tween to go.
    Tween cut = DOFloat(material, "_Cutout", 0.8f, 0.2f).SetTarget(go);
    StepPast(0.2f);
    EXPECT_EQ(field->color, red);
    EXPECT_EQ(accessors->color(), Color::white().WithAlpha(0.25f)) << "a fade keeps the colour";
    EXPECT_EQ(group->alpha, 0.f);
    EXPECT_EQ(material->GetFloat("_Cutout"), 0.8f);

    Tween gone = DOFloat(material, "_Cutout", 0.f, 1.f);
    Step(3);
    // Drops the last reference held by the test while the 1 s tween is still running.
    material.reset();
    Step(3);  // writes stop once the material is released
    // Releasing the material does not end the tween: it plays on without writing.
    EXPECT_TRUE(gone.IsPlaying());
}

struct Waiter : Behaviour {
    std::vector<std::string> marks;
    Routine AwaitMove(Transform* t) {
        co_await DOLocalMoveX(t, 2.f, 0.5f);
        // The cast truncates, so the mark reads 2 only if the move has fully landed before the
        // routine resumes; 1.99 would print 1.
        marks.push_back("moved x=" + std::to_string(static_cast<int>(t->localPosition().x)));
        co_await DOScale(t, 3.f, 0.25f).AsTask();
        marks.push_back("scaled");
    }
    // The handle is taken by value, so the suspended routine keeps its own copy.
    Routine AwaitKilled(Tween tw) {
        co_await tw;
        marks.push_back("resumed");
    }
};

TEST_F(TweenTest, RoutinesAwaitTweensAndTheirTasks) {
    Transform* t = MakeTransform();
    auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    w->StartRoutine(w->AwaitMove(t));
    StepSeconds(0.4f);
    EXPECT_TRUE(w->marks.empty());
    // About 0.62 s in: the 0.5 s move is over, but the 0.25 s scale that starts after it is not,
    // so only one mark may be present.
    StepPast(0.2f);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"moved x=2"}));
    StepPast(0.3f);
    EXPECT_EQ(w->marks.back(), "scaled");
}

TEST_F(TweenTest, AnAwaitedTweenThatIsKilledStillLetsTheRoutineGoOn) {
    Transform* t = MakeTransform();
    auto* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    Tween tw = DOLocalMoveX(t, 2.f, 5.f);
    w->StartRoutine(w->AwaitKilled(tw));
    Step(3);
    // The tween had almost 5 s left. If a kill did not wake its awaiter, the routine would stay
    // suspended for good.
    tw.Kill();
    Step(2);
    EXPECT_EQ(w->marks, (std::vector<std::string>{"resumed"}));
}

TEST_F(TweenTest, BadRequestsAreDiagnosticLinesAndNoOps) {
    Tween none = DOLocalMove(nullptr, Vector3::one(), 1.f);
    EXPECT_FALSE(none);
    // Calls on an empty handle do nothing and can still be chained, so callers need no check after
    // a refused request.
    none.SetEase(EaseType::OutBack).SetLoops(3).Kill();
    EXPECT_TRUE(Logged("DOLocalMove: no target to tween"));

    Transform* t = MakeTransform();
    Tween running = DOLocalMoveX(t, 1.f, 1.f);
    // The tween has to have started for the refusal below; one that has not yet run can still be
    // appended.
    Step(2);
    Sequence late = Sequence::Create();
    late.Append(running);
    EXPECT_TRUE(Logged("it has already started"));

    Sequence outer = Sequence::Create();
    Tween inner = DOScale(t, 2.f, 1.f);
    outer.Append(inner);
    outer.Append(inner);
    EXPECT_TRUE(Logged("it is already in a sequence"));
    inner.Kill();
    EXPECT_TRUE(Logged("controlled through its sequence"));
    // A step belongs to its sequence, so killing it by its own handle is refused with a log line
    // and it stays active.
    EXPECT_TRUE(inner.IsActive());
    outer.Append(outer);
    EXPECT_TRUE(Logged("a sequence cannot contain itself"));
}

// Uses its own World instead of the fixture, whose constructor would install the tween update.
TEST(TweenWithoutInstallTest, TweensInAWorldWithoutTheUpdateNeverRun) {
    SetLogToStderr(false);
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it must be removed before that vector goes away.
    SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
    {
        // The inner scope destroys the world while the sink is still set, so lines logged during
        // its teardown are captured too.
        World w;
        Transform* t = GameObject::Create("x")->transform();
        DOLocalMoveX(t, 1.f, 0.1f);
        // Ten frames are about 0.17 s, more than the 0.1 s tween would need if it ran.
        for (int i = 0; i < 10; ++i) w.RunFrame(DT);
        EXPECT_EQ(t->localPosition().x, 0.f);
    }
    SetLogSink(nullptr);
    SetLogToStderr(true);
    // Guards the call to front(), which is undefined on an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("Tweens are not installed"), std::string::npos);
}

}  // namespace
}  // namespace zv
