/*
 * Loads WAV and Ogg Vorbis bytes into clips and plays them for audio sources through a mixer that
 * belongs to one world. Parsing reads only the layout and length from the headers; the clip keeps
 * the file's encoded bytes. A source looks up the current world's mixer in a registry at every
 * call, and the mixer hands each voice to its backend and polls it once per frame to learn that it
 * ended. InstallAudio must run for a world before its sources can sound. The recorder is a backend
 * that plays nothing and logs events by the unscaled clock.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/services/files.h"

namespace zv {
namespace {

// Clips that end within this of their length count as ended (frame sums drift a little).
constexpr float END_TOLERANCE = 1e-4f;

// Little-endian on any host. The Read helpers do no bounds check, so callers first make sure that
// the bytes up to `at` plus the width exist.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
// Eight 0xFF bytes come out as -1, which ParseOgg relies on to skip pages without a position.
std::int64_t ReadI64(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint64_t lo = ReadU32(b, at), hi = ReadU32(b, at + 4);
    return static_cast<std::int64_t>(lo | hi << 32);
}
// Checks the range before comparing, so it may be asked about offsets near or past the end; it
// then answers false.
bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// Filled in step by step while parsing, so after a failed parse it can hold half a layout and must
// be dropped.
struct ClipInfo {
    AudioClip::Format format = AudioClip::Format::Wav;
    int channels = 0;
    int frequency = 0;
    std::int64_t frames = 0;
};

// Also guards later arithmetic: a channel count of 0 never reaches the modulo in FromSamples, and
// a header rate too large for int turns negative and fails here.
bool PlausibleLayout(int channels, int frequency) {
    return channels >= 1 && channels <= 8 && frequency >= 1000 && frequency <= 384000;
}

// RIFF chunks: "fmt " gives the layout, "data" the sample bytes (cut to what the file holds).
bool ParseWav(std::span<const std::uint8_t> b, ClipInfo& info, std::string& error) {
    std::uint16_t encoding = 0, blockAlign = 0;
    std::uint64_t dataBytes = 0;
    bool haveFmt = false, haveData = false;
    // Starts behind "RIFF", the size and "WAVE" (12 bytes). The position is 64 bits wide, so
    // adding a chunk length near 4 GiB cannot wrap around and loop forever.
    for (std::uint64_t pos = 12; pos + 8 <= b.size();) {
        std::uint32_t len = ReadU32(b, pos + 4);
        std::uint64_t body = pos + 8;
        if (HasTag(b, pos, "fmt ") && len >= 16 && body + 16 <= b.size()) {
            encoding = ReadU16(b, body);
            info.channels = ReadU16(b, body + 2);
            info.frequency = static_cast<int>(ReadU32(b, body + 4));
            blockAlign = ReadU16(b, body + 12);
            // Extensible files name the real encoding in their sub-format.
            if (encoding == 0xFFFE && len >= 40 && body + 26 <= b.size())
                encoding = ReadU16(b, body + 24);
            haveFmt = true;
        } else if (HasTag(b, pos, "data")) {
            // A length larger than the rest of the file is cut, so a truncated recording still
            // loads with the frames it has. The loop condition keeps `body` within the file, so
            // the subtraction cannot go below zero.
            dataBytes = std::min<std::uint64_t>(len, b.size() - body);
            haveData = true;
        }
        // RIFF pads chunks to an even size without counting the pad byte: a chunk of length 5
        // takes 6 bytes. Without this, every chunk after an odd one would be misread.
        pos = body + len + (len & 1u);
    }
    if (!haveFmt || !haveData) {
        error = "the WAV file has no format or no data";
        return false;
    }
    // 1 is integer PCM, 3 is IEEE float.
    if (encoding != 1 && encoding != 3) {
        error = "unsupported WAV encoding " + std::to_string(encoding);
        return false;
    }
    if (!PlausibleLayout(info.channels, info.frequency) || blockAlign == 0) {
        error = "implausible WAV layout";
        return false;
    }
    info.format = AudioClip::Format::Wav;
    // blockAlign is the size of one frame over all channels: 1000 data bytes of 16-bit stereo (4
    // bytes a frame) give 250 frames. A partial frame at the end is dropped.
    info.frames = static_cast<std::int64_t>(dataBytes / blockAlign);
    return true;
}

// The first page carries the Vorbis identification header; the last page's granule
// position is the stream's length in sample frames.
bool ParseOgg(std::span<const std::uint8_t> b, ClipInfo& info, std::string& error) {
    if (b.size() < 28 || b[4] != 0) {
        error = "truncated Ogg file";
        return false;
    }
    // A page header is 27 bytes followed by a segment table whose length is in byte 26; with one
    // segment the packet starts at 28.
    std::size_t packet = 27 + static_cast<std::size_t>(b[26]);
    if (packet + 16 > b.size() || b[packet] != 1 || !HasTag(b, packet + 1, "vorbis")) {
        error = "the Ogg stream is not Vorbis";
        return false;
    }
    std::uint32_t serial = ReadU32(b, 14);
    info.channels = b[packet + 11];
    info.frequency = static_cast<int>(ReadU32(b, packet + 12));
    if (!PlausibleLayout(info.channels, info.frequency)) {
        error = "implausible Vorbis layout";
        return false;
    }
    info.frames = -1;
    // Searches backwards from the last offset where a whole page header fits, so the first hit is
    // the last page. Pages of other streams are passed over by serial number, and a position of -1
    // (no packet ends on that page) keeps the search going.
    for (std::size_t at = b.size() - 27; at > 0 && info.frames < 0; --at) {
        if (!HasTag(b, at, "OggS") || ReadU32(b, at + 14) != serial) continue;
        info.frames = ReadI64(b, at + 6);
    }
    if (info.frames < 0) {
        error = "the Ogg stream has no end position";
        return false;
    }
    info.format = AudioClip::Format::Ogg;
    return true;
}

bool ParseClip(std::span<const std::uint8_t> b, ClipInfo& info, std::string& error) {
    if (HasTag(b, 0, "RIFF") && HasTag(b, 8, "WAVE")) return ParseWav(b, info, error);
    if (HasTag(b, 0, "OggS")) return ParseOgg(b, info, error);
    error = "not a WAV or Ogg Vorbis file";
    return false;
}

// Starts at 1 and is atomic, so ids stay distinct even when clips are made on several threads.
std::uint64_t NextClipId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Builds the canonical 44-byte header plus samples, low byte first. Four stereo samples (two
// frames) make 8 data bytes, a RIFF size of 44 (everything after that field) and 52 bytes in all.
// The caller bounds the sample count, since the sizes are 32-bit.
std::vector<std::uint8_t> EncodePcm16Wav(std::span<const std::int16_t> samples, int channels,
                                         int frequency) {
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(channels));
    PutU32(out, static_cast<std::uint32_t>(frequency));
    PutU32(out, static_cast<std::uint32_t>(frequency * channels * 2));
    PutU16(out, static_cast<std::uint16_t>(channels * 2));
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::int16_t s : samples) PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

// ---- the mixer: voices of every source, on one backend per world ----

class Mixer {
  public:
    Mixer(World& world, std::unique_ptr<IAudioBackend> backend)
        : _world(&world), _backend(std::move(backend)) {}
    ~Mixer();

    IAudioBackend& backend() { return *_backend; }

    // Returns the voice's id, or 0 when the backend refuses it. Ids are counted up from 1, so 0 is
    // free to mean "no voice". The voice is filled in completely before the backend sees it, and
    // is stored only once it has started.
    int Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot,
              float scale) {
        MakeRoom();
        Entry e{AudioVoice{}, Ref<AudioSource>(&source), scale};
        e.voice.id = ++_nextId;
        e.voice.clip = std::move(clip);
        e.voice.source = source.gameObject()->name();
        e.voice.oneShot = oneShot;
        e.voice.loop = !oneShot && source.loop();
        e.voice.mute = source.mute();
        // The product is clamped, not the scale: volume 0.8 with scale 2 plays at 1.
        e.voice.volume = Mathf::Clamp01(source.volume() * scale);
        e.voice.startTime = Time::unscaledTime;
        if (!_backend->Start(e.voice)) return 0;
        _voices.push_back(std::move(e));
        return _voices.back().voice.id;
    }

    // The id test must come first: Retire has side effects and may run only for the voice being
    // removed. An id that has already left the list is simply not found.
    void StopVoice(int id) {
        std::erase_if(_voices, [&](Entry& e) { return e.voice.id == id && Retire(e); });
    }

    void StopSource(const AudioSource& source) {
        std::erase_if(_voices, [&](Entry& e) { return e.source.get() == &source && Retire(e); });
    }

    bool SourcePlaying(const AudioSource& source) {
        return std::any_of(_voices.begin(), _voices.end(), [&](Entry& e) {
            return e.source.get() == &source && _backend->IsPlaying(e.voice);
        });
    }

    // Null for an unknown or ended voice. The pointer goes into the voice list, so use it before
    // anything starts or retires a voice.
    const AudioVoice* PlayingVoice(int id) {
        for (Entry& e : _voices)
            if (e.voice.id == id) return _backend->IsPlaying(e.voice) ? &e.voice : nullptr;
        return nullptr;
    }

    void ApplyMute(const AudioSource& source) {
        for (Entry& e : _voices) {
            if (e.source.get() != &source) continue;
            e.voice.mute = source.mute();
            _backend->SetMute(e.voice);
        }
    }

    // Recomputed from the stored scale, so one-shots keep their own loudness: at scale 2, lowering
    // the source to 0.25 gives 0.5.
    void ApplyVolume(const AudioSource& source) {
        for (Entry& e : _voices) {
            if (e.source.get() != &source) continue;
            e.voice.volume = Mathf::Clamp01(source.volume() * e.scale);
            _backend->SetVolume(e.voice);
        }
    }

    // Retires voices that ended and cuts those whose source is gone.
    // Voices that end by themselves are polled so their ends are reported on time; looping
    // ones end only when stopped, which happens in a frame anyway.
    bool Busy() const {
        // A looping voice whose source is gone counts too, because only the next Poll will cut it.
        return std::any_of(_voices.begin(), _voices.end(),
                           [](const Entry& e) { return !e.source || !e.voice.loop; });
    }

    // A voice can be ended but still listed until this runs, which is why the queries above ask
    // the backend as well.
    void Poll() {
        std::erase_if(_voices, [&](Entry& e) {
            return (!e.source || !_backend->IsPlaying(e.voice)) && Retire(e);
        });
    }

  private:
    struct Entry {
        AudioVoice voice;
        // Tests false once the source is destroyed, which is how Poll finds orphaned voices.
        Ref<AudioSource> source;
        float scale = 1.f;
    };

    // Cuts a voice that still sounds, or reports the end of one that already ended, so
    // every voice leaves exactly one stop or finish behind. Always true, for erase_if.
    bool Retire(Entry& e) {
        if (_backend->IsPlaying(e.voice))
            _backend->Stop(e.voice);
        else
            _backend->Finished(e.voice);
        return true;
    }

    // Every channel busy: the oldest voice gives way.
    void MakeRoom() {
        // Ended voices are cleared first, so a sounding one is cut only when all channels are
        // really in use.
        if (_voices.size() < static_cast<std::size_t>(AUDIO_CHANNELS)) return;
        Poll();
        if (_voices.size() < static_cast<std::size_t>(AUDIO_CHANNELS)) return;
        Retire(_voices.front());
        _voices.erase(_voices.begin());
    }

    // Serves only as the key for removing the registry entry; the mixer never calls into the world
    // through it.
    World* _world;
    std::unique_ptr<IAudioBackend> _backend;
    std::vector<Entry> _voices;  // oldest first
    int _nextId = 0;
};

// The weak pointer keeps the registry from prolonging the mixer's life beyond that of the world's
// hooks.
struct InstalledMixer {
    World* world;
    std::weak_ptr<Mixer> mixer;
};
std::vector<InstalledMixer>& Registry() {
    static std::vector<InstalledMixer> r;
    return r;
}

// Removes the entry so that a later world at the same address is not taken for one that already
// has audio. Defined here because it needs Registry.
Mixer::~Mixer() {
    std::erase_if(Registry(), [&](const InstalledMixer& i) { return i.world == _world; });
}

// Null without a world or without audio installed in it. The shared pointer returned keeps the
// mixer alive for the length of the caller's operation.
std::shared_ptr<Mixer> CurrentMixer() {
    if (!World::Exists()) return nullptr;
    World* w = &World::Current();
    for (const InstalledMixer& i : Registry())
        if (i.world == w) return i.mixer.lock();
    return nullptr;
}

// For requests to play, where silence would puzzle the caller. Stopping, settings and queries use
// CurrentMixer and stay quiet.
std::shared_ptr<Mixer> MixerFor(const char* operation) {
    auto mixer = CurrentMixer();
    if (!mixer) Log(std::string("AudioSource.") + operation + ": no audio mixer is installed");
    return mixer;
}

}  // namespace

// ---- AudioClip ----

std::shared_ptr<AudioClip> AudioClip::FromStorage(std::string name,
                                                  std::shared_ptr<const void> storage,
                                                  std::span<const std::uint8_t> bytes,
                                                  std::string& error) {
    // `bytes` must point into `storage`: the clip keeps both, and the storage is what keeps the
    // view valid. On failure nothing is kept and `error` says why.
    ClipInfo info;
    if (!ParseClip(bytes, info, error)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->_name = std::move(name);
    clip->_storage = std::move(storage);
    clip->_bytes = bytes;
    clip->_format = info.format;
    clip->_channels = info.channels;
    clip->_frequency = info.frequency;
    clip->_frames = info.frames;
    clip->_id = NextClipId();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::vector<std::uint8_t> bytes,
                                                 std::string& error) {
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    // Taken before `owned` is moved. Moving the shared pointer leaves the vector where it is, so
    // the view stays valid.
    std::span<const std::uint8_t> view(*owned);
    return FromStorage(std::move(name), std::move(owned), view, error);
}

std::shared_ptr<AudioClip> AudioClip::TryLoadFile(std::string name,
                                                  const std::filesystem::path& file,
                                                  std::string& error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // Big files are mapped instead of copied into memory. If the size cannot be read, the plain
    // read below runs and reports the error.
    if (!ec && size >= MAPPED_AUDIO_FILE_BYTES) {
        auto mapped = MappedFile::TryOpen(file, MAX_AUDIO_FILE_BYTES, error);
        if (!mapped) return nullptr;
        std::span<const std::uint8_t> view = mapped->bytes();
        return FromStorage(std::move(name), std::move(mapped), view, error);
    }
    auto bytes = TryReadFile(file, MAX_AUDIO_FILE_BYTES, error);
    return bytes ? FromMemory(std::move(name), std::move(*bytes), error) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    std::string error;
    auto clip = TryLoadFile(file.stem().string(), file, error);
    if (!clip) Log("AudioClip: cannot load " + file.string() + ": " + error);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::span<const std::int16_t> samples,
                                                  int channels, int frequency) {
    std::string error;
    std::shared_ptr<AudioClip> clip;
    // The order matters: the layout check rules out zero channels before the modulo. The samples
    // must fill whole frames, so 5 samples in stereo are refused. Going through a WAV image lets
    // the clip take the same path as a loaded file.
    if (PlausibleLayout(channels, frequency) &&
        samples.size() % static_cast<std::size_t>(channels) == 0 &&
        samples.size() * 2 <= MAX_AUDIO_FILE_BYTES)
        clip = FromMemory(name, EncodePcm16Wav(samples, channels, frequency), error);
    if (!clip)
        Log("AudioClip: cannot make " + name + " from " + std::to_string(samples.size()) +
            " samples");
    return clip;
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::Load(const std::filesystem::path& root,
                                                           std::string_view path) {
    std::string name = std::filesystem::path(path).filename().string();
    for (const char* ext : {".wav", ".ogg"}) {
        // The extension is appended, not replaced, so "click.v2" looks for "click.v2.wav".
        std::filesystem::path file = root / (std::string(path) + ext);
        if (!FileExists(file)) continue;
        std::string error;
        auto clip = AudioClip::TryLoadFile(name, file, error);
        if (!clip) LogLoadFailure(path, error);
        // The first file that exists decides: a broken .wav is reported and the .ogg beside it is
        // not tried.
        return clip;
    }
    LogLoadFailure(path, "no .wav or .ogg file");
    return nullptr;
}

// ---- AudioRecorder ----

std::string_view NameOf(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "play";
        case AudioEventKind::PlayOneShot:
            return "one-shot";
        case AudioEventKind::Stop:
            return "stop";
        case AudioEventKind::Finish:
            return "finish";
        case AudioEventKind::Mute:
            return "mute";
        case AudioEventKind::Unmute:
            return "unmute";
        case AudioEventKind::Volume:
            return "volume";
    }
    return {};
}

// Null when the current world has no mixer or plays through another backend. The mixer owns the
// recorder, so don't hold the pointer beyond the world.
AudioRecorder* AudioRecorder::Current() {
    auto mixer = CurrentMixer();
    return mixer ? dynamic_cast<AudioRecorder*>(&mixer->backend()) : nullptr;
}

// Resets the events and counters; the listener stays attached.
void AudioRecorder::Clear() {
    _events.clear();
    _recorded = 0;
    _recordedByKind.fill(0);
}

void AudioRecorder::Record(AudioEventKind kind, const AudioVoice& voice, double time) {
    ++_recorded;
    ++_recordedByKind[static_cast<std::size_t>(kind)];
    // Only the newest events are kept, while the counters above go on counting the dropped ones.
    // The listener runs last, when the event is already stored and counted.
    if (_events.size() == RECORDER_KEPT_EVENTS) _events.pop_front();
    _events.push_back(AudioEvent{kind, voice.clip ? voice.clip->name() : std::string(),
                                 voice.source, voice.oneShot, voice.loop, voice.mute, voice.volume,
                                 time});
    if (_listener) _listener(_events.back());
}

bool AudioRecorder::Start(AudioVoice& voice) {
    Record(voice.oneShot ? AudioEventKind::PlayOneShot : AudioEventKind::Play, voice,
           Time::unscaledTime);
    return true;
}
void AudioRecorder::Stop(const AudioVoice& voice) {
    Record(AudioEventKind::Stop, voice, Time::unscaledTime);
}
void AudioRecorder::SetMute(const AudioVoice& voice) {
    Record(voice.mute ? AudioEventKind::Mute : AudioEventKind::Unmute, voice, Time::unscaledTime);
}
void AudioRecorder::SetVolume(const AudioVoice& voice) {
    Record(AudioEventKind::Volume, voice, Time::unscaledTime);
}
// Judged by time alone. A loop plays until it is stopped, except that a clip of zero length counts
// as ended at once, looping or not. With the tolerance, a 1 s clip is over at 0.99995 s.
bool AudioRecorder::IsPlaying(const AudioVoice& voice) {
    if (voice.loop && voice.clip->length() > 0.f) return true;
    return Time::unscaledTime - voice.startTime < voice.clip->length() - END_TOLERANCE;
}
void AudioRecorder::Finished(const AudioVoice& voice) {
    // Stamped with the moment the clip ran out, not the poll that noticed: a 0.5 s clip started at
    // 10.0 and polled at 10.52 finishes at 10.5.
    Record(AudioEventKind::Finish, voice, voice.startTime + voice.clip->length());
}

// ---- AudioSource ----

void AudioSource::set_mute(bool value) {
    // An unchanged value returns early, so the backend gets no repeated mute calls.
    if (_mute == value) return;
    _mute = value;
    if (auto mixer = CurrentMixer()) mixer->ApplyMute(*this);
}

void AudioSource::set_volume(float value) {
    // Clamped before the comparison, so setting 1.5 on a source already at 1 changes nothing.
    value = Mathf::Clamp01(value);
    if (_volume == value) return;
    _volume = value;
    if (auto mixer = CurrentMixer()) mixer->ApplyVolume(*this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log("Can not play a disabled audio source");
        return;
    }
    auto mixer = MixerFor("Play");
    if (!mixer) return;
    // Only the previous main voice is cut; one-shots of this source ring on. With no clip set,
    // Play just ends the old voice.
    if (_mainVoice) mixer->StopVoice(_mainVoice);
    _mainVoice = _clip ? mixer->Start(*this, _clip, false, 1.f) : 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log("Can not play a disabled audio source");
        return;
    }
    // The id is not kept, so one-shots overlap freely, do not affect time() and end by themselves
    // or through Stop. A negative scale becomes silence.
    if (auto mixer = MixerFor("PlayOneShot"))
        mixer->Start(*this, std::move(clip), true, std::max(volumeScale, 0.f));
}

// Silences the one-shots as well as the main voice.
void AudioSource::Stop() {
    _mainVoice = 0;
    if (auto mixer = CurrentMixer()) mixer->StopSource(*this);
}

// True for one-shots too, unlike time(), which follows only the main voice.
bool AudioSource::isPlaying() const {
    auto mixer = CurrentMixer();
    return mixer && mixer->SourcePlaying(*this);
}

float AudioSource::time() const {
    auto mixer = CurrentMixer();
    const AudioVoice* voice = mixer && _mainVoice ? mixer->PlayingVoice(_mainVoice) : nullptr;
    if (!voice) return 0.f;
    float length = voice->clip->length();
    float elapsed = static_cast<float>(Time::unscaledTime - voice->startTime);
    // A loop reports its place within the current pass: 5.5 s into a 2 s clip gives 1.5.
    if (voice->loop && length > 0.f) return std::fmod(elapsed, length);
    return std::min(elapsed, length);
}

void AudioSource::OnEnable() {
    // Happens each time the component is enabled, not just the first, and starts the clip from the
    // beginning because OnDisable stopped it.
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// ---- installation ----

namespace {
bool Installed(const World& world) {
    return std::any_of(Registry().begin(), Registry().end(),
                       [&](const InstalledMixer& i) { return i.world == &world; });
}
}  // namespace

void InstallAudio(World& world, std::unique_ptr<IAudioBackend> backend) {
    // The first installation wins; a backend passed to a later call is discarded.
    if (Installed(world)) return;
    auto mixer = std::make_shared<Mixer>(world, std::move(backend));
    Registry().push_back({&world, mixer});
    // The hook owns the mixer, so it lives exactly as long as the world's hooks.
    world.AddPhaseHook(FramePhase::Input, [mixer] { mixer->Poll(); });
    // Zero while some voice needs polling, infinity when none does, so an idle or merely looping
    // mixer asks for no wake-up.
    world.AddWakeQuery(
        [mixer] { return mixer->Busy() ? 0.f : std::numeric_limits<float>::infinity(); });
}

void InstallAudio(World& world, bool headless) {
    // Checked here as well, so that a repeated call does not create an SDL backend just to throw
    // it away.
    if (Installed(world)) return;
    std::unique_ptr<IAudioBackend> backend;
    if (!headless) backend = CreateSdlAudioBackend();
    // Takes over when headless or when no SDL backend could be made, so sources behave the same,
    // only without sound.
    if (!backend) backend = std::make_unique<AudioRecorder>();
    InstallAudio(world, std::move(backend));
}

}  // namespace zv
