// Rendering costs: rebuilding a long stroke, drawing a busy frame through the real backend
// (OpenGL on Mesa offscreen), the idle check, uploading a painted canvas, and PNG encoding of a
// drawing-sized capture.

#include <spng.h>
#include <stdlib.h>

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/line_renderer.h"
#include "platform/render/pixel_ops.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace {

using namespace zv;

std::vector<Vector3> WavyStroke(int n) {
    std::vector<Vector3> points;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) * 0.02f;
        points.push_back({t - 10.f, std::sin(t * 3.f) * 2.f, 0.f});
    }
    return points;
}

// A finger stroke of 1,000 points, round caps and joins, rebuilt from scratch.
void BM_LineStrip1000(benchmark::State& state) {
    std::vector<Vector3> points = WavyStroke(1000);
    LinearCurve widths = LinearCurve::Linear(0.2f, 0.2f);
    Gradient colors = Gradient::TwoColor(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    StripStyle style;
    style.capVertices = 8;
    style.cornerVertices = 4;
    Matrix4x4 toScreen;
    toScreen.at(0, 0) = toScreen.at(1, 1) = 72.f;
    toScreen.at(0, 3) = 640.f;
    toScreen.at(1, 3) = 360.f;
    StripMesh mesh;
    for (auto _ : state) {
        BuildStrip({points, &widths, 1.f, &colors, Color::white()}, toScreen, 72.f, style, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
}
BENCHMARK(BM_LineStrip1000)->Unit(benchmark::kMicrosecond);

uint8_t Alpha(int x, int y, bool opaqueEdges) {
    bool margin = x == 0 || y == 0 || x == 63 || y == 63;
    if (margin && !opaqueEdges) return 0;
    return (x + y) % 64 < 48 ? 255 : 0;
}

struct SpriteScene {
    // `interleaved`: neighbours in draw order use different textures (one draw call each);
    // otherwise long runs share a texture and batch. `opaqueEdges`: the textures reach their
    // outline, so turned sprites get the faded edge; otherwise they have a transparent margin
    // as the app's art does.
    SpriteScene(int count, bool interleaved, bool opaqueEdges) {
        SetLogToStderr(false);
        setenv("LP_NUM_THREADS", "2", 0);
        DisplayConfig config;
        config.headless = true;
        std::string error;
        display = Display::Create(config, &error);
        if (!display) return;
        GameObject* cam = GameObject::Create("cam");
        cam->transform()->set_position({0, 0, -10});
        cam->AddComponent<Camera>();
        for (int k = 0; k < 4; ++k) {
            auto t = std::make_shared<Texture2D>(64, 64);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    t->SetPixel32(x, y,
                                  {static_cast<uint8_t>(60 * k), static_cast<uint8_t>(x * 4),
                                   static_cast<uint8_t>(y * 4), Alpha(x, y, opaqueEdges)});
            t->Apply();
            sprites.push_back(Sprite::Create(t, 100.f));
        }
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("s");
            go->transform()->set_position({static_cast<float>(i % 50) * 0.35f - 8.5f,
                                           static_cast<float>(i / 50) * 0.25f - 4.8f, 0});
            go->transform()->set_rotation(Quaternion::Euler(0, 0, static_cast<float>(i * 7 % 360)));
            auto* r = go->AddComponent<SpriteRenderer>();
            std::size_t k = interleaved ? static_cast<std::size_t>(i) % sprites.size()
                                        : static_cast<std::size_t>(i) * sprites.size() /
                                              static_cast<std::size_t>(count);
            r->set_sprite(sprites[k]);
            r->set_sortingOrder(interleaved ? i % 3 : 0);
            renderers.push_back(r);
        }
    }
    ~SpriteScene() {
        world.Clear();
        display.reset();
        SetLogToStderr(true);
    }
    World world;
    std::unique_ptr<Display> display;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<SpriteRenderer*> renderers;
};

// 2,000 textured, rotated sprites at 1280 x 720. Each frame is drawn into the frame target and
// one pixel is read back, which waits until the rasteriser has finished the whole frame (a
// swap alone lets Mesa's llvmpipe drop a frame that the next clear overwrites).
void BM_Frame2000Sprites(benchmark::State& state) {
    SpriteScene scene(2000, state.range(0) != 0, state.range(1) != 0);
    if (!scene.display) {
        state.SkipWithError("no display could be created");
        return;
    }
    std::vector<Color32> pixel;
    float x = 0.f;
    for (auto _ : state) {
        x = x > 1.f ? 0.f : x + 0.01f;
        scene.renderers[0]->transform()->set_position({x, 0, 0});
        RenderDevice::Current()->ReadPixels(nullptr, {0, 0, 1, 1}, pixel);
    }
}
BENCHMARK(BM_Frame2000Sprites)
    ->ArgNames({"interleaved", "opaqueEdges"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A screen capture of the same frame: drawn and read back whole.
void BM_Capture2000Sprites(benchmark::State& state) {
    SpriteScene scene(2000, false, false);
    if (!scene.display) {
        state.SkipWithError("no display could be created");
        return;
    }
    std::vector<Color32> pixels;
    float x = 0.f;
    for (auto _ : state) {
        x = x > 1.f ? 0.f : x + 0.01f;
        scene.renderers[0]->transform()->set_position({x, 0, 0});
        RenderDevice::Current()->ReadPixels(nullptr, {0, 0, 1280, 720}, pixels);
    }
}
BENCHMARK(BM_Capture2000Sprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// What an idle frame costs with 2,000 sprites on screen: the check that nothing changed.
void BM_IdleCheck2000Sprites(benchmark::State& state) {
    SpriteScene scene(2000, true, false);
    if (!scene.display) {
        state.SkipWithError("no display could be created");
        return;
    }
    scene.display->Render(true);
    for (auto _ : state) {
        scene.display->Render(false);
        benchmark::DoNotOptimize(scene.display->idle());
    }
}
BENCHMARK(BM_IdleCheck2000Sprites)->Unit(benchmark::kMicrosecond);

// A brush dab (radius 25) painted on a 2048 x 1536 canvas shown full screen, then one frame
// drawn and a pixel read back. range(0): 0 uploads nothing (a small sprite moves to force the
// frame), 1 uploads the changed rectangle, 2 the whole canvas. The differences to 0 are the
// upload costs.
void BM_CanvasUpload(benchmark::State& state) {
    SetLogToStderr(false);
    setenv("LP_NUM_THREADS", "2", 0);
    World world;
    DisplayConfig config;
    config.headless = true;
    std::string error;
    std::unique_ptr<Display> display = Display::Create(config, &error);
    if (!display) {
        state.SkipWithError("no display could be created");
        SetLogToStderr(true);
        return;
    }
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<Camera>()->set_orthographicSize(3.6f);
    auto canvas = std::make_shared<Texture2D>(2048, 1536);
    canvas->Fill({255, 255, 255, 255});
    canvas->Apply();
    GameObject* shown = GameObject::Create("canvas");
    shown->AddComponent<SpriteRenderer>()->set_sprite(Sprite::Create(canvas, 213.f));
    auto dot = std::make_shared<Texture2D>(4, 4);
    dot->Fill({0, 0, 0, 255});
    dot->Apply();
    GameObject* marker = GameObject::Create("marker");
    marker->AddComponent<SpriteRenderer>()->set_sprite(Sprite::Create(dot, 100.f));
    std::vector<Color32> pixel;
    RenderDevice::Current()->ReadPixels(nullptr, {0, 0, 1, 1}, pixel);
    PixelView view = PixelsOf(*canvas);
    int64_t mode = state.range(0);
    float x = 30.f, y = 30.f;
    for (auto _ : state) {
        x += 25.f;
        if (x > 2000.f) {
            x = 30.f;
            y = y > 1450.f ? 30.f : y + 50.f;
        }
        FillDisc(view, {x, y}, 25.f, {200, 40, 40, 255});
        if (mode == 2) canvas->MarkChanged({0, 0, 2048, 1536});
        if (mode == 0)
            marker->transform()->set_position({x * 0.001f, 0, 0});
        else
            canvas->Apply();
        RenderDevice::Current()->ReadPixels(nullptr, {0, 0, 1, 1}, pixel);
    }
    world.Clear();
    display.reset();
    SetLogToStderr(true);
}
BENCHMARK(BM_CanvasUpload)
    ->ArgNames({"upload"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// A 1280 x 720 RGB capture of a flat drawing: a few strokes on white.
std::unique_ptr<Texture2D> FlatDrawing() {
    auto t = std::make_unique<Texture2D>(1280, 720, TextureFormat::RGB24);
    t->Fill({255, 255, 255, 255});
    for (int s = 0; s < 12; ++s)
        for (int x = 100; x < 1180; ++x) {
            int y =
                360 + static_cast<int>(
                          std::sin(static_cast<float>(x) * 0.01f + static_cast<float>(s)) * 250.f);
            for (int d = -8; d <= 8; ++d)
                t->SetPixel32(x, y + d, {static_cast<uint8_t>(20 * s), 40, 200, 255});
        }
    return t;
}

void BM_PngEncodeLevel1Up(benchmark::State& state) {
    auto t = FlatDrawing();
    std::size_t size = 0;
    for (auto _ : state) size = t->EncodeToPNG().size();
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PngEncodeLevel1Up)->Unit(benchmark::kMillisecond);

// libspng's defaults (zlib level 6, adaptive filters) on the same picture, for comparison.
void BM_PngEncodeDefault(benchmark::State& state) {
    auto t = FlatDrawing();
    std::size_t size = 0;
    std::vector<uint8_t> topDown(t->rawData().size());
    std::size_t row = 1280 * 3;
    for (int y = 0; y < 720; ++y)
        std::copy_n(t->rawData().data() + static_cast<std::size_t>(719 - y) * row, row,
                    topDown.data() + static_cast<std::size_t>(y) * row);
    for (auto _ : state) {
        spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
        spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
        spng_ihdr ihdr{};
        ihdr.width = 1280;
        ihdr.height = 720;
        ihdr.bit_depth = 8;
        ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
        spng_set_ihdr(ctx, &ihdr);
        spng_encode_image(ctx, topDown.data(), topDown.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
        int error = 0;
        void* buffer = spng_get_png_buffer(ctx, &size, &error);
        std::free(buffer);
        spng_ctx_free(ctx);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PngEncodeDefault)->Unit(benchmark::kMillisecond);

}  // namespace
