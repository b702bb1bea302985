// Physics frame cost: falling trigger fruit over a basket and a floor area, as in the catching
// game, against a frame where nothing moves, so the per-step bookkeeping stays visible.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/physics/physics2d.h"

namespace {

using namespace zv;

GameObject* Area(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->set_position(at);
    auto* box = go->AddComponent<BoxCollider2D>();
    box->set_size(size);
    box->set_isTrigger(true);
    return go;
}

// Fruit fill nine columns, x from -4 to 4, each one 0.37 lower than the last. From index 33 on
// they start below -7 (5 - 12.21 = -7.21), so the falling benchmark lifts them all to 5 in its
// first frame.
std::vector<GameObject*> Scene(int fruit) {
    Area("Basket", {0.f, -3.f}, {2.f, 1.f});
    Area("Destroyer", {0.f, -6.f}, {20.f, 1.f});
    std::vector<GameObject*> out;
    for (int i = 0; i < fruit; ++i) {
        GameObject* go = Area("Fruit" + std::to_string(i),
                              {static_cast<float>(i % 9) - 4.f, 5.f - 0.37f * i}, {0.6f, 0.6f});
        go->set_tag("Fruit");
        out.push_back(go);
    }
    return out;
}

void BM_FallingFruitFrame(benchmark::State& state) {
    World world;
    InstallPhysics2D(world);
    std::vector<GameObject*> fruit = Scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (GameObject* go : fruit) {
            Transform* t = go->transform();
            Vector3 p = t->position();
            // A fall from 5 to below -7 takes about 240 frames at 0.05 each, past the basket and
            // the floor area, and then starts again at the top.
            t->set_position({p.x, p.y < -7.f ? 5.f : p.y - 0.05f, 0.f});
        }
        world.RunFrame(1.f / 60.f);
    }
    // Items are fruit moved, so the reported rate can be compared between the 10, 50 and 200 runs.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FallingFruitFrame)->Arg(10)->Arg(50)->Arg(200);

// Uses the same scene but never writes a position; compare it with the 50-fruit falling run.
void BM_StillFrame(benchmark::State& state) {
    World world;
    InstallPhysics2D(world);
    Scene(static_cast<int>(state.range(0)));
    for (auto _ : state) world.RunFrame(1.f / 60.f);
}
BENCHMARK(BM_StillFrame)->Arg(50);

}  // namespace
