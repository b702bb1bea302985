// One frame of a menu-like screen (about 60 images, 20 labels, two canvases) at 1280 x 720:
// the engine's own CPU time for canvas and layout updates, pointer hit tests and draw-list
// building, with the GPU left out. Idle frames also report how many allocations they make.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace {

using namespace zv;

// The anchors sit on the parent's {0, 0} corner, so center is an offset from that corner and the
// scene can use plain positions: {640, 360} is the middle of a 1280 x 720 canvas. The cast is
// unchecked and relies on CreateUI giving the object a RectTransform.
RectTransform* Box(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateUI(name, parent)->transform());
    rt->SetAnchors({0, 0});
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(center);
    return rt;
}

Image* Picture(const std::string& name, Transform* parent, Vector2 center, Vector2 size,
               std::shared_ptr<const Sprite> sprite) {
    auto* img = Box(name, parent, center, size)->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    return img;
}

Text* Label(const std::string& name, Transform* parent, Vector2 center, Vector2 size,
            const std::string& s) {
    auto* t = Box(name, parent, center, size)->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = 24;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

Canvas* MakeCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::CreateUI(name, nullptr);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = order;
    go->AddComponent<CanvasScaler>();
    return c;
}

// The games-menu shape: background, header, a grid of game buttons with names, page dots,
// and a popup canvas with a sliced panel, pictures and a rich-text notice.
struct MenuScene {
    World world;
    // Kept between frames: Frame rebuilds it only when something is dirty, so after an idle frame
    // it still holds the previous build.
    DrawList list;

    MenuScene() {
        SetLogToStderr(false);
        Screen::SetSize(1280, 720);
        InstallInput(world);
        InstallUI(world);
        auto atlas = std::make_shared<Texture2D>(256, 256);
        atlas->Fill({200, 120, 60, 255});
        atlas->Apply();
        // The last argument is a border of 16 pixels on each side, which leaves a 32 x 32 middle
        // of the 64 x 64 tile for Sliced images to stretch. The icon has no border and comes from
        // the same atlas.
        auto tile = Sprite::Create(atlas, {0, 0, 64, 64}, {.5f, .5f}, 100.f, {16, 16, 16, 16});
        auto icon = Sprite::Create(atlas, {64, 0, 128, 128}, {.5f, .5f}, 200.f);

        World::BuildGuard guard(world);
        Canvas* menu = MakeCanvas("Menu", 0);
        auto* bg = Picture("Background", menu->transform(), {640, 360}, {1280, 720}, tile);
        bg->rectTransform()->Stretch();
        Picture("Header", menu->transform(), {640, 680}, {1280, 80}, tile)->type =
            Image::Type::Sliced;
        Label("Title", menu->transform(), {640, 680}, {600, 60}, "Zorvani games");
        Picture("Previous", menu->transform(), {60, 360}, {80, 80}, icon)
            ->gameObject()
            ->AddComponent<Button>();
        Picture("Next", menu->transform(), {1220, 360}, {80, 80}, icon)
            ->gameObject()
            ->AddComponent<Button>();
        RectTransform* grid = Box("Grid", menu->transform(), {640, 340}, {1000, 520});
        auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
        // Eight cells and seven gaps take 8 * 110 + 7 * 12 = 964 of the grid's 1000 units and a
        // ninth cell would need 1086, so the 40 buttons fall into five rows of eight.
        layout->cellSize = {110, 110};
        layout->spacing = {12, 12};
        layout->childAlignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < 40; ++i) {
            // The {0, 0} center is just a starting value, since the layout group places its
            // children.
            Image* b = Picture("Game" + std::to_string(i), grid, {0, 0}, {110, 110}, icon);
            b->gameObject()->AddComponent<Button>();
            if (i < 12)
                Label("Name", b->transform(), {55, 15}, {110, 30}, "Game " + std::to_string(i));
        }
        for (int i = 0; i < 6; ++i)
            Picture("Dot" + std::to_string(i), menu->transform(), {540.f + 40.f * i, 40}, {24, 24},
                    icon);

        Canvas* popup = MakeCanvas("Popup", 10);
        auto* panel = Picture("Panel", popup->transform(), {640, 360}, {700, 420}, tile);
        panel->type = Image::Type::Sliced;
        for (int i = 0; i < 8; ++i)
            Picture("Star" + std::to_string(i), panel->transform(), {60.f + 80.f * i, 340},
                    {60, 60}, icon);
        for (int i = 0; i < 5; ++i) {
            Text* t = Label("Line" + std::to_string(i), panel->transform(), {350, 280.f - 40.f * i},
                            {640, 36}, "A line of the welcome notice " + std::to_string(i));
            if (i < 2) t->gameObject()->AddComponent<Outline>();
        }
        auto* notice = Box("Notice", panel->transform(), {350, 40}, {640, 40})
                           ->gameObject()
                           ->AddComponent<RichText>();
        notice->text = "Read our <link=\"privacy\">privacy policy</link>";
        notice->fontSize = 24;
    }

    // The step is fixed at 1/60 s however long the frame really takes, so fades advance by the
    // same amount on a fast or a slow machine.
    void Frame() {
        world.RunFrame(1.f / 60.f);
        if (Renderer::AnythingDirty()) Renderer::BuildFrame(list);
    }
};

// Built on the first call and shared by the benchmarks here, so each run starts with whatever the
// one before left, such as the last pointer position. Calling it before the timed loop keeps
// construction out of the results.
MenuScene& Scene() {
    static MenuScene scene;
    return scene;
}

// Ten frames, about 0.17 s of scene time, run before the timed loop so that the first layout pass
// and draw-list build count neither as time nor as allocations.
void Warm(MenuScene& s) {
    for (int i = 0; i < 10; ++i) s.Frame();
}

// Nothing moves: the frame checks layouts and digests and builds nothing.
void BM_MenuFrameIdle(benchmark::State& state) {
    MenuScene& s = Scene();
    Warm(s);
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        // Read right around Frame, so allocations made elsewhere in the loop stay out of the sum.
        uint64_t before = zvbench::AllocationCount();
        s.Frame();
        allocations += zvbench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_MenuFrameIdle);

// The mouse sweeps over the buttons: hit tests, enter/exit, tint fades and a full draw-list
// build every frame.
void BM_MenuFramePointerMoving(benchmark::State& state) {
    MenuScene& s = Scene();
    Warm(s);
    float x = 100.f;
    for (auto _ : state) {
        InputEvent e;
        e.type = InputEvent::Type::MouseMove;
        e.position = {x, 360.f};
        Input::Feed(e);
        // Steps of 7 run from 100 to 1185, the first value above 1180, and then x returns to 100:
        // one sweep is 156 frames. The event is fed before Frame so that this frame handles it.
        x = x > 1180.f ? 100.f : x + 7.f;
        s.Frame();
        benchmark::DoNotOptimize(s.list.vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(s.list.vertices().size());
}
BENCHMARK(BM_MenuFramePointerMoving);

// Hits under one point across both canvases.
void BM_RaycastAll(benchmark::State& state) {
    MenuScene& s = Scene();
    Warm(s);
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        // The point lies inside the popup's panel (x 290 to 990, y 150 to 570) and over the menu's
        // background, so both canvases have something to hit. No frame runs between casts, so each
        // iteration queries the same scene.
        UIRaycast::RaycastAll({640, 360}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_RaycastAll);

}  // namespace
