// The drawing studio's hot paths: smoothing a long stroke point by point (kept up to date
// against redone from scratch), and frames of a page holding 500 finished strokes of 300
// points and 100 stamps through the real backend (OpenGL on Mesa offscreen), still and while a
// finger draws. "world_ms" is the frame's update alone (the engine's CPU side); the time is the
// finished frame (drawn and waited for).

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "drawing_studio/bezier_path.h"
#include "drawing_studio/draw_tool_manager.h"
#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/line.h"
#include "drawing_studio/scenes/drawing_scenes.h"
#include "drawing_studio/tool_bar.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/services/resources.h"

namespace {

using namespace zv;
using Clock = std::chrono::steady_clock;

std::vector<Vector3> Scribble(int n, float phase) {
    std::vector<Vector3> points;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) * 0.03f + phase;
        points.push_back({std::sin(t * 1.3f) * 4.f + std::sin(t * 5.1f) * 0.6f,
                          std::cos(t * 0.9f) * 2.4f + std::sin(t * 3.7f) * 0.4f, 0.f});
    }
    return points;
}

// 2,000 points drawn one by one: what smoothing costs over the whole stroke.
void BM_SmoothStrokeIncremental(benchmark::State& state) {
    std::vector<Vector3> points = Scribble(static_cast<int>(state.range(0)), 0.f);
    for (auto _ : state) {
        zorvani::IncrementalBezier smooth;
        for (const Vector3& p : points) smooth.Add(p);
        benchmark::DoNotOptimize(smooth.drawingPoints().data());
    }
}
BENCHMARK(BM_SmoothStrokeIncremental)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_SmoothStrokeFromScratch(benchmark::State& state) {
    std::vector<Vector3> points = Scribble(static_cast<int>(state.range(0)), 0.f);
    for (auto _ : state) {
        std::vector<Vector3> out;
        for (std::size_t n = 1; n <= points.size(); ++n) {
            zorvani::BezierPath path;
            path.Interpolate(std::span(points).first(n), 0.3f);
            out = path.GetDrawingPoints2();
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_SmoothStrokeFromScratch)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

InputEvent Mouse(InputEvent::Type type, Vector2 p) {
    InputEvent e;
    e.type = type;
    e.id = -1;
    e.position = {p.x, static_cast<float>(Screen::height) - p.y};
    return e;
}

struct DrawnPage {
    explicit DrawnPage(int width, int height) {
        SetLogToStderr(false);
        setenv("LP_NUM_THREADS", "2", 0);
        Resources::SetRoot(ZV_TEST_ASSET_DIR);
        zorvani::RegisterDrawingStudioScenes();
        SceneManager::Register("GamesMenu", [] {});
        DisplayConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        std::string error;
        display = Display::Create(config, &error);
        if (!display) return;
        InstallEngine(world, EngineConfig{true});
        world.LoadNow(zorvani::DRAW_FREE_SCENE);
        for (int i = 0; i < 90; ++i) Frame();
        auto* manager = zorvani::DrawToolManager::Instance.get();
        auto* bar = zorvani::DrawToolManagerUI::Instance.get();
        if (!manager || !bar) return;
        // Crayon, pencil and the two neon pens: drips would keep strokes changing for a while.
        const int tools[] = {0, 1, 3, 4};
        for (int k = 0; k < 500; ++k) {
            bar->ChangeToolbarToIndex(tools[k % 4]);
            bar->ChangeToolButtonSelected(k % 16);
            manager->LineFeatureOnClickBegan();
            if (zorvani::Line* line = manager->CurrentLine())
                for (const Vector3& p : Scribble(300, static_cast<float>(k) * 0.7f))
                    line->AddPoint(p);
            manager->LineFeatureOnClickReleased();
            if (k % 50 == 0) Frame();
        }
        manager->ChangeToolToType(zorvani::EnumTools::Sticker);
        for (int k = 0; k < 100; ++k) {
            Vector2 at{Screen::width * (0.25f + 0.5f * static_cast<float>(k % 10) / 9.f),
                       Screen::height * (0.5f + 0.35f * static_cast<float>(k / 10) / 9.f)};
            QueueFrameInput({Mouse(InputEvent::Type::MouseMove, at)});
            Frame();
            manager->StampFeatureOnClickBegan();
        }
        bar->ChangeToolbarToIndex(0);
        for (int i = 0; i < 120; ++i) Frame();
        ready = true;
    }
    ~DrawnPage() {
        world.Clear();
        display.reset();
        SceneManager::ClearRegistry();
        SetLogToStderr(true);
    }
    double Frame() {
        auto t0 = Clock::now();
        world.RunFrame(1.f / 60.f);
        auto t1 = Clock::now();
        display->Render(true);
        display->Finish();
        return std::chrono::duration<double, std::milli>(t1 - t0).count();
    }

    World world;
    std::unique_ptr<Display> display;
    bool ready = false;
};

// range(0) x range(1): the screen; range(2): 1 while a finger draws a circle on the page.
void BM_DrawingPageFrame(benchmark::State& state) {
    DrawnPage page(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!page.ready) {
        state.SkipWithError("no display or no drawing page");
        return;
    }
    bool drawing = state.range(2) != 0;
    Vector2 centre{Screen::width * 0.5f, Screen::height * 0.6f};
    float radius = Screen::height * 0.15f;
    int frame = 0;
    double world = 0.0;
    for (auto _ : state) {
        if (drawing) {
            // A new stroke every 300 frames, so the one under the finger stays finger-sized.
            float a = static_cast<float>(frame % 300) * 0.05f;
            Vector2 p = centre + Vector2{std::cos(a), std::sin(a)} * radius;
            if (frame % 300 == 0)
                QueueFrameInput(
                    {Mouse(InputEvent::Type::MouseMove, p), Mouse(InputEvent::Type::MouseDown, p)});
            else if (frame % 300 == 299)
                QueueFrameInput({Mouse(InputEvent::Type::MouseUp, p)});
            else
                QueueFrameInput({Mouse(InputEvent::Type::MouseMove, p)});
        } else {
            Renderer::Invalidate();
        }
        world += page.Frame();
        ++frame;
    }
    state.counters["world_ms"] = world / static_cast<double>(frame);
}
BENCHMARK(BM_DrawingPageFrame)
    ->ArgNames({"w", "h", "drawing"})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({2400, 1080, 0})
    ->Args({2400, 1080, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// Undo on the full page: the page is painted again without the newest stroke.
void BM_UndoOnAFullPage(benchmark::State& state) {
    DrawnPage page(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!page.ready) {
        state.SkipWithError("no display or no drawing page");
        return;
    }
    auto* manager = zorvani::DrawToolManager::Instance.get();
    auto* contents = zv::FindObjectOfType<zorvani::DrawingContents>();
    for (auto _ : state) {
        state.PauseTiming();
        manager->LineFeatureOnClickBegan();
        if (zorvani::Line* line = manager->CurrentLine())
            for (const Vector3& p : Scribble(300, 1.f)) line->AddPoint(p);
        manager->LineFeatureOnClickReleased();
        page.Frame();
        state.ResumeTiming();
        contents->GetHistory()->UnDo();
        page.Frame();
    }
}
BENCHMARK(BM_UndoOnAFullPage)
    ->ArgNames({"w", "h"})
    ->Args({1280, 720})
    ->Args({2400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

// Input to pixel: the eraser (paper colour, no texture) is dragged along the page; after each
// pointer move one frame is run and drawn and the pixel under the pointer is read back. It must
// already show the new stroke: "misses" counts frames where it did not.
void BM_InputToPixel(benchmark::State& state) {
    DrawnPage page(1280, 720);
    if (!page.ready) {
        state.SkipWithError("no display or no drawing page");
        return;
    }
    zorvani::DrawToolManagerUI::Instance->EraserButtonPress();
    float y = Screen::height * 0.3f, x0 = Screen::width * 0.2f;
    QueueFrameInput(
        {Mouse(InputEvent::Type::MouseMove, {x0, y}), Mouse(InputEvent::Type::MouseDown, {x0, y})});
    page.Frame();
    const Color32 paper{255, 248, 236, 255};
    std::vector<Color32> pixel;
    int step = 0, misses = 0;
    for (auto _ : state) {
        float x = x0 + static_cast<float>(step++ % 600);
        QueueFrameInput({Mouse(InputEvent::Type::MouseMove, {x, y})});
        page.Frame();
        RenderDevice::Current()->ReadPixels(
            nullptr, {static_cast<int>(x), static_cast<int>(y), 1, 1}, pixel);
        if (pixel.empty() || std::abs(pixel[0].r - paper.r) > 6 ||
            std::abs(pixel[0].g - paper.g) > 6 || std::abs(pixel[0].b - paper.b) > 6)
            ++misses;
    }
    state.counters["misses"] = misses;
    state.counters["frames"] = step;
}
BENCHMARK(BM_InputToPixel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
