#include "platform/runner/app.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <thread>
#include <variant>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/startup_trace.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/display.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/runner/automation.h"
#include "platform/runner/cli.h"
#include "platform/runner/monkey.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/services/paths.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFixedFrame = 1.f / 60.f;
constexpr int DECODES_AHEAD = 2;

// Usage errors are one line: names and paths from the command line may hold control characters.
int UsageFailure(std::string message) {
    for (char& c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    std::fprintf(stderr, "zorvani: %s\n", message.c_str());
    return 2;
}

// Frame times per scene for --stats, with the slowest frames and when they came (game seconds),
// which is where a high p99 is looked for.
class FrameStats {
  public:
    void Add(const std::string& scene, double ms, double at) { _times[scene].push_back({ms, at}); }
    void Print() const {
        for (const auto& entry : _times) {
            const std::string& scene = entry.first;
            std::vector<Sample> times = entry.second;
            std::sort(times.begin(), times.end(),
                      [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
            auto at = [&](double q) {
                return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))]
                    .ms;
            };
            std::printf("stats: %s frames=%zu median=%.3f ms p99=%.3f ms max=%.3f ms\n",
                        scene.c_str(), times.size(), at(0.5), at(0.99), times.back().ms);
            std::string slowest;
            for (std::size_t i = 0; i < std::min<std::size_t>(times.size(), 6); ++i) {
                const Sample& s = times[times.size() - 1 - i];
                char text[48];
                std::snprintf(text, sizeof text, "%s%.1f ms at %.2f s", i ? ", " : "", s.ms, s.at);
                slowest += text;
            }
            std::printf("stats: %s slowest: %s\n", scene.c_str(), slowest.c_str());
        }
    }

  private:
    struct Sample {
        double ms;
        double at;
    };
    std::map<std::string, std::vector<Sample>> _times;
};

// "1.017 play C5 NoteDo": seconds of unscaled time, the event, the clip and its source.
void AppendAudioLogLine(std::string& log, const AudioEvent& e) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f ", e.time);
    log += time;
    log += NameOf(e.kind);
    log += ' ';
    log += e.clip.empty() ? std::string("-") : e.clip;
    log += ' ';
    log += e.source.empty() ? std::string("-") : e.source;
    log += '\n';
}

bool WriteText(const std::string& path, const std::string& text) {
    return WriteOutputFile(path, std::string_view(text));
}

// Mesa keeps a shader cache under ~/.cache unless told otherwise; the app writes only to its
// own folders, so the cache goes into the app's cache folder (or is switched off when there is
// none). A choice the user made in the environment stands.
void KeepDriverCachesInside(const std::string& cacheFolder) {
    if (std::getenv("MESA_SHADER_CACHE_DIR") || std::getenv("MESA_GLSL_CACHE_DIR") ||
        std::getenv("MESA_SHADER_CACHE_DISABLE") || std::getenv("MESA_GLSL_CACHE_DISABLE"))
        return;
    if (cacheFolder.empty()) {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        setenv("MESA_GLSL_CACHE_DISABLE", "true", 0);
        return;
    }
    // Mesa adds its own "mesa_shader_cache" folder below the one it is given.
    setenv("MESA_SHADER_CACHE_DIR", cacheFolder.c_str(), 0);
    setenv("MESA_GLSL_CACHE_DIR", cacheFolder.c_str(), 0);
}

// Every diagnostic line goes to zorvani.log in the state folder; the terminal gets the lines
// a user can act on, or all of them with --verbose.
void StartLogFile(bool verbose) {
    SetLogVerbose(verbose);
    if (Application::statePath().empty()) {
        CloseLogFile();
        return;
    }
    OpenLogFile(std::filesystem::path(Application::statePath()) / "zorvani.log");
}

struct Run {
    const AppOptions& options;
    Display& display;
    World& world;
    std::optional<ScriptPlayer> script;
    std::unique_ptr<Monkey> monkey;
    FrameStats stats;
    bool quit = false;
    bool drawn = false;

    void DoAction(const ScriptCommand& c) {
        using K = ScriptCommand::Kind;
        if (c.kind == K::Quit) quit = true;
        if (c.kind == K::Screenshot) display.Screenshot(c.text);
        if (c.kind == K::DumpTree && !WriteText(c.text, DumpTree()))
            Notice("dump-tree: cannot write " + c.text);
    }

    // One frame: gather input, run the world, draw when needed, then the script's actions.
    void Frame(float dt) {
        std::vector<InputEvent> events;
        display.PumpEvents(events);
        if (script) script->EmitInput(Time::unscaledTime + dt, events);
        if (monkey) monkey->EmitInput(Time::unscaledTime + dt, events);
        for (auto& e : events)
            if (e.type == InputEvent::Type::Quit) quit = true;
        QueueFrameInput(events);

        auto t0 = Clock::now();
        world.RunFrame(dt);
        std::vector<ScriptCommand> actions;
        if (script) actions = script->TakeActions(Time::unscaledTime);
        bool drawNow = !options.headless || options.render;
        if (drawNow) display.Render(options.headless);
        // A frame counts once the driver has finished it, not when its commands are queued.
        if (options.stats && drawNow) display.Finish();
        if (drawNow && !drawn) {
            drawn = true;
            StartupMark("first frame presented");
        }
        // Once the first picture is up, what the scene loaded and has not shown yet decodes
        // in the background, before it is needed.
        if (drawn) Texture2D::DecodeAhead(DECODES_AHEAD);
        if (options.stats)
            stats.Add(world.activeScene().name(),
                      std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
                      Time::unscaledTime);
        for (auto& a : actions) DoAction(a);
    }

    void Loop() {
        if (options.headless) {
            // A monkey run lasts until its events are sent, unless a time limit was given.
            bool untimed = monkey && !options.secondsGiven;
            double limit = untimed ? std::numeric_limits<double>::infinity() : options.seconds;
            auto monkeyDone = [&] { return monkey && monkey->finished(); };
            while (!quit && !monkeyDone() && Time::unscaledTime + kFixedFrame * 0.5 < limit)
                Frame(kFixedFrame);
            return;
        }
        // In a window --seconds counts frame time too, and only when it is given.
        double limit =
            options.secondsGiven ? options.seconds : std::numeric_limits<double>::infinity();
        auto last = Clock::now();
        while (!quit && Time::unscaledTime < limit) {
            auto start = Clock::now();
            float dt = std::chrono::duration<float>(start - last).count();
            last = start;
            bool first = !drawn;
            Frame(dt);
            // Setting up the screen (the driver's start, its shaders) is not game time: the
            // second frame follows on from the first instead of skipping ahead.
            if (first && drawn) last = Clock::now();
            // Keep logic at the target rate and sleep the rest of the frame instead of spinning.
            int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
            auto next = start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(1.0 / fps));
            // With nothing drawn and nothing due, wait for input or the nearest deadline
            // instead. Waits stay within the longest frame step, so time keeps its pace.
            float due = display.idle() ? world.SecondsUntilNextFrame() : 0.f;
            if (due > 1.f / static_cast<float>(fps)) {
                float wait = std::min(due, Time::maximumDeltaTime);
                float spent = std::chrono::duration<float>(Clock::now() - start).count();
                display.WaitForEvents(wait - spent);
                continue;
            }
            std::this_thread::sleep_until(next);
        }
    }
};

}  // namespace

int RunApp(int argc, char** argv, const AppDefinition& app) {
    InitStartupTrace();
    StartupMark("main");
#if defined(__GLIBC__)
    // glibc raises its mmap threshold each time a large block is freed, after which decoded
    // pictures land in the heap and their memory is never given back. A fixed threshold keeps
    // every picture-sized block mapped on its own, returned to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = ParseCommandLine(args);
    if (auto* err = std::get_if<UsageError>(&parsed))
        return UsageFailure(err->message + " (try --help)");
    const AppOptions& options = std::get<AppOptions>(parsed);
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("zorvani %s\n", ZV_VERSION);
        return 0;
    }

    app.registerScenes();
    if (options.listScenes) {
        for (auto& n : SceneManager::Names()) std::printf("%s\n", n.c_str());
        return 0;
    }
    std::string start = options.scene.empty() ? app.startScene : options.scene;
    if (!SceneManager::Has(start)) return UsageFailure("unknown scene: " + start);

    std::optional<ScriptPlayer> script;
    if (!options.script.empty()) {
        std::string why;
        auto text = TryReadTextFile(options.script, 1 << 20, why);
        if (!text) return UsageFailure("cannot read script " + options.script + ": " + why);
        auto cmds = ParseInputScript(*text);
        if (auto* e = std::get_if<ScriptError>(&cmds))
            return UsageFailure("script " + options.script + " line " + std::to_string(e->line) +
                                ": " + e->message);
        script.emplace(std::get<std::vector<ScriptCommand>>(std::move(cmds)));
    }

    uint64_t seed = options.seed ? *options.seed
                                 : static_cast<uint64_t>(Clock::now().time_since_epoch().count());
    Random::InitState(seed);
    SetLogVerbose(options.verbose);
    Application::Configure(DesktopApplicationConfig(ProcessEnvironment(), options.dataDir,
                                                    options.cacheDir, options.lang));
    StartLogFile(options.verbose);
    Application::SetMobilePlatform(options.mobile);
    // Scripted runs and the monkey alike: nothing started outside the app.
    Application::SetAutomatedRun(options.headless);
    if (Application::persistentDataPath().empty())
        PlayerPrefs::OpenInMemory();
    else
        PlayerPrefs::Open(std::filesystem::path(Application::persistentDataPath()) / "settings.db");
    KeepDriverCachesInside(Application::temporaryCachePath());
    if (auto root = FindAssetRoot(ExecutableDirectory()))
        Resources::SetRoot(*root);
    else
        Notice("Assets folder not found next to the program or in the installed data folder");
    if (app.prefetchStartScene && start == app.startScene && !Resources::Root().empty())
        app.prefetchStartScene();

    std::string error;
    DisplayConfig dc;
    dc.width = options.width;
    dc.height = options.height;
    dc.headless = options.headless;
    dc.earlyFirstPicture = !options.headless;
    dc.warmUpDriver = !options.headless || options.render;
    auto display = Display::Create(dc, &error);
    if (!display) {
        std::fprintf(stderr, "zorvani: %s\n", error.c_str());
        return 1;
    }
    StartupMark("display open");
    if (app.layoutSize.x > 0.f && app.layoutSize.y > 0.f) {
        // The largest scale a canvas fitting the layout can take on this screen; art pixels
        // span that many screen pixels per two.
        float scale = std::max(static_cast<float>(Screen::width) / app.layoutSize.x,
                               static_cast<float>(Screen::height) / app.layoutSize.y);
        SetAssetDisplay({Screen::width, Screen::height, scale * 100.f / ART_PIXELS_PER_UNIT});
    }

    int status = 0;
    {
        World world;
        InstallEngine(world, EngineConfig{options.headless});
        // Everything that changes the game runs inside frames here: quiet frames may skip.
        world.SetNothingChangesBetweenFrames(true);
        StartupMark("engine installed");
        if (options.headless)
            SceneManager::sceneLoaded.Subscribe([](const std::string& name) {
                std::printf("scene: %s\n", name.c_str());
                std::fflush(stdout);
            });
        std::string audioLog;
        if (!options.audioLog.empty())
            if (AudioRecorder* recorder = AudioRecorder::Current())
                recorder->SetListener(
                    [&audioLog](const AudioEvent& e) { AppendAudioLogLine(audioLog, e); });
        Run run{options, *display, world, std::move(script), nullptr, {}, false, false};
        if (options.monkey > 0) {
            MonkeyOptions mo{options.monkey, seed, SceneManager::Names(),
                             !Application::isMobilePlatform()};
            // Before the first scene, so a run that crashes still tells how to repeat it.
            std::printf("monkey start: seed=%llu events=%lld scenes=%zu\n",
                        static_cast<unsigned long long>(seed), options.monkey, mo.scenes.size());
            run.monkey = std::make_unique<Monkey>(std::move(mo));
            std::fflush(stdout);
        }
        auto started = Clock::now();
        world.LoadNow(start);
        StartupMark("first scene built");
        run.Loop();
        if (run.monkey) {
            double wall = std::chrono::duration<double>(Clock::now() - started).count();
            std::printf("%s\n", run.monkey->Summary(wall).c_str());
        }
        world.NotifyQuit();
        if (!options.screenshot.empty() && !display->Screenshot(options.screenshot)) status = 1;
        if (!options.audioLog.empty() && !WriteText(options.audioLog, audioLog)) {
            Notice("audio-log: cannot write " + options.audioLog);
            status = 1;
        }
        if (!options.dumpTree.empty() && !WriteText(options.dumpTree, DumpTree())) {
            Notice("dump-tree: cannot write " + options.dumpTree);
            status = 1;
        }
        if (options.stats) {
            std::printf("stats: renderer %s\n", display->rendererName().c_str());
            run.stats.Print();
        }
        world.Clear();
    }
    SceneManager::sceneLoaded.Clear();
    if (options.monkey > 0) Application::SetUrlOpener(nullptr);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    CloseLogFile();
    return status;
}

}  // namespace zv
