// One scratch of the magic-paint cover on a large (2048 x 1536) and a small (512 x 512) cover:
// a press (a disc) and a finger's drag step (a 24-pixel capsule) with the scene's brush, each
// including the hand-over of the changed rectangle for upload. The figures should not depend
// on the cover's size. Leaves out the GPU copy itself (the scene frame runs measure it).

#include <memory>

#include <benchmark/benchmark.h>

#include "magic_paint/erase_mask.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

using namespace zv;

// The scene's brush and rim, in cover pixels.
constexpr int BRUSH = 84;
constexpr int SOFT = 18;
constexpr float STEP = 24.f;

struct Cover {
    World world;
    zorvani::EraseMask* mask = nullptr;

    Cover(int width, int height) {
        SetLogToStderr(false);
        Screen::SetSize(2400, 1080);
        InstallUI(world);
        auto texture = std::make_shared<Texture2D>(width, height);
        texture->Fill({190, 196, 210, 255});
        texture->Apply();
        World::BuildGuard guard(world);
        GameObject* canvas = GameObject::CreateUI("Canvas", nullptr);
        canvas->AddComponent<Canvas>();
        GameObject* go = GameObject::CreateUI("Cover", canvas->transform());
        auto* rect = static_cast<RectTransform*>(go->transform());
        rect->set_sizeDelta({static_cast<float>(width), static_cast<float>(height)});
        auto* image = go->AddComponent<RawImage>();
        image->texture = texture;
        mask = go->AddComponent<zorvani::EraseMask>();
        mask->uiTex = image;
        mask->brushSize = BRUSH;
        mask->softEdge = SOFT;
    }
    // Makes the cover whole again, so every measured scratch clears fresh pixels.
    void Refill() {
        std::span<uint8_t> pixels = mask->MyTex()->mutableRawData();
        for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
};

// Scratches walk rows of the cover; the cover is refilled, untimed, when the walk ends.
void Scratch(benchmark::State& state, bool drag) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    Cover cover(width, height);
    cover.world.RunFrame(1.f / 60.f);
    const float halfW = static_cast<float>(width) / 2.f - BRUSH;
    const float halfH = static_cast<float>(height) / 2.f - BRUSH;
    const float spacing = drag ? STEP : 2.f * BRUSH;
    Vector2 at{-halfW, -halfH};
    for (auto _ : state) {
        Vector2 next{at.x + spacing, at.y};
        if (next.x > halfW) {
            next = {-halfW, at.y + 2.f * BRUSH};
            if (next.y > halfH) {
                state.PauseTiming();
                cover.Refill();
                state.ResumeTiming();
                next.y = -halfH;
            }
            at = next;
            continue;
        }
        zorvani::ScratchResult result =
            drag ? cover.mask->ScratchLocalSegment(at, next) : cover.mask->ScratchLocal(next);
        benchmark::DoNotOptimize(result);
        at = next;
    }
}

void BM_ScratchPress(benchmark::State& state) {
    Scratch(state, false);
}
void BM_ScratchDragStep(benchmark::State& state) {
    Scratch(state, true);
}

BENCHMARK(BM_ScratchPress)->Args({2048, 1536})->Args({512, 512})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScratchDragStep)->Args({2048, 1536})->Args({512, 512})->Unit(benchmark::kMicrosecond);

}  // namespace
