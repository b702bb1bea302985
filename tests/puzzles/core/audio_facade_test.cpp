/*
 * Checks the puzzle sound facade against a recorder that lists the audio events instead of judging
 * what is heard. Each test builds facades with four short generated clips. One test plays them by
 * index and counts the recorded events; the other follows the shared Instance pointer as facades
 * are created and destroyed.
 */
#include "puzzles/core/audio_facade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/world_fixture.h"

namespace zorvani::testing {
namespace {

// Generates a quiet sine so that no sound file is needed. The peak of 4000 stays well inside the
// 16-bit range, so the cast cannot overflow.
std::shared_ptr<const zv::AudioClip> Tone(const std::string& name) {
    std::vector<std::int16_t> samples(800);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(4000.0 * std::sin(static_cast<double>(i) * 0.2));
    return zv::AudioClip::FromSamples(name, samples, 1, 8000);
}

class AudioFacadeTest : public zv::test::WorldTest {
  protected:
    AudioFacadeTest() {
        zv::InstallAudio(world, true);
        recorder = zv::AudioRecorder::Current();
    }
    AudioFacade* Make(const std::string& name) {
        // The list order matters, because the CLIP_ constants are positions in it.
        return AddAudioFacade(zv::GameObject::Create(name),
                              {Tone("pick"), Tone("wrong"), Tone("correct"), Tone("return")});
    }
    zv::AudioRecorder* recorder = nullptr;
};

TEST_F(AudioFacadeTest, PlaysClipsByIndexOnceOverWhatIsSounding) {
    AudioFacade* facade = Make("Sounds");
    facade->PlayMoveEffect(AudioFacade::CLIP_PICK);
    facade->PlaySoundEffect(AudioFacade::CLIP_CORRECT);
    facade->PlaySoundEffect(AudioFacade::CLIP_CORRECT);
    // Only four clips exist, so index 9 must leave a log line and no event. That keeps the count
    // below at three.
    facade->PlaySoundEffect(9);
    int oneShots = 0;
    for (const auto& e : recorder->Events())
        if (e.kind == zv::AudioEventKind::PlayOneShot) ++oneShots;
    EXPECT_EQ(oneShots, 3) << "a new clip does not cut the one before";
    EXPECT_EQ(recorder->Events().front().clip, "pick");
    EXPECT_TRUE(Logged("Puzzle sound 9 has no clip"));
}

// A scene never plays through a facade that is gone, and an older facade going away leaves
// the newer one in place.
TEST_F(AudioFacadeTest, InstanceIsClearedOnlyByTheFacadeItNames) {
    AudioFacade* first = Make("First");
    AudioFacade* second = Make("Second");
    EXPECT_EQ(AudioFacade::Instance.get(), second);
    zv::Destroy(first->gameObject());
    // Destruction takes effect as a frame runs, so the pointer is checked only after this step.
    world.RunFrame(1.f / 60.f);
    EXPECT_EQ(AudioFacade::Instance.get(), second);
    zv::Destroy(second->gameObject());
    world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(AudioFacade::Instance);
    EXPECT_EQ(AudioFacade::Instance.get(), nullptr);
}

}  // namespace
}  // namespace zorvani::testing
