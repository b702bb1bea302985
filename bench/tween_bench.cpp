// Tween and animator update cost: 2,000 concurrent tweens and 1,000 animators stepped frame by
// frame in a headless world, with the heap allocations each frame makes counted alongside.

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace {

// Simulated seconds per frame; being fixed, it keeps animation progress independent of how fast
// the machine runs the loop.
constexpr float DT = 1.f / 60.f;

// Runs `frames` warm-up frames, then times frames and reports per-item time and allocations.
void TimeFrames(benchmark::State& state, zv::World& world, int items) {
    // Five untimed frames keep first-frame work out of both the timing and the allocation count,
    // which is read only after them.
    for (int i = 0; i < 5; ++i) world.RunFrame(DT);
    std::size_t before = zvbench::AllocationCount();
    for (auto _ : state) world.RunFrame(DT);
    auto frames = static_cast<double>(state.iterations());
    // kIsRate divides items stepped by elapsed seconds and kInvert flips the result into seconds
    // per item per frame: 100 frames of 2,000 items in 0.1 s give 2,000,000 per second, shown as
    // 0.5 microseconds.
    state.counters["per_item"] = benchmark::Counter(
        frames * items, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(zvbench::AllocationCount() - before) / frames;
}

void BM_TweensPerFrame(benchmark::State& state) {
    zv::SetLogToStderr(false);
    // Google Benchmark may call this function several times while it settles the iteration count,
    // so each call starts from reset time and a new world.
    zv::Time::Reset();
    zv::World world;
    zv::InstallTweens(world);
    auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        zv::Transform* t = zv::GameObject::Create("t")->transform();
        // x also staggers the durations: with 2,000 tweens they run from 0.5 s to 2.499 s, so the
        // turning points spread over many frames instead of falling together.
        float x = static_cast<float>(i);
        // Endless yoyos keep every tween alive for the whole run.
        zv::DOLocalMove(t, {x, 10.f, 0.f}, 0.5f + 0.001f * x).SetLoops(-1, zv::LoopType::Yoyo);
    }
    TimeFrames(state, world, count);
}
BENCHMARK(BM_TweensPerFrame)->Arg(2000);

void BM_SequencesPerFrame(benchmark::State& state) {
    zv::SetLogToStderr(false);
    zv::Time::Reset();
    zv::World world;
    zv::InstallTweens(world);
    auto count = static_cast<int>(state.range(0));
    int callbacks = 0;
    for (int i = 0; i < count; ++i) {
        zv::Transform* t = zv::GameObject::Create("s")->transform();
        zv::Sequence s = zv::Sequence::Create();
        // One pass lasts 1.8 s, or 108 frames: scale from 0 to 0.4 s with the punch joined
        // alongside, move until 1.4 s, the callback, then scale back.
        s.Append(zv::DOScale(t, 0.7f, 0.4f))
            .Join(zv::DOPunchRotation(t, {0.f, 0.f, 30.f}, 0.35f, 5))
            .Append(zv::DOLocalMove(t, {5.f, 0.f, 0.f}, 1.f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .Append(zv::DOScale(t, 1.f, 0.4f))
            .SetLoops(-1, zv::LoopType::Restart);
    }
    // The item here is a whole sequence, so per_item covers its four tweens and the callback
    // together.
    TimeFrames(state, world, count);
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_SequencesPerFrame)->Arg(500);

void BM_AnimatorsPerFrame(benchmark::State& state) {
    zv::SetLogToStderr(false);
    zv::Time::Reset();
    zv::World world;
    zv::InstallAnimators(world);
    // Built once and shared by every animator. Nothing sets IsPress, so the transition to Pressed
    // is never taken; the looping Idle clip repeats every 0.8 s, or 48 frames.
    auto controller =
        zv::AnimatorController::Builder()
            .State("Idle", zv::AnimationClip("Idle", 0.8f)
                               .Loop()
                               .LocalScale("", {{0.f, zv::Vector3::one()},
                                                {0.4f, {1.1f, 1.1f, 1.f}},
                                                {0.8f, zv::Vector3::one()}})
                               .LocalPosition("Child", {{0.f, {}}, {0.8f, {0.f, 3.f, 0.f}}})
                               .EventAtEnd("Loop"))
            .State("Pressed",
                   zv::AnimationClip("Pressed", 0.2f).LocalScale("", {{0.f, zv::Vector3::one()}}))
            .OnBool("IsPress", true, "Idle", "Pressed")
            .Build();
    auto count = static_cast<int>(state.range(0));
    int loops = 0;
    for (int i = 0; i < count; ++i) {
        zv::GameObject* go = zv::GameObject::Create("a");
        // The name must match the "Child" path in the Idle clip, whose position curve targets this
        // object.
        zv::GameObject::Create("Child", go->transform());
        auto* a = go->AddComponent<zv::Animator>();
        a->set_controller(controller);
        // The handler holds a reference to loops, so that counter must outlive the frames run by
        // TimeFrames.
        a->AddEventHandler("Loop", a, [&loops] { ++loops; });
    }
    TimeFrames(state, world, count);
    benchmark::DoNotOptimize(loops);
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(1000);

}  // namespace
