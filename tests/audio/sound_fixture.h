// A headless world with the recording mixer, tones at the app's sound paths and a settings file.
// Leaves out UI: tests that press buttons install input and the UI passes themselves.
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/audio_prefabs.h"
#include "platform/audio/audio.h"
#include "platform/services/files.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/test_support.h"
#include "platform/world_fixture.h"

namespace zorvani::testing {

using Kind = zv::AudioEventKind;

class SoundTest : public zv::test::WorldTest {
  protected:
    SoundTest() {
        zv::InstallAudio(world, true);
        recorder = zv::AudioRecorder::Current();
        zv::Resources::Clear();
        zv::Resources::SetRoot(assets.path());
        zv::PlayerPrefs::Open(SettingsFile());
        WriteClip(MUSIC_THEME_PATH, 8.f);
        WriteClip("Audio/Sfx/click", 0.1f);
        WriteClip("Audio/Sfx/pop", 0.4f);
    }
    ~SoundTest() override {
        zv::PlayerPrefs::Close();
        zv::Resources::Clear();
    }

    std::filesystem::path SettingsFile() const { return data.path() / "settings.db"; }

    // A mono tone of `seconds` at "<assets>/<path>.wav".
    void WriteClip(const std::string& path, float seconds) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000.f));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(6000.0 * std::sin(static_cast<double>(i) * 0.2));
        auto clip = zv::AudioClip::FromSamples(path, samples, 1, 8000);
        ASSERT_TRUE(clip);
        std::filesystem::path file = assets.path() / (path + ".wav");
        zv::CreateDirectories(file.parent_path());
        ASSERT_TRUE(zv::WriteFileAtomic(file, clip->bytes()));
    }
    std::shared_ptr<const zv::AudioClip> Clip(const std::string& path) {
        return zv::Resources::Load<zv::AudioClip>(path);
    }

    // The manager as the splash makes it. The handle is taken inside the guard, before the
    // copy wakes, because a second copy removes itself as it wakes.
    zv::Ref<AudioManager> StartAudio() {
        zv::Ref<AudioManager> manager;
        zv::World::BuildGuard guard(world);
        manager = AudioManagerPrefab()(nullptr)->GetComponent<AudioManager>();
        return manager;
    }
    // A new run of the app: every object gone, the settings file read again.
    void Restart() {
        world.Clear();
        zv::PlayerPrefs::Close();
        zv::PlayerPrefs::Open(SettingsFile());
        recorder->Clear();
    }

    // Recorded events of one kind, optionally only for one clip ("theme", "click", ...).
    int Count(Kind kind, const std::string& clip = {}) const {
        int n = 0;
        for (const zv::AudioEvent& e : recorder->Events())
            if (e.kind == kind && (clip.empty() || e.clip == clip)) ++n;
        return n;
    }
    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        for (const zv::AudioEvent& e : recorder->Events())
            out.push_back(KindName(e.kind) + " " + e.clip);
        return out;
    }
    static std::string KindName(Kind kind) {
        switch (kind) {
            case Kind::Play:
                return "Play";
            case Kind::PlayOneShot:
                return "PlayOneShot";
            case Kind::Stop:
                return "Stop";
            case Kind::Finish:
                return "Finish";
            case Kind::Mute:
                return "Mute";
            case Kind::Unmute:
                return "Unmute";
            case Kind::Volume:
                return "Volume";
        }
        return "?";
    }

    zv::AudioRecorder* recorder = nullptr;
    zv::test::TempDir assets;
    zv::test::TempDir data;
};

}  // namespace zorvani::testing
