// Opening the monster gallery with 200 saved monsters: the time from the scene load to the first
// page with its pictures (and its neighbour's) on screen, and the resident memory it adds. The
// monsters are captures of a 1600-pixel-wide screen as the maker keeps them (1120 x 672 PNG).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "monster_maker/scenes/monster_maker_scenes.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/image_codec.h"
#include "platform/services/application.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui/event_system.h"

namespace {

namespace fs = std::filesystem;

constexpr int MONSTERS = 200;

// Flat colour fields with soft edges compress like a monster on its background.
std::vector<uint8_t> MonsterPng(int seed) {
    const int w = 1120, h = 672;
    // Three bytes per pixel, tightly packed with no row padding, so pixel (x, y) starts at byte (y
    // * 1120 + x) * 3, the layout handed to EncodePng as RGB24.
    std::vector<uint8_t> pixels(std::size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(std::size_t(y) * w + x) * 3];
            // The body is a disc of radius 200 centred at (560, 224), so it lies wholly inside the
            // picture and spans roughly rows 24 to 424.
            const int dx = x - w / 2, dy = y - h / 3;
            const bool body = dx * dx + dy * dy < 200 * 200;
            // The terms stay within a byte without clamping: red is 150 to 249 on the body and 200
            // down to 117 behind it, and green climbs from 180 to 235. Only the seed's last two
            // digits matter, so monsters 0 and 100 get identical pixels.
            p[0] = static_cast<uint8_t>(body ? 150 + seed % 100 : 200 - y / 8);
            p[1] = static_cast<uint8_t>(body ? 90 : 180 + x / 20);
            p[2] = static_cast<uint8_t>(body ? 220 : 240);
        }
    std::string error;
    return zv::EncodePng(pixels, w, h, zv::TextureFormat::RGB24, error);
}

// The first two fields of statm are total and resident size, counted in pages, hence the
// multiplication by the page size. If the file cannot be read, the result is 0.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void BM_OpenGalleryWith200Monsters(benchmark::State& state) {
    // The process id keeps two runs started at the same time out of each other's folders.
    const fs::path root =
        fs::temp_directory_path() / ("zv-monster-bench-" + std::to_string(getpid()));
    fs::create_directories(root / "data" / "MonsterMaker");
    for (int i = 0; i < MONSTERS; ++i) {
        const std::vector<uint8_t> png = MonsterPng(i);
        // The stream is a temporary, so each file is flushed and closed before the next monster is
        // made.
        std::ofstream(root / "data" / "MonsterMaker" / ("Monster" + std::to_string(i) + ".png"),
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    zv::SetLogToStderr(false);
    zv::ApplicationConfig config;
    config.persistentDataPath = (root / "data").string();
    config.temporaryCachePath = (root / "cache").string();
    zv::Application::Configure(config);
    zv::PlayerPrefs::OpenInMemory();
    zv::Resources::SetRoot(ZV_TEST_ASSET_DIR);
    zorvani::RegisterMonsterMakerScenes();
    zv::SceneManager::Register("GamesMenu", [] {});

    double firstPageMs = 0.0, growthMiB = 0.0;
    int runs = 0;
    for (auto _ : state) {
        zv::World world;
        zv::InstallInput(world);
        zv::InstallUI(world);
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        world.LoadNow(zorvani::MONSTER_DISPLAY_SCENE);  // warm the art caches first
        world.RunFrame(1.f / 60.f);
        // Taken after the warm-up scene has run a frame, so what that scene already brought into
        // memory is not counted as growth.
        const long before = ResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        world.LoadNow(zorvani::MONSTER_SELECTION_SCENE);
        world.RunFrame(1.f / 60.f);
        // The clock stops after the load and a single frame. The 90 frames that follow, 1.5
        // seconds of game time, stay out of first_page_ms, but whatever they load still counts
        // towards the memory growth.
        const auto end = std::chrono::steady_clock::now();
        for (int i = 0; i < 90; ++i) world.RunFrame(1.f / 60.f);
        growthMiB += static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
        // The benchmark's own time covers the whole loop body, with world setup, warm-up and the
        // 90 frames, so this counter is the one that tells how long opening takes.
        firstPageMs += std::chrono::duration<double, std::milli>(end - start).count();
        ++runs;
        world.Clear();
    }
    // Both counters are means over the runs; the max avoids dividing by zero if the loop never
    // ran.
    state.counters["first_page_ms"] = firstPageMs / std::max(runs, 1);
    state.counters["rss_growth_MiB"] = growthMiB / std::max(runs, 1);
    zv::PlayerPrefs::Close();
    // The paths are set back to defaults before the folder they pointed into is deleted.
    zv::Application::Configure({});
    fs::remove_all(root);
}
BENCHMARK(BM_OpenGalleryWith200Monsters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

}  // namespace
