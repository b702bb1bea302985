// How soon a struck xylophone key sounds: the time from the press reaching the frame to the
// note's voice starting in the mixer, on the real scene (headless, a stamping recorder as the
// backend), and whether eight keys struck in one frame all sound. The device buffer then adds
// AUDIO_DEVICE_BUFFER_SECONDS before the speaker, reported as "buffer_ms".
// Leaves out the sound device itself: SDL's latency on a phone is the driver's.
#include <chrono>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui/event_system.h"
#include "xylophone/scenes/xylophone_scenes.h"
#include "xylophone/xilofon_manager.h"
#include "xylophone/xilofone_key.h"

namespace {

using Clock = std::chrono::steady_clock;
using zorvani::XilofonEnumNotes;

// Notes the moment and the frame each voice starts.
class StampingRecorder : public zv::AudioRecorder {
  public:
    // Only a source that begins with "Note" is stamped, so other sounds cannot overwrite the time
    // or raise the count. The stamp comes before the base class call, which keeps that call's own
    // work out of the latency, and the base result is passed on unchanged.
    bool Start(zv::AudioVoice& voice) override {
        if (voice.source.rfind("Note", 0) == 0) {
            lastStart = Clock::now();
            lastFrame = zv::Time::frameCount;
            ++started;
        }
        return AudioRecorder::Start(voice);
    }
    Clock::time_point lastStart;
    // No real frame is -1, so nothing matches before the first note.
    int lastFrame = -1;
    long started = 0;
};

struct Scene {
    zv::World world;
    StampingRecorder* recorder = nullptr;

    bool Open() {
        zv::SetLogToStderr(false);
        zv::Time::Reset();
        zv::Random::InitState(1);
        zv::Screen::SetSize(1280, 720);
        zv::InstallInput(world);
        zv::InstallUI(world);
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        auto backend = std::make_unique<StampingRecorder>();
        // Taken before the move, which leaves backend empty. The audio system owns the recorder
        // from then on, and this pointer only borrows it.
        recorder = backend.get();
        zv::InstallAudio(world, std::move(backend));
        // Preferences live in memory, so a run neither reads nor changes settings saved on the
        // machine.
        zv::PlayerPrefs::OpenInMemory();
        zv::Resources::SetRoot(ZV_TEST_ASSET_DIR);
        zorvani::RegisterXylophoneScenes();
        zv::SceneManager::Register("GamesMenu", [] {});
        world.LoadNow(zorvani::XILOFON_SCENE);
        for (int i = 0; i < 90; ++i) world.RunFrame(1.f / 60.f);  // past the fade-in
        return zorvani::XilofonManager::Instance.get() != nullptr;
    }
    // The scene's objects go first, while the registry, resources and preferences they may use
    // still exist. Clearing these shared services lets the next benchmark call open its own scene
    // from a fresh start.
    ~Scene() {
        world.Clear();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
        zv::PlayerPrefs::Close();
    }
    // World y grows upwards and pointer y downwards, so y is flipped: on a screen 720 high, a key
    // at y = 200 is touched at 520. Needs a successful Open, because Instance is used unchecked.
    static zv::Vector2 KeyAt(int i) {
        zv::Vector3 p = zorvani::XilofonManager::Instance->_keys[static_cast<std::size_t>(i)]
                            ->transform()
                            ->position();
        return {p.x, static_cast<float>(zv::Screen::height) - p.y};
    }
    static void Touch(zv::InputEvent::Type type, int id, zv::Vector2 at) {
        zv::InputEvent e;
        e.type = type;
        e.id = id;
        e.position = at;
        zv::Input::Feed(e);
    }
};

void BM_KeyPressToMixerStart(benchmark::State& state) {
    Scene scene;
    if (!scene.Open()) {
        state.SkipWithError("no xylophone scene (are the assets built?)");
        return;
    }
    long sameFrame = 0, presses = 0;
    int key = 0;
    for (auto _ : state) {
        zv::Vector2 at = Scene::KeyAt(key);
        Scene::Touch(zv::InputEvent::Type::TouchDown, 0, at);
        // The clock starts once the touch is queued, so finding the key and feeding the event are
        // not measured.
        auto t0 = Clock::now();
        // RunFrame advances the counter, so the frame about to run has the next number: after
        // frame 90, a prompt note is stamped 91.
        int frame = zv::Time::frameCount + 1;
        scene.world.RunFrame(1.f / 60.f);
        // The measured span ends at the recorder's stamp, so whatever the frame does after the
        // note starts is left out.
        state.SetIterationTime(
            std::chrono::duration<double>(scene.recorder->lastStart - t0).count());
        sameFrame += scene.recorder->lastFrame == frame;
        ++presses;
        // The release gets a frame of its own, so the next press arrives as a new touch although
        // it reuses id 0.
        Scene::Touch(zv::InputEvent::Type::TouchUp, 0, at);
        scene.world.RunFrame(1.f / 60.f);
        key = (key + 1) % zorvani::XILOFON_NOTE_COUNT;
    }
    state.counters["same_frame"] = static_cast<double>(sameFrame) / static_cast<double>(presses);
    state.counters["buffer_frames"] = zv::AUDIO_DEVICE_BUFFER_FRAMES;
    state.counters["buffer_ms"] = zv::AUDIO_DEVICE_BUFFER_SECONDS * 1000.0;
}
BENCHMARK(BM_KeyPressToMixerStart)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EightKeysInOneFrame(benchmark::State& state) {
    Scene scene;
    if (!scene.Open()) {
        state.SkipWithError("no xylophone scene (are the assets built?)");
        return;
    }
    long sounded = 0, frames = 0;
    for (auto _ : state) {
        long before = scene.recorder->started;
        // Each key gets its own touch id, as if every finger were down at once.
        for (int i = 0; i < zorvani::XILOFON_NOTE_COUNT; ++i)
            Scene::Touch(zv::InputEvent::Type::TouchDown, i, Scene::KeyAt(i));
        scene.world.RunFrame(1.f / 60.f);
        sounded += scene.recorder->started - before;
        ++frames;
        // Releasing the keys takes a second frame, which is needed before they can be struck again
        // but is kept out of the timing.
        state.PauseTiming();
        for (int i = 0; i < zorvani::XILOFON_NOTE_COUNT; ++i)
            Scene::Touch(zv::InputEvent::Type::TouchUp, i, Scene::KeyAt(i));
        scene.world.RunFrame(1.f / 60.f);
        state.ResumeTiming();
    }
    // Equals XILOFON_NOTE_COUNT when every struck key sounded in its frame; a lower average means
    // some notes were lost or late.
    state.counters["notes_per_frame"] = static_cast<double>(sounded) / static_cast<double>(frames);
    state.counters["mixer_voices"] = zv::AUDIO_CHANNELS;
}
BENCHMARK(BM_EightKeysInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
