/*
 * Checks coroutines that run on behalf of a component. Starting one runs it at once up to its
 * first wait, and later Steps resume it when its frame, time, task or predicate is ready. The
 * routines leave marks in their Runner, so a test can tell how far each has got. A routine or
 * delayed call ends with its owner, and the scheduler's count shows whether any are left over.
 */
#include "platform/core/routine.h"

#include <gtest/gtest.h>

#include "platform/core/gameobject.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

using test::WorldTest;

struct Runner : Behaviour {
    std::vector<std::string> marks;
    // The real-time wait begins only after the scaled one is over, so time spent in the first does
    // not count towards the second.
    Routine Waits(float scaled, float real) {
        marks.push_back("begin");
        co_await Seconds(scaled);
        marks.push_back("scaled");
        co_await SecondsRealtime(real);
        marks.push_back("real");
    }
    Routine Child() {
        marks.push_back("child-begin");
        co_await NextFrame();
        marks.push_back("child-end");
    }
    Routine Parent() {
        co_await Child();
        marks.push_back("parent-after-child");
    }
    // Hands a value back to whoever awaits it, unlike a Routine, which only finishes.
    Task<int> Compute() {
        co_await Seconds(0.5f);
        co_return 7;
    }
    Routine AwaitTask() {
        int v = co_await Compute();
        marks.push_back("task=" + std::to_string(v));
    }
};

class RoutineTest : public WorldTest {
  protected:
    Runner* MakeRunner() { return GameObject::Create("runner")->AddComponent<Runner>(); }
};

TEST_F(RoutineTest, ScaledWaitStopsWithTimeScaleZeroRealtimeDoesNot) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Waits(1.f, 1.f));
    EXPECT_EQ(r->marks, (std::vector<std::string>{"begin"})) << "runs to the first wait at once";
    Time::timeScale = 0.f;
    // Three seconds is well past the one-second wait, so only the frozen time scale can be holding
    // the routine back.
    StepSeconds(3.f);
    EXPECT_EQ(r->marks.size(), 1u) << "scaled time is frozen";
    Time::timeScale = 1.f;
    // Slightly more than the wait, which leaves about a tenth of a second for the real-time wait:
    // too little to finish it.
    StepSeconds(1.1f);
    EXPECT_EQ(r->marks.back(), "scaled");
    Time::timeScale = 0.f;
    StepSeconds(1.1f);
    EXPECT_EQ(r->marks.back(), "real") << "real-time waits ignore the time scale";
}

TEST_F(RoutineTest, RoutinesStopWhenTheOwnerIsDisabledOrDestroyed) {
    Runner* a = MakeRunner();
    Runner* b = MakeRunner();
    a->StartRoutine(a->Waits(0.5f, 0.f));
    b->StartRoutine(b->Waits(0.5f, 0.f));
    a->set_enabled(false);
    Destroy(b->gameObject());
    StepSeconds(1.f);
    EXPECT_EQ(a->marks.size(), 1u);
    // Covers both routines. The marks of b cannot be read here, since b has been destroyed.
    EXPECT_EQ(world.scheduler().Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsBeforeItsParentContinues) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Parent());
    // The child starts inside the parent's first co_await, without waiting for a frame, and the
    // parent stays suspended until the child is done.
    EXPECT_EQ(r->marks, (std::vector<std::string>{"child-begin"}));
    Step(3);
    EXPECT_EQ(r->marks,
              (std::vector<std::string>{"child-begin", "child-end", "parent-after-child"}));
}

TEST_F(RoutineTest, AwaitingATaskGivesItsValue) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->AwaitTask());
    // Passes the 0.5 second wait inside Compute; the two extra frames leave room for the value to
    // travel up to the waiting routine.
    StepSeconds(0.6f);
    Step(2);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"task=7"}));
}

TEST_F(RoutineTest, TaskCompletionSourceResumesTheWaiterOnTheMainLoop) {
    Runner* r = MakeRunner();
    TaskCompletionSource<std::string> picked;
    struct Picker {
        // Everything the routine needs comes in as parameters, which are kept in the coroutine's
        // own frame. A lambda's captures would instead live in the lambda object, which may be
        // gone when the routine resumes.
        static Routine Wait(Task<std::string> t, std::vector<std::string>* out) {
            out->push_back(co_await t);
        }
    };
    r->StartRoutine(Picker::Wait(picked.task(), &r->marks));
    Step();
    // A Step alone does not resume the waiter; it needs a result.
    EXPECT_TRUE(r->marks.empty());
    picked.SetResult("photo.png");
    Step();
    EXPECT_EQ(r->marks, (std::vector<std::string>{"photo.png"}));
}

TEST_F(RoutineTest, ANamedWaitKeepsWhatItsPredicateCaptured) {
    // The form the engine asks for when a predicate owns something (g++ 12 destroys a lambda
    // made inside the co_await expression twice); the sanitizer build checks the count.
    struct Waiter {
        static Task<int> Until(std::shared_ptr<bool> flag) {
            WaitAwaiter ready = zv::Until([flag] { return *flag; });
            co_await ready;
            co_return 3;
        }
        static Routine Run(std::shared_ptr<bool> flag, std::vector<std::string>* out) {
            out->push_back(std::to_string(co_await Until(flag)));
        }
    };
    Runner* r = MakeRunner();
    auto flag = std::make_shared<bool>(false);
    r->StartRoutine(Waiter::Run(flag, &r->marks));
    // The predicate is false on these frames, so the wait has to go on without ending or giving
    // up.
    Step(2);
    EXPECT_TRUE(r->marks.empty());
    *flag = true;
    Step(2);
    EXPECT_EQ(r->marks, (std::vector<std::string>{"3"}));
    // Only the test's own pointer is left. A leaked frame or predicate would keep the count above
    // 1, and one destroyed twice would have released the flag too often.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(RoutineTest, DelayedCallsFollowScaledTimeAndDieWithTheirOwner) {
    Runner* r = MakeRunner();
    int scaled = 0, real = 0, cancelled = 0;
    r->Invoke([&] { ++scaled; }, 1.f);
    r->InvokeRealtime([&] { ++real; }, 1.f);
    // Cancelled by name before any time passes, so the count must stay 0 even when scaled time
    // runs again.
    r->Invoke(
        "named", [&] { ++cancelled; }, 0.5f);
    EXPECT_TRUE(r->IsInvoking("named"));
    r->CancelInvoke("named");
    Time::timeScale = 0.f;
    // Both delays are one second. With the scale at 0 only the real-time call comes due.
    StepSeconds(1.2f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Time::timeScale = 1.f;
    Runner* doomed = MakeRunner();
    int doomedCalls = 0;
    doomed->Invoke([&] { ++doomedCalls; }, 0.5f);
    Destroy(doomed->gameObject());
    // Enough for the scaled call, and also for the doomed one at 0.5 seconds if it had outlived
    // its owner.
    StepSeconds(1.2f);
    // Exactly one: Invoke calls once and does not repeat.
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(doomedCalls, 0);
}

TEST_F(RoutineTest, RoutineThatDisablesItsOwnerEndsSafely) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Routine Run() {
            co_await NextFrame();
            // The call returns into the body that is still running, so the frame must not be freed
            // under it. The routine goes on to the next co_await and is not resumed from there.
            set_enabled(false);  // stops this very routine
            co_await NextFrame();
            ++after;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Step(4);
    EXPECT_EQ(s->after, 0);
    EXPECT_EQ(world.scheduler().Count(), 0u);
}

}  // namespace
}  // namespace zv
