// Sound: WAV and OGG clips, audio sources playing them on one mixer per world, and its backends.
// Leaves out 3D panning, pitch, effects and decoded streaming: a clip is its whole file, large
// files mapped rather than read.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/services/resources.h"

namespace zv {

// Room for eight notes ringing together, the music and a handful of effects.
inline constexpr int AUDIO_CHANNELS = 32;
inline constexpr std::size_t MAX_AUDIO_FILE_BYTES = 64u << 20;
// Files from this size on (the music) are mapped, so only the part being played is resident.
inline constexpr std::size_t MAPPED_AUDIO_FILE_BYTES = 1u << 20;

// A sound held as its encoded file; the backend decodes it when it first plays it.
class AudioClip {
  public:
    enum class Format { Wav, Ogg };

    // Null, with the reason in `error`, when the bytes are neither a WAV nor an Ogg Vorbis
    // file we can read.
    static std::shared_ptr<AudioClip> FromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                 std::string& error);
    // Reads (or, from MAPPED_AUDIO_FILE_BYTES on, maps) a .wav or .ogg file; the clip is named
    // after the file's stem. Null, with a diagnostic line naming the file, when it is missing
    // or unreadable.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file);
    // A 16-bit PCM clip made from interleaved samples (generated tones, tests).
    static std::shared_ptr<AudioClip> FromSamples(std::string name,
                                                  std::span<const std::int16_t> samples,
                                                  int channels, int frequency);

    const std::string& name() const { return _name; }
    float length() const { return _frequency > 0 ? static_cast<float>(_frames) / _frequency : 0.f; }
    int channels() const { return _channels; }
    int frequency() const { return _frequency; }
    // Sample frames per channel.
    std::int64_t samples() const { return _frames; }
    Format format() const { return _format; }
    std::span<const std::uint8_t> bytes() const { return _bytes; }
    // Unique for the run, so backends can cache decoded data without trusting addresses.
    std::uint64_t id() const { return _id; }

    // As LoadFile, naming the clip `name` and leaving the diagnostic to the caller.
    static std::shared_ptr<AudioClip> TryLoadFile(std::string name,
                                                  const std::filesystem::path& file,
                                                  std::string& error);

  private:
    AudioClip() = default;
    static std::shared_ptr<AudioClip> FromStorage(std::string name,
                                                  std::shared_ptr<const void> storage,
                                                  std::span<const std::uint8_t> bytes,
                                                  std::string& error);

    std::string _name;
    std::shared_ptr<const void> _storage;  // owns what _bytes points into
    std::span<const std::uint8_t> _bytes;
    Format _format = Format::Wav;
    int _channels = 0;
    int _frequency = 0;
    std::int64_t _frames = 0;
    std::uint64_t _id = 0;
};

// Resources::Load<AudioClip>("Sounds/Pop") reads "<root>/Sounds/Pop.wav", else ".ogg".
template <>
struct ResourceLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& root,
                                           std::string_view path);
};

// One sound being played, as the mixer hands it to its backend.
struct AudioVoice {
    int id = 0;
    std::shared_ptr<const AudioClip> clip;
    std::string source;  // name of the object that plays it
    bool oneShot = false;
    bool loop = false;
    bool mute = false;
    float volume = 1.f;      // 0 ... 1: the source volume times the one-shot scale
    double startTime = 0.0;  // Time::unscaledTime when it started
    int channel = -1;        // the backend's own slot
};

// Where voices sound. Called on the main thread only.
class IAudioBackend {
  public:
    virtual ~IAudioBackend() = default;
    // False when the voice cannot sound (undecodable clip, no free channel); it is dropped.
    virtual bool Start(AudioVoice& voice) = 0;
    virtual void Stop(const AudioVoice& voice) = 0;
    virtual void SetMute(const AudioVoice& voice) = 0;
    virtual void SetVolume(const AudioVoice& voice) = 0;
    virtual bool IsPlaying(const AudioVoice& voice) = 0;
    // The voice reached its end by itself and is being retired.
    virtual void Finished(const AudioVoice& voice) = 0;
};

enum class AudioEventKind { Play, PlayOneShot, Stop, Finish, Mute, Unmute, Volume };
inline constexpr std::size_t AUDIO_EVENT_KINDS = 7;
static_assert(static_cast<std::size_t>(AudioEventKind::Volume) + 1 == AUDIO_EVENT_KINDS);

// "play", "one-shot", "stop", "finish", "mute", "unmute" or "volume".
std::string_view NameOf(AudioEventKind kind);

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;
    std::string source;
    bool oneShot = false;
    bool loop = false;
    bool mute = false;
    float volume = 1.f;
    double time = 0.0;  // Time::unscaledTime; a natural end carries the clip's end time
};

// The headless backend: plays nothing, keeps time by the frame clock and records every
// start, stop, natural end and change, so tests can assert what sounded. Only the latest
// RECORDER_KEPT_EVENTS are kept (a long monkey run makes hundreds of thousands); counters
// cover everything since the last Clear.
class AudioRecorder : public IAudioBackend {
  public:
    static constexpr std::size_t RECORDER_KEPT_EVENTS = 4096;

    // The recorder of the current world's mixer; null without audio or with a real device.
    static AudioRecorder* Current();

    // Oldest first.
    const std::deque<AudioEvent>& Events() const { return _events; }
    // Every event recorded, including those no longer kept.
    std::uint64_t RecordedCount() const { return _recorded; }
    std::uint64_t RecordedCount(AudioEventKind kind) const {
        return _recordedByKind[static_cast<std::size_t>(kind)];
    }
    std::uint64_t DroppedCount() const { return _recorded - _events.size(); }
    void Clear();
    // Called with every event as it is recorded (an automated run's audio log); none clears it.
    void SetListener(std::function<void(const AudioEvent&)> listener) {
        _listener = std::move(listener);
    }

    bool Start(AudioVoice& voice) override;
    void Stop(const AudioVoice& voice) override;
    void SetMute(const AudioVoice& voice) override;
    void SetVolume(const AudioVoice& voice) override;
    bool IsPlaying(const AudioVoice& voice) override;
    void Finished(const AudioVoice& voice) override;

  private:
    void Record(AudioEventKind kind, const AudioVoice& voice, double time);

    std::deque<AudioEvent> _events;
    std::function<void(const AudioEvent&)> _listener;
    std::uint64_t _recorded = 0;
    std::array<std::uint64_t, AUDIO_EVENT_KINDS> _recordedByKind{};
};

// The sound device's rate and buffer: a buffer of 512 frames is 11.6 ms at 44100 Hz, so a note
// started in a frame reaches the speaker within that frame's 16.7 ms (the xylophone's keys).
inline constexpr int AUDIO_DEVICE_FREQUENCY = 44100;
inline constexpr int AUDIO_DEVICE_BUFFER_FRAMES = 512;
inline constexpr double AUDIO_DEVICE_BUFFER_SECONDS =
    static_cast<double>(AUDIO_DEVICE_BUFFER_FRAMES) / AUDIO_DEVICE_FREQUENCY;

// SDL2_mixer on the system's sound device (44100 Hz stereo, AUDIO_CHANNELS channels), opened
// on a thread while the first frame is made. When no device opens (a diagnostic line says
// why) voices go to a recorder as in headless runs.
std::unique_ptr<IAudioBackend> CreateSdlAudioBackend();

// Plays clips on the mixer. Play restarts the source's clip; PlayOneShot layers a clip over
// whatever plays; Stop silences both. Mute and volume act on everything the source plays,
// and a muted source keeps playing (and reports isPlaying) without being heard.
class AudioSource : public Behaviour {
  public:
    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // Takes effect at the next Play.
    void set_clip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    bool mute() const { return _mute; }
    void set_mute(bool value);
    float volume() const { return _volume; }
    void set_volume(float value);
    bool loop() const { return _loop; }
    // Takes effect at the next Play.
    void set_loop(bool value) { _loop = value; }
    // Plays the clip whenever the source is enabled.
    bool playOnAwake() const { return _playOnAwake; }
    void set_playOnAwake(bool value) { _playOnAwake = value; }

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
    void Stop();
    // True while anything this source started still sounds (muted or not).
    bool isPlaying() const;
    // Seconds into the clip started by Play; 0 when it is not playing.
    float time() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::shared_ptr<const AudioClip> _clip;
    bool _mute = false;
    float _volume = 1.f;
    bool _loop = false;
    bool _playOnAwake = true;
    int _mainVoice = 0;
};

// Gives `world` its mixer: the recorder when headless, else the SDL device (or, after a
// diagnostic line, the recorder when no device opens). A second install is ignored.
void InstallAudio(World& world, bool headless);
// Gives `world` a mixer on the given backend (tests of a real backend).
void InstallAudio(World& world, std::unique_ptr<IAudioBackend> backend);

}  // namespace zv
