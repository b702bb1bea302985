// CPU painting costs on a drawing-sized canvas (2048 x 1536 RGBA): brush discs, stroke
// segments, erasing, masked blends and scaling a capture down to gallery size.

#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/render/pixel_ops.h"
#include "platform/render/texture.h"

namespace {

using namespace zv;

constexpr int W = 2048;
constexpr int H = 1536;

std::unique_ptr<Texture2D> Canvas(Color32 c) {
    auto t = std::make_unique<Texture2D>(W, H);
    t->Fill(c);
    t->Apply();
    return t;
}

// Brush centres walking the canvas in rows, so every stamp lands on fresh pixels.
struct Walker {
    float step, margin;
    Vector2 p;
    Walker(float stepPx, float marginPx) : step(stepPx), margin(marginPx), p{marginPx, marginPx} {}
    // Returns true when the walk starts over.
    bool Next() {
        p.x += step;
        if (p.x < W - margin) return false;
        p.x = margin;
        p.y += 2.f * margin;
        if (p.y < H - margin) return false;
        p.y = margin;
        return true;
    }
};

void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(zvbench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}

// One anti-aliased disc; range(0) is the radius, range(1) 1 for half-transparent paint.
void BM_FillDisc(benchmark::State& state) {
    auto canvas = Canvas({255, 255, 255, 255});
    PixelView view = PixelsOf(*canvas);
    auto radius = static_cast<float>(state.range(0));
    Color32 paint{200, 40, 40, static_cast<uint8_t>(state.range(1) ? 128 : 255)};
    Walker walk(radius, radius + 1.f);
    uint64_t before = zvbench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillDisc(view, walk.p, radius, paint));
        walk.Next();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_FillDisc)
    ->ArgNames({"radius", "halfAlpha"})
    ->Args({8, 0})
    ->Args({25, 0})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Unit(benchmark::kMicrosecond);

// A long wavy stroke across the whole canvas, one segment per finger sample (every 6 px),
// seamless (BrushStroke); the stroke restarts at the end of the canvas, clearing its coverage.
void BM_StrokeSegment(benchmark::State& state) {
    auto canvas = Canvas({255, 255, 255, 255});
    PixelView view = PixelsOf(*canvas);
    auto radius = static_cast<float>(state.range(0));
    Brush brush{
        radius, {30, 90, 200, static_cast<uint8_t>(state.range(1) ? 128 : 255)}, PaintMode::Over};
    BrushStroke stroke;
    stroke.Begin(W, H, brush);
    float x = 0.f;
    uint64_t before = zvbench::AllocationCount();
    for (auto _ : state) {
        x += 6.f;
        if (x > W) {
            x = 0.f;
            stroke.Begin(W, H, brush);
        }
        Vector2 p{x, H * 0.5f + std::sin(x * 0.01f) * 500.f};
        benchmark::DoNotOptimize(stroke.LineTo(view, p));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_StrokeSegment)
    ->ArgNames({"radius", "halfAlpha"})
    ->Args({12, 0})
    ->Args({12, 1})
    ->Args({40, 1})
    ->Unit(benchmark::kMicrosecond);

// The same segments blended one by one (FillCapsule): no coverage buffer, seams at joints.
void BM_CapsuleSegment(benchmark::State& state) {
    auto canvas = Canvas({255, 255, 255, 255});
    PixelView view = PixelsOf(*canvas);
    auto radius = static_cast<float>(state.range(0));
    float x = 0.f;
    Vector2 last{0.f, H * 0.5f};
    for (auto _ : state) {
        x = x > W ? 0.f : x + 6.f;
        Vector2 p{x, H * 0.5f + std::sin(x * 0.01f) * 500.f};
        benchmark::DoNotOptimize(FillCapsule(view, last, p, radius, {30, 90, 200, 128}));
        last = p;
    }
}
BENCHMARK(BM_CapsuleSegment)->ArgNames({"radius"})->Arg(12)->Arg(40)->Unit(benchmark::kMicrosecond);

// Scratching a cover: an erased segment of 12 px at the default brush radius of 50 on fresh,
// opaque pixels (the cover is restored, untimed, when the walk starts over).
void BM_EraseSegment(benchmark::State& state) {
    auto canvas = Canvas({90, 90, 90, 255});
    PixelView view = PixelsOf(*canvas);
    Walker walk(12.f, 51.f);
    uint64_t before = zvbench::AllocationCount();
    int64_t changed = 0;
    for (auto _ : state) {
        Vector2 from = walk.p;
        if (walk.Next()) {
            state.PauseTiming();
            std::span<uint8_t> raw = canvas->mutableRawData();
            for (std::size_t i = 3; i < raw.size(); i += 4) raw[i] = 255;
            state.ResumeTiming();
            continue;
        }
        changed += EraseCapsule(view, from, walk.p, 50.f).pixels;
    }
    ReportAllocations(state, before);
    state.counters["changed/op"] =
        static_cast<double>(changed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EraseSegment)->Unit(benchmark::kMicrosecond);

// Passing again over scratched pixels: they are skipped, and nothing is reported changed.
void BM_EraseSegmentAlreadyClear(benchmark::State& state) {
    auto canvas = Canvas({90, 90, 90, 0});
    PixelView view = PixelsOf(*canvas);
    Walker walk(12.f, 51.f);
    for (auto _ : state) {
        Vector2 from = walk.p;
        walk.Next();
        benchmark::DoNotOptimize(EraseCapsule(view, from, walk.p, 50.f));
    }
}
BENCHMARK(BM_EraseSegmentAlreadyClear)->Unit(benchmark::kMicrosecond);

// A side x side picture blended through a soft mask onto the canvas.
void BM_BlendMasked(benchmark::State& state) {
    auto canvas = Canvas({255, 255, 255, 255});
    auto side = static_cast<int>(state.range(0));
    Texture2D src(side, side), mask(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            src.SetPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 90, 255});
            mask.SetPixel32(x, y, {0, 0, 0, static_cast<uint8_t>((x + y) * 255 / (2 * side))});
        }
    PixelView view = PixelsOf(*canvas);
    uint64_t before = zvbench::AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(BlendMasked(view, PixelsOf(src), PixelsOf(mask), {100, 100}));
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_BlendMasked)->ArgNames({"side"})->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Texture2D> Drawing() {
    auto t = Canvas({255, 255, 255, 255});
    PixelView v = PixelsOf(*t);
    for (int s = 0; s < 40; ++s)
        FillCapsule(v, {static_cast<float>(s * 50), 100.f},
                    {static_cast<float>(2000 - s * 30), 1400.f}, 6.f + static_cast<float>(s % 7),
                    {static_cast<uint8_t>(s * 6), 80, 200, 255});
    return t;
}

// 2048 x 1536 -> 512 x 384 into a new texture; range(0) is the filter, range(1) the threads.
void BM_Downscale(benchmark::State& state) {
    auto source = Drawing();
    auto filter = state.range(0) == 0 ? ScaleFilter::AreaAverage : ScaleFilter::Bilinear;
    auto threads = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(ScaledCopy(*source, 512, 384, filter, threads));
}
BENCHMARK(BM_Downscale)
    ->ArgNames({"bilinear", "threads"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 8})
    ->Args({1, 8})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The same into a buffer kept between calls, at a ratio that is not a whole number (0.7, the
// full picture's reduction): the weighted path of the box filter.
void BM_DownscaleToBuffer(benchmark::State& state) {
    auto source = Drawing();
    auto filter = state.range(0) == 0 ? ScaleFilter::AreaAverage : ScaleFilter::Bilinear;
    std::vector<uint8_t> buffer;
    PixelView out = PixelsOf(buffer, 1433, 1075);
    uint64_t before = zvbench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(ScalePixels(PixelsOf(*source), out, filter));
    ReportAllocations(state, before);
}
BENCHMARK(BM_DownscaleToBuffer)
    ->ArgNames({"bilinear"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
