/*
 * Checks sound playback at three levels: what a source does, what a clip file must contain, and
 * what the real SDL mixer makes of both. The AudioTest cases install the headless recorder in a
 * test world, drive sources by hand, step simulated time and compare the recorded events. The
 * AudioClipTest cases need no world and feed hand-built or damaged bytes to the clip reader. The
 * SdlAudioTest cases swap in an SDL backend on its dummy driver, so they wait in real time and
 * skip themselves when no driver can be opened.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/services/files.h"
#include "platform/test_support.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

using Kind = AudioEventKind;

// Several tests depend on the contents of this file: mono, 22050 Hz, about 0.25 s long, with its
// first packet starting at byte 28. Replacing it means updating those numbers too.
const std::filesystem::path OGG_FIXTURE =
    std::filesystem::path(ZV_TEST_SOURCE_DIR) / "platform/data/audio/tone.ogg";

// Makes a quiet sine clip of an exact length, so tests can reason about when it ends. Length
// counts frames, not values: 0.5 s at 22050 Hz is 11025 frames, and stereo doubles the number of
// values but not the duration.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds, int channels = 1,
                                int frequency = 22050) {
    // Rounding rather than truncating keeps a float product that lands just under a whole number
    // from losing a frame.
    auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(frequency)));
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.12));
    return AudioClip::FromSamples(name, samples, channels, frequency);
}

// A plain literal converts to a string_view that stops at its first zero byte, so headers with
// embedded zeros must be passed with an explicit length.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Each test gets a fresh world with the recorder as its audio backend, so no sound device is
// needed and time moves only when the test steps it.
class AudioTest : public test::WorldTest {
  protected:
    AudioTest() {
        InstallAudio(world, true);
        // Read after the install, because the install is what puts a recorder in place; with an
        // SDL backend Current() returns null.
        recorder = AudioRecorder::Current();
    }

    // Turns playOnAwake off before the clip goes in, so that the events a test sees come from its
    // own calls. Leaving the clip out gives a source that can still host one-shots.
    AudioSource* Source(const std::string& name, std::shared_ptr<const AudioClip> clip = nullptr) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->set_playOnAwake(false);
        source->set_clip(std::move(clip));
        return source;
    }

    // Reduces the log to its kinds, so one comparison checks order, count and the absence of extra
    // events.
    std::vector<Kind> Kinds() const {
        std::vector<Kind> out;
        for (const AudioEvent& e : recorder->Events()) out.push_back(e.kind);
        return out;
    }

    // Borrowed from the installed backend and not owned here; it would dangle if a test installed
    // another one.
    AudioRecorder* recorder = nullptr;
};

// Other tests of this fixture dereference the recorder without a check, so this one gives the
// plain failure when the install goes wrong.
TEST_F(AudioTest, HeadlessInstallUsesTheRecorder) {
    ASSERT_NE(recorder, nullptr);
}

TEST_F(AudioTest, RecordsPlayOneShotMuteAndStopInOrderWithNames) {
    AudioSource* speaker = Source("Speaker", Tone("Music", 2.f));
    speaker->Play();
    speaker->PlayOneShot(Tone("Pop", 1.f), 0.5f);
    speaker->set_mute(true);
    EXPECT_TRUE(speaker->isPlaying()) << "a muted source keeps playing";
    speaker->Stop();
    EXPECT_FALSE(speaker->isPlaying());

    // Events are per voice, not per call. Two voices are sounding, the clip and the one-shot, so a
    // single mute gives two Mute events and a single Stop gives two Stop events, the clip's before
    // the one-shot's.
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::PlayOneShot, Kind::Mute, Kind::Mute,
                                          Kind::Stop, Kind::Stop}));
    const auto& ev = recorder->Events();
    EXPECT_EQ(ev[0].clip, "Music");
    EXPECT_EQ(ev[0].source, "Speaker");
    EXPECT_FALSE(ev[0].oneShot);
    EXPECT_EQ(ev[1].clip, "Pop");
    EXPECT_TRUE(ev[1].oneShot);
    EXPECT_FLOAT_EQ(ev[1].volume, 0.5f);
    EXPECT_TRUE(ev[2].mute);
    EXPECT_EQ(ev[4].clip, "Music");
    EXPECT_EQ(ev[5].clip, "Pop");
}

TEST_F(AudioTest, AListenerHearsEveryEventAsItIsRecorded) {
    std::vector<std::string> heard;
    recorder->SetListener([&](const AudioEvent& e) {
        heard.push_back(std::string(NameOf(e.kind)) + " " + e.clip + " " + e.source);
    });
    AudioSource* key = Source("NoteDo", Tone("C5", 0.5f));
    key->Play();
    key->Play();
    // At 60 steps a second, 40 steps are about 0.67 s, enough for the 0.5 s note to finish by
    // itself.
    Step(40);
    EXPECT_EQ(heard, (std::vector<std::string>{"play C5 NoteDo", "stop C5 NoteDo", "play C5 NoteDo",
                                               "finish C5 NoteDo"}));
    // The listener holds a reference to the local vector, so it has to be detached before that
    // vector goes away. The Play that follows shows that nothing more is delivered.
    recorder->SetListener(nullptr);
    key->Play();
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(AudioTest, TheDeviceBufferIsShorterThanAFrame) {
    EXPECT_LE(AUDIO_DEVICE_BUFFER_SECONDS, 0.020);
}

TEST_F(AudioTest, PlayRestartsTheClipButLeavesOneShotsRinging) {
    AudioSource* speaker = Source("Speaker", Tone("Effect", 1.f));
    speaker->PlayOneShot(Tone("Chime", 1.f));
    speaker->Play();
    // Moves about 0.1 s into the clip, so the zero time checked below can only come from a
    // restart.
    Step(6);
    speaker->Play();
    // The only Stop belongs to the clip being replaced. A second one would mean that Play had cut
    // off the chime as well.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::PlayOneShot, Kind::Play, Kind::Stop, Kind::Play}));
    EXPECT_EQ(recorder->Events()[2].clip, "Effect");
    EXPECT_NEAR(speaker->time(), 0.f, 1e-6f);
}

TEST_F(AudioTest, MuteAndVolumeChangesAreRecordedAndKeepTheClipGoing) {
    AudioSource* speaker = Source("Music", Tone("Song", 0.5f));
    speaker->Play();
    speaker->set_mute(true);
    speaker->set_mute(true);  // no change, nothing recorded
    speaker->set_volume(0.25f);
    speaker->set_mute(false);
    // Five calls give four events, as the repeated mute adds none. The volume change is recorded
    // although the source is muted at that moment.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Mute, Kind::Volume, Kind::Unmute}));
    EXPECT_FLOAT_EQ(recorder->Events()[2].volume, 0.25f);
    EXPECT_TRUE(speaker->isPlaying());
}

TEST_F(AudioTest, MutedSourceStartsSilentAndStillEndsOnTime) {
    AudioSource* speaker = Source("Music", Tone("Song", 0.5f));
    speaker->set_mute(true);
    speaker->Play();
    // Muting an idle source records nothing, since no voice is there to change; the state shows up
    // as a flag on the later Play event instead.
    ASSERT_EQ(recorder->Events().size(), 1u);
    EXPECT_TRUE(recorder->Events()[0].mute);
    StepSeconds(0.4f);
    EXPECT_TRUE(speaker->isPlaying());
    // Brings the total to 0.6 s, past the 0.5 s length: a muted voice must use up its time like an
    // audible one.
    StepSeconds(0.2f);
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_EQ(Kinds().back(), Kind::Finish);
}

TEST_F(AudioTest, ClipEndsByItselfAtItsLength) {
    AudioSource* speaker = Source("Speaker", Tone("Blip", 0.5f));
    // Moves the clock on first, so the expected end is measured from a start time other than the
    // world's first moment.
    Step();
    float started = Time::unscaledTime;
    speaker->Play();
    StepSeconds(0.25f);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_NEAR(speaker->time(), 0.25f, 1e-3f);
    StepSeconds(0.3f);
    EXPECT_FALSE(speaker->isPlaying());
    // Once a clip has ended, its position reads zero again, not the clip's length.
    EXPECT_FLOAT_EQ(speaker->time(), 0.f);
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Finish}));
    // The event carries the moment the clip ran out, not the time at which the stepping stopped,
    // 0.55 s after the start. The tolerance is far below one step of 1/60 s, so an end noticed a
    // step late would fail.
    EXPECT_NEAR(recorder->Events()[1].time, started + 0.5f, 1e-4f);
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndItsTimeWraps) {
    AudioSource* speaker = Source("Music", Tone("Theme", 0.5f));
    speaker->set_loop(true);
    speaker->Play();
    // Two full rounds of 0.5 s leave 0.25 s, the position expected below. Wrapping round records
    // no event, so the log still holds just the Play.
    StepSeconds(1.25f);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_NEAR(speaker->time(), 0.25f, 1e-3f);
    EXPECT_TRUE(recorder->Events()[0].loop);
    EXPECT_EQ(recorder->Events().size(), 1u);
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSound) {
    AudioSource* speaker = Source("Speaker", Tone("Blip", 0.5f));
    // A paused game has a zero time scale; the clip must still run out, because voices follow
    // unscaled time.
    Time::timeScale = 0.f;
    speaker->Play();
    StepSeconds(0.6f);
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysWhenEnabled) {
    GameObject* go = nullptr;
    {
        // While the guard lives, the new object does not wake, which leaves time to set the clip
        // and the flag. The Play event comes when the scope closes.
        World::BuildGuard guard(world);
        go = GameObject::Create("Music");
        auto* source = go->AddComponent<AudioSource>();
        source->set_clip(Tone("Theme", 5.f));
        source->set_playOnAwake(true);
        EXPECT_TRUE(recorder->Events().empty()) << "nothing plays before the object wakes";
    }
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play}));
    go->SetActive(false);
    go->SetActive(true);
    // The flag acts on enabling, not just on the first wake: switching the object off stops the
    // voice, and switching it on starts the clip again.
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop, Kind::Play}));
}

TEST_F(AudioTest, PlayOnAwakeOffStaysQuiet) {
    {
        // The guard delays waking until the clip is in place, so silence here is due to the flag
        // and not to a missing clip.
        World::BuildGuard guard(world);
        Source("Effects", Tone("Pop", 1.f));
    }
    Step();
    EXPECT_TRUE(recorder->Events().empty());
}

TEST_F(AudioTest, EightNotesRingTogether) {
    std::vector<AudioSource*> keys;
    for (int i = 0; i < 8; ++i)
        keys.push_back(Source("Key" + std::to_string(i), Tone("Note" + std::to_string(i), 1.f)));
    for (AudioSource* k : keys) k->Play();
    // Has no clip of its own: one source can carry many one-shots at once, each with its own
    // voice.
    AudioSource* effects = Source("Effects");
    for (int i = 0; i < 8; ++i) effects->PlayOneShot(Tone("Sparkle" + std::to_string(i), 1.f));
    Step(10);
    for (AudioSource* k : keys) EXPECT_TRUE(k->isPlaying());
    // Exactly 16 events after about 0.17 s means that no voice was stopped to make room and none
    // ended early. This needs at least 16 mixer channels.
    ASSERT_EQ(recorder->Events().size(), 16u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(recorder->Events()[i].clip, "Note" + std::to_string(i));
        EXPECT_EQ(recorder->Events()[i].source, "Key" + std::to_string(i));
        EXPECT_EQ(recorder->Events()[8 + i].kind, Kind::PlayOneShot);
    }
}

TEST_F(AudioTest, WhenEveryChannelIsBusyTheOldestVoiceGivesWay) {
    AudioSource* effects = Source("Effects");
    // Fills every channel without stepping time, so none of the clips can end and free one.
    for (int i = 0; i < AUDIO_CHANNELS; ++i)
        effects->PlayOneShot(Tone("Shot" + std::to_string(i), 2.f));
    recorder->Clear();
    effects->PlayOneShot(Tone("Extra", 2.f));
    // The old voice is stopped before the new one is recorded, and it is the one started first.
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Stop, Kind::PlayOneShot}));
    EXPECT_EQ(recorder->Events()[0].clip, "Shot0");
}

// A 200,000-event monkey run used to keep every event (hundreds of megabytes).
TEST_F(AudioTest, TheRecorderKeepsTheLatestEventsAndCountsThemAll) {
    const std::size_t kept = AudioRecorder::RECORDER_KEPT_EVENTS;
    // Runs past the limit several times over and ends off a multiple of it, so trimming is tested
    // away from a tidy boundary.
    const std::size_t plays = kept * 3 + 5;
    AudioSource* effects = Source("Effects");
    auto pop = Tone("Pop", 0.01f);
    // The volume works as a serial number that repeats every 100 plays, which lets the check below
    // recognise the last one. If the limit were 1000, there would be 3005 plays and the last,
    // number 3004, would have volume 0.04.
    for (std::size_t i = 0; i < plays; ++i) effects->PlayOneShot(pop, (i % 100) / 100.f);
    effects->set_mute(true);

    const auto& events = recorder->Events();
    ASSERT_EQ(events.size(), kept);
    EXPECT_EQ(events.back().kind, Kind::Mute);
    // Searches from the end because the mute adds one event per sounding voice after the last
    // play.
    auto lastPlay = std::find_if(events.rbegin(), events.rend(),
                                 [](const AudioEvent& e) { return e.kind == Kind::PlayOneShot; });
    ASSERT_NE(lastPlay, events.rend());
    EXPECT_FLOAT_EQ(lastPlay->volume, ((plays - 1) % 100) / 100.f) << "the newest are kept";
    // Only a lower bound: the plays and at least one Mute are certain, while voices that give way
    // for lack of channels add Stop events of their own.
    EXPECT_GE(recorder->RecordedCount(), plays + 1);
    EXPECT_EQ(recorder->RecordedCount(Kind::PlayOneShot), plays);
    EXPECT_EQ(recorder->DroppedCount(), recorder->RecordedCount() - kept);

    // Clearing resets the running totals as well as the kept events.
    recorder->Clear();
    EXPECT_TRUE(recorder->Events().empty());
    EXPECT_EQ(recorder->RecordedCount(), 0u);
}

TEST_F(AudioTest, DestroyedSourceFallsSilent) {
    AudioSource* speaker = Source("Speaker", Tone("Song", 5.f));
    speaker->Play();
    Destroy(speaker->gameObject());
    // The step lets the destruction take effect; the speaker pointer must not be used after it.
    Step();
    EXPECT_EQ(Kinds(), (std::vector<Kind>{Kind::Play, Kind::Stop}));
}

TEST_F(AudioTest, DisabledSourceLogsAndPlaysNothing) {
    AudioSource* speaker = Source("Speaker", Tone("Song", 1.f));
    speaker->set_enabled(false);
    speaker->Play();
    speaker->PlayOneShot(Tone("Pop", 1.f));
    EXPECT_TRUE(recorder->Events().empty());
    EXPECT_TRUE(Logged("Can not play a disabled audio source"));
}

TEST_F(AudioTest, NullClipsPlayNothing) {
    AudioSource* speaker = Source("Speaker");
    speaker->Play();
    speaker->PlayOneShot(nullptr);
    EXPECT_TRUE(recorder->Events().empty());
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_TRUE(Logged("PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioTest, MissingClipLogsItsPathAndPlaysNothing) {
    test::TempDir dir;
    Resources::SetRoot(dir.path());
    auto clip = Resources::Load<AudioClip>("Sounds/Missing");
    Resources::Clear();
    EXPECT_EQ(clip, nullptr);
    EXPECT_TRUE(Logged("Sounds/Missing"));
    // Passes the failed load straight on, as a caller that ignores the result would; the source
    // then acts as if it had no clip.
    AudioSource* speaker = Source("Speaker", clip);
    speaker->Play();
    EXPECT_TRUE(recorder->Events().empty());
}

TEST_F(AudioTest, ResourcesLoadReadsWavBeforeOgg) {
    test::TempDir dir;
    ASSERT_TRUE(CreateDirectories(dir / "Notes"));
    auto wav = Tone("ignored", 0.1f);
    // The bytes of a generated clip form a complete WAV file, so they can be written out and
    // loaded again as they are.
    ASSERT_TRUE(WriteFileAtomic(dir / "Notes/Do.wav", std::span<const std::uint8_t>(wav->bytes())));
    std::filesystem::copy_file(OGG_FIXTURE, dir / "Notes/Do.ogg");
    std::filesystem::copy_file(OGG_FIXTURE, dir / "Notes/Re.ogg");
    Resources::SetRoot(dir.path());
    auto doClip = Resources::Load<AudioClip>("Notes/Do");
    auto reClip = Resources::Load<AudioClip>("Notes/Re");
    Resources::Clear();
    ASSERT_NE(doClip, nullptr);
    ASSERT_NE(reClip, nullptr);
    // The name comes from the file, not from the "ignored" given to the samples. Do exists in both
    // formats and must come back as WAV, while Re exists only as Ogg and shows the fallback.
    EXPECT_EQ(doClip->name(), "Do");
    EXPECT_EQ(doClip->format(), AudioClip::Format::Wav);
    EXPECT_EQ(reClip->name(), "Re");
    EXPECT_EQ(reClip->format(), AudioClip::Format::Ogg);
}

TEST_F(AudioTest, UnreadableClipFileLogsItsPath) {
    test::TempDir dir;
    // The explicit length of 12 keeps the zero bytes in the text. The result is a RIFF header with
    // no chunks after it.
    ASSERT_TRUE(WriteFileAtomic(dir / "broken.wav", std::string_view("RIFF\x04\0\0\0WAVE", 12)));
    EXPECT_EQ(AudioClip::LoadFile(dir / "broken.wav"), nullptr);
    EXPECT_TRUE(Logged((dir / "broken.wav").string()));
    EXPECT_EQ(AudioClip::LoadFile(dir / "absent.ogg"), nullptr);
    EXPECT_TRUE(Logged((dir / "absent.ogg").string()));
}

// ---- clip formats ----

TEST(AudioClipTest, GeneratedWavReportsItsLayout) {
    auto clip = Tone("Chord", 0.5f, 2, 44100);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    // Counts frames per channel: 0.5 s at 44100 Hz is 22050, though the stereo clip holds 44100
    // values.
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // Clips with the same name still get different ids, so a name cannot stand in for identity.
    EXPECT_NE(clip->id(), Tone("Chord", 0.5f)->id());
}

TEST(AudioClipTest, OggVorbisLengthComesFromTheLastPage) {
    test::LogCapture quiet;
    auto clip = AudioClip::LoadFile(OGG_FIXTURE);
    ASSERT_NE(clip, nullptr) << (quiet.lines.empty() ? "" : quiet.lines.back());
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->format(), AudioClip::Format::Ogg);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
}

// Hand-made RIFF files: each case breaks or bends one part of the header.
std::vector<std::uint8_t> Wav(std::uint16_t encoding, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t blockAlign, std::uint32_t declaredData,
                              std::size_t actualData) {
    // RIFF numbers are little-endian, low byte first: 8000 is 0x1F40 and is written as 40 1F. The
    // 32-bit helper follows suit by writing its low half first.
    auto u16 = [](std::vector<std::uint8_t>& o, std::uint16_t v) {
        o.push_back(static_cast<std::uint8_t>(v));
        o.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto u32 = [&](std::vector<std::uint8_t>& o, std::uint32_t v) {
        u16(o, static_cast<std::uint16_t>(v));
        u16(o, static_cast<std::uint16_t>(v >> 16));
    };
    std::vector<std::uint8_t> o = Bytes("RIFF");
    // The overall size is left at zero, and the valid cases still load, so the reader must not
    // depend on it.
    u32(o, 0);
    for (char c : std::string("WAVE")) o.push_back(static_cast<std::uint8_t>(c));
    // An odd-sized chunk before the format exercises the pad byte.
    for (char c : std::string("LIST")) o.push_back(static_cast<std::uint8_t>(c));
    u32(o, 3);
    // Four bytes follow a declared size of 3, as the pad byte is not counted. A reader that
    // skipped only 3 would start the next chunk name one byte early and miss the format.
    o.insert(o.end(), {'a', 'b', 'c', 0});
    for (char c : std::string("fmt ")) o.push_back(static_cast<std::uint8_t>(c));
    u32(o, 16);
    u16(o, encoding);
    u16(o, channels);
    u32(o, rate);
    u32(o, rate * blockAlign);
    u16(o, blockAlign);
    // Bits per sample follow from the block size: 8 bytes over 2 channels give 32, and 2 bytes
    // over 1 give 16. The zero-channel case takes a fixed 16 to avoid dividing by zero.
    u16(o, static_cast<std::uint16_t>(channels ? blockAlign * 8 / channels : 16));
    for (char c : std::string("data")) o.push_back(static_cast<std::uint8_t>(c));
    // The declared and actual sizes are separate arguments so that a case can promise more data
    // than it holds.
    u32(o, declaredData);
    o.resize(o.size() + actualData, 0);
    return o;
}

// One row of the header table: frames is compared only when the clip loads, and error, a part of
// the expected message, only when it does not.
struct WavCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool ok;
    std::int64_t frames;
    const char* error;
};

TEST(AudioClipTest, WavHeadersAreCheckedBeforeAnythingPlays) {
    // Expected frames are the bytes present divided by the block size: 800 / 2 = 400 and 960 / 8 =
    // 120. The cut-short file declares 100000 bytes but holds 200, so it plays the 100 frames it
    // has instead of being refused.
    const WavCase cases[] = {
        {"16-bit mono", Wav(1, 1, 8000, 2, 800, 800), true, 400, ""},
        {"float stereo", Wav(3, 2, 48000, 8, 960, 960), true, 120, ""},
        {"data cut short by the file end", Wav(1, 1, 8000, 2, 100000, 200), true, 100, ""},
        {"ADPCM", Wav(2, 1, 8000, 256, 512, 512), false, 0, "unsupported WAV encoding 2"},
        {"no channels", Wav(1, 0, 8000, 2, 8, 8), false, 0, "implausible"},
        {"absurd rate", Wav(1, 1, 5, 2, 8, 8), false, 0, "implausible"},
        {"zero block size", Wav(1, 1, 8000, 0, 8, 8), false, 0, "implausible"},
        {"no data chunk", Bytes(std::string_view("RIFF\x10\0\0\0WAVEfmt ", 16)), false, 0,
         "no format or no data"},
        {"not audio at all", Bytes("\x89PNG\r\n\x1a\n...."), false, 0,
         "not a WAV or Ogg Vorbis file"},
        {"empty", {}, false, 0, "not a WAV or Ogg Vorbis file"},
    };
    for (const WavCase& c : cases) {
        std::string error;
        auto clip = AudioClip::FromMemory("case", c.bytes, error);
        EXPECT_EQ(clip != nullptr, c.ok) << c.what;
        if (clip) {
            EXPECT_EQ(clip->samples(), c.frames) << c.what;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        }
    }
}

TEST(AudioClipTest, DamagedOggFilesAreRefused) {
    std::string error;
    auto good = ReadFile(OGG_FIXTURE);
    ASSERT_TRUE(good);
    std::vector<std::uint8_t> opus = *good;
    // An Ogg page header has 27 fixed bytes plus a segment table, here one byte, so the first
    // packet starts at 28. Overwriting its first 8 bytes leaves a proper Ogg container whose codec
    // is no longer Vorbis.
    std::copy_n("OpusHead", 8, opus.begin() + 28);
    EXPECT_EQ(AudioClip::FromMemory("opus", opus, error), nullptr);
    EXPECT_NE(error.find("not Vorbis"), std::string::npos) << error;
    // Twenty bytes end inside the 27-byte page header, so the reader must stop there instead of
    // reading on.
    EXPECT_EQ(AudioClip::FromMemory(
                  "cut-short", std::vector<std::uint8_t>(good->begin(), good->begin() + 20), error),
              nullptr);
    EXPECT_NE(error.find("truncated"), std::string::npos) << error;
}

TEST(AudioClipTest, BadSampleLayoutsAreRefused) {
    test::LogCapture log;
    std::vector<std::int16_t> three(3);
    // Three values cannot be split into whole stereo frames.
    EXPECT_EQ(AudioClip::FromSamples("odd", three, 2, 22050), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("none", three, 0, 22050), nullptr);
    EXPECT_TRUE(log.Contains("cannot make odd"));
}

// ---- the SDL device (dummy driver) ----

class SdlAudioTest : public test::WorldTest {};

TEST_F(SdlAudioTest, DummyDevicePlaysAGeneratedClipAndAnOgg) {
    // Must come before the backend is created, since SDL picks its driver when audio starts up.
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = CreateSdlAudioBackend();
    if (!backend) GTEST_SKIP() << "no SDL audio driver: " << (logs.empty() ? "" : logs.back());
    InstallAudio(world, std::move(backend));
    EXPECT_EQ(AudioRecorder::Current(), nullptr);

    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->set_clip(Tone("Beep", 0.05f, 2, 44100));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->set_mute(true);
    EXPECT_TRUE(source->isPlaying()) << "muting keeps the channel going";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // The mute outlives Stop, so it is lifted before the second round.
    source->set_mute(false);
    source->Play();
    source->PlayOneShot(AudioClip::LoadFile(OGG_FIXTURE));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(Logged("cannot decode")) << logs.back();
    // The dummy driver drains the mix at real-time speed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SdlAudioTest, ClipsInTheDevicesLayoutOrNotPlayOutAndTheirChunksGoWithThem) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = CreateSdlAudioBackend();
    if (!backend) GTEST_SKIP() << "no SDL audio driver";
    InstallAudio(world, std::move(backend));
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    // Stereo at 44100 Hz plays from the clip's bytes; mono at 22050 Hz is converted.
    source->PlayOneShot(Tone("Ready", 0.05f, 2, 44100));
    source->PlayOneShot(Tone("Converted", 0.05f, 1, 22050));
    // The source has no clip set, so one-shots alone are enough for it to count as playing.
    EXPECT_TRUE(source->isPlaying());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source->isPlaying() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(source->isPlaying());
    // Nobody holds the first two clips now: the next new clip frees their chunks.
    source->PlayOneShot(Tone("Next", 0.05f, 2, 44100));
    // Freeing the old chunks must not disturb the voice that has just started.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(Logged("cannot decode"));
}

TEST_F(SdlAudioTest, ALargeClipFileIsMappedAndPlaysFromTheMapping) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = CreateSdlAudioBackend();
    if (!backend) GTEST_SKIP() << "no SDL audio driver";
    InstallAudio(world, std::move(backend));
    test::TempDir dir;
    // Seven seconds of device-layout stereo: over the size from which files are mapped.
    auto tone = Tone("Theme", 7.f, 2, 44100);
    // 7 s at 44100 Hz with 2 channels of 2 bytes is 1,234,800 bytes plus the header. Should the
    // threshold be raised beyond that, this stops the test before it checks a file that would not
    // be mapped.
    ASSERT_GE(tone->bytes().size(), MAPPED_AUDIO_FILE_BYTES);
    ASSERT_TRUE(WriteFileAtomic(dir / "Theme.wav", tone->bytes()));
    auto clip = AudioClip::LoadFile(dir / "Theme.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(std::equal(clip->bytes().begin(), clip->bytes().end(), tone->bytes().begin(),
                           tone->bytes().end()));
    EXPECT_EQ(clip->samples(), tone->samples());
    // On Linux this file lists the process's mappings with their paths. The clip is still held
    // here, so its file must be among them.
    auto maps = ReadTextFile("/proc/self/maps", 16u << 20);
    ASSERT_TRUE(maps);
    EXPECT_NE(maps->find((dir / "Theme.wav").string()), std::string::npos);
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->set_clip(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(Logged("cannot"));
}

TEST_F(SdlAudioTest, UndecodableClipLogsAndStaysSilent) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto backend = CreateSdlAudioBackend();
    if (!backend) GTEST_SKIP() << "no SDL audio driver";
    InstallAudio(world, std::move(backend));
    // A header our reader accepts, with samples SDL cannot find.
    std::string error;
    auto bytes = ReadFile(OGG_FIXTURE);
    ASSERT_TRUE(bytes);
    // The first page, 28 bytes of header and a 30-byte Vorbis packet, still fits in 200 bytes, so
    // the format can be read; the rest of what a decoder needs is cut off.
    bytes->resize(200);
    auto clip = AudioClip::FromMemory("Broken", *bytes, error);
    ASSERT_NE(clip, nullptr) << error;
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->set_clip(clip);
    source->Play();
    // Loading succeeds and the failure shows only on Play, so the source must not be left waiting
    // for a voice that never started.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Logged("cannot decode Broken"));
}

}  // namespace
}  // namespace zv
