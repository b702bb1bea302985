// Finished frame times of every scene through the real display backend (headless, OpenGL on
// Mesa's llvmpipe unless SDL_RENDER_DRIVER says otherwise): each frame is run, drawn and then
// waited for with glFinish, so the figure is what the rasteriser spent, not what was queued.
// "world" is the median of the frame's update alone (no drawing), for telling the two apart;
// "load" is the time the scene took to build (its first frame's objects, boards included).
// Leaves out input: scenes run as they start, with the seed fixed; a few extra runs start a
// scene with a choice already made (the jigsaw with its largest board).
//
// Usage: bench_scene_frame_bench [--frames N] [--size WxH]... [--scene NAME]...
// Defaults: 300 measured frames after 30 warm-up frames, 1280x720 and 2400x1080, every scene.
// LP_NUM_THREADS defaults to 2 (the slow tablet's stand-in).
#include <SDL.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_table.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/display.h"
#include "platform/services/application.h"
#include "platform/services/paths.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace {

using Clock = std::chrono::steady_clock;

using GlFinish = void (*)();
using GlGetString = const unsigned char* (*)(unsigned int);
constexpr unsigned int GL_RENDERER_NAME = 0x1F01;

// Waits until the GL context the renderer drew with has finished; the software renderer
// draws synchronously and has none. Looked up per display: each one loads the library anew.
GlFinish FinishFunction() {
    if (!SDL_GL_GetCurrentContext()) return nullptr;
    return reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
}

std::string RendererName() {
    auto get = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get || !SDL_GL_GetCurrentContext()) return "SDL software renderer";
    const unsigned char* name = get(GL_RENDERER_NAME);
    return name ? std::string("OpenGL, ") + reinterpret_cast<const char*>(name) : "OpenGL";
}

struct Size {
    int width, height;
};

// A run of a scene opened as if a choice had been made on the screens before it.
struct ExtraRun {
    const char* run;
    const char* scene;
    void (*setup)();
};
const ExtraRun EXTRA_RUNS[] = {
    {"PuzzleJigsaw25", "PuzzleJigsaw", [] { zorvani::PuzzleSelectedData::Shared()->SetLevel(3); }},
};

const ExtraRun* FindExtraRun(const std::string& name) {
    for (const ExtraRun& run : EXTRA_RUNS)
        if (name == run.run) return &run;
    return nullptr;
}

bool ParseSize(const std::string& s, Size& out) {
    return std::sscanf(s.c_str(), "%dx%d", &out.width, &out.height) == 2 && out.width > 0 &&
           out.height > 0;
}

double At(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// One size in a process of its own: a second display in the same process does not get the
// first one's GL state back reliably, which skews the figures.
int MeasureSize(Size size, int frames, int warmup, const std::vector<std::string>& only) {
    auto work =
        std::filesystem::temp_directory_path() / ("zv-scene-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    zorvani::RegisterAllScenes();
    std::vector<std::string> scenes = only.empty() ? zv::SceneManager::Names() : only;
    if (only.empty())
        for (const ExtraRun& run : EXTRA_RUNS) scenes.push_back(run.run);
    zv::Application::Configure(zv::DesktopApplicationConfig(
        zv::ProcessEnvironment(), (work / "data").string(), (work / "cache").string(), "en"));
    zv::PlayerPrefs::Open(work / "data" / "settings.db");
    zv::Resources::SetRoot(ZV_TEST_ASSET_DIR);

    int status = 0;
    {
        zv::DisplayConfig config;
        config.headless = true;
        config.width = size.width;
        config.height = size.height;
        std::string error;
        auto display = zv::Display::Create(config, &error);
        if (!display) {
            std::fprintf(stderr, "no display: %s\n", error.c_str());
            return 1;
        }
        GlFinish finish = FinishFunction();
        std::printf("\nFinished frames at %dx%d, %s, LP_NUM_THREADS=%s, %d frames, ms\n",
                    size.width, size.height, RendererName().c_str(), getenv("LP_NUM_THREADS"),
                    frames);
        std::printf("%-20s %-20s %7s %8s %8s %8s %8s %8s\n", "run", "scene", "frames", "median",
                    "p99", "max", "world", "load");
        for (const std::string& name : scenes) {
            const ExtraRun* extra = FindExtraRun(name);
            const std::string sceneName = extra ? extra->scene : name;
            if (!zv::SceneManager::Has(sceneName)) {
                std::fprintf(stderr, "unknown scene: %s\n", name.c_str());
                status = 1;
                continue;
            }
            zv::Random::InitState(1);
            *zorvani::PuzzleSelectedData::Shared() = zorvani::PuzzleSelectedData();
            if (extra) extra->setup();
            std::map<std::string, std::vector<double>> times, worlds;
            double load = 0.0;
            {
                zv::World world;
                zv::InstallEngine(world, zv::EngineConfig{true});
                auto l0 = Clock::now();
                world.LoadNow(sceneName);
                load = std::chrono::duration<double, std::milli>(Clock::now() - l0).count();
                for (int f = 0; f < warmup + frames; ++f) {
                    auto t0 = Clock::now();
                    world.RunFrame(1.f / 60.f);
                    auto t1 = Clock::now();
                    display->Render(true);
                    if (finish) finish();
                    auto t2 = Clock::now();
                    if (f < warmup) continue;
                    const std::string& scene = world.activeScene().name();
                    times[scene].push_back(
                        std::chrono::duration<double, std::milli>(t2 - t0).count());
                    worlds[scene].push_back(
                        std::chrono::duration<double, std::milli>(t1 - t0).count());
                }
                world.NotifyQuit();
                world.Clear();
            }
            for (const auto& [scene, t] : times)
                std::printf("%-20s %-20s %7zu %8.2f %8.2f %8.2f %8.2f %8.2f\n", name.c_str(),
                            scene.c_str(), t.size(), At(t, 0.5), At(t, 0.99), At(t, 1.0),
                            At(worlds[scene], 0.5), scene == sceneName ? load : 0.0);
            std::fflush(stdout);
        }
    }
    zv::PlayerPrefs::Close();
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300, warmup = 30;
    std::vector<Size> sizes;
    std::vector<std::string> only;
    for (int i = 1; i < argc; i += 2) {
        std::string flag = argv[i];
        // scripts/run-bench hands every bench program its Google Benchmark filter.
        if (flag.rfind("--benchmark_", 0) == 0) {
            --i;
            continue;
        }
        std::string value = i + 1 < argc ? argv[i + 1] : "";
        Size size{};
        if (flag == "--frames")
            frames = std::max(1, std::atoi(value.c_str()));
        else if (flag == "--size" && ParseSize(value, size))
            sizes.push_back(size);
        else if (flag == "--scene")
            only.push_back(value);
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--size WxH]... [--scene NAME]...\n",
                         argv[0]);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {{1280, 720}, {2400, 1080}};
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    zv::SetLogToStderr(false);
    int status = 0;
    for (Size size : sizes) {
        std::fflush(stdout);
        pid_t child = fork();
        if (child < 0) return 1;
        if (child == 0) _exit(MeasureSize(size, frames, warmup, only));
        int childStatus = 0;
        if (waitpid(child, &childStatus, 0) < 0 || !WIFEXITED(childStatus) ||
            WEXITSTATUS(childStatus) != 0)
            status = 1;
    }
    return status;
}
