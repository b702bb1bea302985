// SDL2_mixer backend: one chunk per clip, one mixer channel per voice. The device opens on a
// thread of its own; after that everything runs on the main thread, and the audio thread is
// only ever asked about through Mix_Playing.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <cstring>
#include <future>
#include <span>
#include <thread>
#include <unordered_map>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/startup_trace.h"

namespace zv {
namespace {

constexpr int FREQUENCY = AUDIO_DEVICE_FREQUENCY;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int BUFFER_FRAMES = AUDIO_DEVICE_BUFFER_FRAMES;

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The sample bytes of a WAV file already in the device's own layout (16-bit PCM at its rate
// and channel count), which can play straight from the clip's bytes; empty for any other.
std::span<const std::uint8_t> DeviceReadySamples(std::span<const std::uint8_t> b) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS ||
        SDL_BYTEORDER != SDL_LIL_ENDIAN)
        return {};
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return {};
    bool layoutMatches = false;
    for (std::size_t pos = 12; pos + 8 <= b.size();) {
        std::uint32_t len = Le32(b.data() + pos + 4);
        std::size_t body = pos + 8;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && len >= 16 && body + 16 <= b.size()) {
            layoutMatches = Le16(b.data() + body) == 1 && Le16(b.data() + body + 2) == channels &&
                            static_cast<int>(Le32(b.data() + body + 4)) == frequency &&
                            Le16(b.data() + body + 14) == 16;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            if (!layoutMatches) return {};
            std::size_t frame = static_cast<std::size_t>(channels) * 2;
            std::size_t bytes = std::min<std::size_t>(len, b.size() - body);
            return {b.data() + body, bytes - bytes % frame};
        }
        if (len > b.size()) return {};
        pos = body + len + (len & 1u);
    }
    return {};
}

int MixVolume(const AudioVoice& v) {
    return v.mute ? 0 : static_cast<int>(std::lround(v.volume * MIX_MAX_VOLUME));
}

class SdlAudioBackend final : public IAudioBackend {
  public:
    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [id, cached] : _chunks)
            if (cached.chunk) Mix_FreeChunk(cached.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Start(AudioVoice& voice) override {
        Mix_Chunk* chunk = ChunkFor(voice.clip);
        if (!chunk) return false;
        int channel = FreeChannel();
        if (channel < 0) {
            Log("Audio: no free channel for " + voice.clip->name());
            return false;
        }
        // The channel is idle, so setting its volume first cannot race the audio thread.
        Mix_Volume(channel, MixVolume(voice));
        if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
            Log("Audio: cannot play " + voice.clip->name() + ": " + Mix_GetError());
            return false;
        }
        _owner[static_cast<std::size_t>(channel)] = voice.id;
        voice.channel = channel;
        return true;
    }

    void Stop(const AudioVoice& voice) override {
        if (!Owns(voice)) return;
        Mix_HaltChannel(voice.channel);
        _owner[static_cast<std::size_t>(voice.channel)] = 0;
    }

    void SetMute(const AudioVoice& voice) override {
        if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(voice));
    }
    void SetVolume(const AudioVoice& voice) override { SetMute(voice); }

    // A channel that finished and was handed to a newer voice no longer counts for the old one.
    bool IsPlaying(const AudioVoice& voice) override {
        return Owns(voice) && Mix_Playing(voice.channel) != 0;
    }

    void Finished(const AudioVoice& voice) override {
        if (Owns(voice)) _owner[static_cast<std::size_t>(voice.channel)] = 0;
    }

  private:
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;  // null: the clip could not be decoded (logged once)
        // Set when the chunk plays from the clip's own bytes, which must outlive it.
        std::shared_ptr<const AudioClip> samplesOwner;
    };

    bool Owns(const AudioVoice& v) const {
        return v.channel >= 0 && v.channel < AUDIO_CHANNELS &&
               _owner[static_cast<std::size_t>(v.channel)] == v.id;
    }

    int FreeChannel() const {
        for (int c = 0; c < AUDIO_CHANNELS; ++c)
            if (!Mix_Playing(c)) return c;
        return -1;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = _chunks.find(clip->id());
        if (it != _chunks.end()) return it->second.chunk;
        DropUnusedChunks();
        std::span<const std::uint8_t> bytes = clip->bytes();
        // A clip in the device's layout (the music, the effects) plays from its own bytes
        // instead of from a decoded copy of the same size.
        std::span<const std::uint8_t> ready = DeviceReadySamples(bytes);
        if (!ready.empty()) {
            // The mixer only reads the samples; the clip is kept alive beside the chunk.
            Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(ready.data()),
                                                 static_cast<Uint32>(ready.size()));
            if (chunk) {
                _chunks.emplace(clip->id(), Cached{clip, chunk, clip});
                return chunk;
            }
        }
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!chunk) Log("Audio: cannot decode " + clip->name() + ": " + Mix_GetError());
        _chunks.emplace(clip->id(), Cached{clip, chunk, nullptr});
        return chunk;
    }

    // A clip nobody holds any more has no voice either, so its chunk is silent and can go.
    void DropUnusedChunks() {
        std::erase_if(_chunks, [](auto& entry) {
            const auto& owner = entry.second.samplesOwner;
            bool unused = owner ? owner.use_count() == 1 : entry.second.clip.expired();
            if (!unused) return false;
            if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
            return true;
        });
    }

    std::array<int, AUDIO_CHANNELS> _owner{};
    std::unordered_map<std::uint64_t, Cached> _chunks;
};

// Opening a sound device (and finding there is none) takes about as long as setting up the
// window, so it runs beside the first picture instead of before it. The first call that needs
// the device waits for the opening; without a device the voices go to a recorder, as headless.
class DeferredAudioBackend final : public IAudioBackend {
  public:
    DeferredAudioBackend() : _opened(_result.get_future()) {
        _opener = std::thread([this] {
            Open();
            // SDL keeps its error text per thread and frees it only for threads it started.
            SDL_TLSCleanup();
        });
    }
    ~DeferredAudioBackend() override {
        Ready();
        _device.reset();
        _opener.join();
    }

    bool Start(AudioVoice& voice) override { return Ready().Start(voice); }
    void Stop(const AudioVoice& voice) override { Ready().Stop(voice); }
    void SetMute(const AudioVoice& voice) override { Ready().SetMute(voice); }
    void SetVolume(const AudioVoice& voice) override { Ready().SetVolume(voice); }
    bool IsPlaying(const AudioVoice& voice) override { return Ready().IsPlaying(voice); }
    void Finished(const AudioVoice& voice) override { Ready().Finished(voice); }

  private:
    void Open() {
        // The drivers SDL probes (ALSA above all) print their own complaints; they go to the log.
        int initialised = -1;
        int opened = -1;
        LogStandardErrorOf(
            [&] {
                initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
                if (initialised == 0)
                    opened = Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_FRAMES);
            },
            "Audio driver: ");
        if (initialised != 0) {
            Notice(std::string("Audio: no sound device: ") + SDL_GetError());
            _result.set_value(false);
            return;
        }
        if (opened != 0) {
            Notice(std::string("Audio: cannot open the sound device, playing without sound: ") +
                   Mix_GetError());
            // The answer goes out first: shutting the audio subsystem down waits for its
            // device-detection thread, and nobody needs to wait for that.
            _result.set_value(false);
            StartupMark("sound device failed");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_AllocateChannels(AUDIO_CHANNELS);
        _result.set_value(true);
        StartupMark("sound device open");
    }

    IAudioBackend& Ready() {
        if (!_device) {
            if (_opened.get())
                _device = std::make_unique<SdlAudioBackend>();
            else
                _device = std::make_unique<AudioRecorder>();
        }
        return *_device;
    }

    std::promise<bool> _result;
    std::future<bool> _opened;
    std::thread _opener;
    std::unique_ptr<IAudioBackend> _device;
};

}  // namespace

std::unique_ptr<IAudioBackend> CreateSdlAudioBackend() {
    return std::make_unique<DeferredAudioBackend>();
}

}  // namespace zv
