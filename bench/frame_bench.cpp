// The frame loop with 10,000 updating components: time per component per frame, and a check
// that a steady frame allocates nothing.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

struct Spinner : zv::Behaviour {
    float angle = 0;
    void Update() override {
        angle += 1.f;
        if (angle > 360.f) angle -= 360.f;
    }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    zv::World world;
    for (int i = 0; i < count; ++i) zv::GameObject::Create("spinner")->AddComponent<Spinner>();
    // A pool of hidden objects that never started must cost nothing either.
    for (int i = 0; i < 100; ++i) {
        zv::GameObject* pooled = zv::GameObject::Create("pooled");
        pooled->AddComponent<Spinner>();
        pooled->SetActive(false);
    }
    world.RunFrame(1.f / 60.f);  // starts everything
    world.RunFrame(1.f / 60.f);
    long before = static_cast<long>(zvbench::AllocationCount());
    for (auto _ : state) world.RunFrame(1.f / 60.f);
    long perFrame = (static_cast<long>(zvbench::AllocationCount()) - before) /
                    static_cast<long>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(perFrame);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (perFrame != 0) state.SkipWithError("a steady frame allocated");
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
