// The tile board's drawing: one painted tile (what a finger sweep costs per tile) and a whole
// board repainted (a new picture, or help switched on or off), at the paint board's real size.
#include <benchmark/benchmark.h>

#include "platform/core/gameobject.h"
#include "platform/core/world.h"
#include "platform/services/resources.h"
#include "tile_painting/board_texture.h"

namespace {

using zorvani::BoardTexture;
using zorvani::TileLook;

struct Board {
    zv::World world;
    BoardTexture* board = nullptr;
    explicit Board(int side, float cell, float gap) {
        zv::Resources::SetRoot(ZV_TEST_ASSET_DIR);
        board = zv::GameObject::Create("Board")->AddComponent<BoardTexture>();
        int size = static_cast<int>(cell * BoardTexture::PIXELS_PER_UNIT + 0.5f);
        board->Setup(nullptr, side, side, gap, TileLook::Load(size));
        board->Flush();
    }
};

void BM_PaintOneTile(benchmark::State& state) {
    Board b(16, 31.f, 2.f);
    int i = 0;
    for (auto _ : state) {
        b.board->SetTileColor(
            i % 256, ((i / 256) & 1) ? zv::Color{1.f, 0.6f, 0.2f, 1.f} : zv::Color::white());
        b.board->Flush();
        ++i;
    }
}
BENCHMARK(BM_PaintOneTile);

void BM_HelpOnWholeBoard(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Board b(side, side == 16 ? 31.f : 24.5f, side == 16 ? 2.f : 1.5f);
    bool shown = false;
    for (auto _ : state) {
        shown = !shown;
        for (int i = 0; i < side * side; ++i) b.board->SetHelpShown(i, shown);
        b.board->Flush();
    }
}
BENCHMARK(BM_HelpOnWholeBoard)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
