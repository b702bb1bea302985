/*
 * Drives the audio manager and its channels in a headless world and judges them by three things:
 * the mixer events the recorder logs, the state of the audio sources, and the integers left in the
 * settings file. A test usually calls StartAudio, acts through the manager, a channel or a
 * trigger, then compares the ordered trace or a count of events. Clearing the recorder partway
 * drops the events of the setup, so the later checks see only what the step under test caused.
 * Restart stands for a new run of the app: objects and events go, stored switches stay.
 */
#include "audio/audio_manager.h"

#include <gtest/gtest.h>

#include "audio/channel.h"
#include "audio/trigger_sound.h"
#include "platform/core/scene.h"
#include "sound_fixture.h"

namespace zorvani::testing {
namespace {

using Strings = std::vector<std::string>;

class AudioManagerTest : public SoundTest {
  protected:
    // Goes through Instance without a check, so a manager must be awake before this is called. The
    // channel is looked up afresh on each call, so no pointer is kept across Restart, which
    // destroys the objects.
    Channel* Music() { return AudioManager::Instance->GetChannel(ChannelType::Music); }
    Channel* Sound() { return AudioManager::Instance->GetChannel(ChannelType::Sound); }

    // Needs no manager, so a trigger can be made before StartAudio. The sound is assigned after
    // the component is added and must be in place before PlaySound.
    TriggerSound* Trigger(const std::string& path) {
        auto* trigger = zv::GameObject::Create("Trigger")->AddComponent<TriggerSound>();
        trigger->_sound = LoadTriggerSoundConfig(path);
        return trigger;
    }
};

TEST_F(AudioManagerTest, FirstStartTurnsBothChannelsOnStoresThemAndLoopsTheTheme) {
    StartAudio();
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_TRUE(Music()->IsOn());
    EXPECT_TRUE(Sound()->IsOn());
    EXPECT_EQ(AudioManager::Instance->SoundChannel.get(), Sound());
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 1);
    EXPECT_EQ(zv::PlayerPrefs::GetInt("SoundSetting", -1), 1);

    ASSERT_EQ(Trace(), (Strings{"Play theme"})) << "only the music sounds by itself";
    EXPECT_TRUE(recorder->Events()[0].loop);
    EXPECT_FALSE(recorder->Events()[0].mute);
    // The fixture's theme is an 8 second tone, so 20 seconds carries it past its end twice.
    StepSeconds(20.f);
    EXPECT_TRUE(Music()->audioSource()->isPlaying()) << "the theme loops past its length";
}

TEST_F(AudioManagerTest, StoredSwitchesDecideTheStartState) {
    struct Case {
        int stored;  // -1: no key
        bool on;
    };
    // Only a missing key or exactly 1 means on; 7 and -3 show that other non-zero values count as
    // off.
    for (Case c :
         {Case{-1, true}, Case{1, true}, Case{0, false}, Case{7, false}, Case{-3, false}}) {
        SCOPED_TRACE(c.stored);
        if (c.stored == -1) {
            zv::PlayerPrefs::DeleteAll();
        } else {
            zv::PlayerPrefs::SetInt("MusicSetting", c.stored);
        }
        StartAudio();
        EXPECT_EQ(Music()->IsOn(), c.on);
        // The default of -1 differs from both valid results, so a key that was never written fails
        // here. A stored 7, for example, must come back as 0.
        EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), c.on ? 1 : 0)
            << "the switch is stored back as 0 or 1";
        EXPECT_EQ(Count(Kind::Play, "theme"), c.on ? 1 : 0);
        // Without this the old manager would still be Instance, the next StartAudio would make a
        // copy that removes itself, and the new stored value would never be read.
        Restart();
    }
}

TEST_F(AudioManagerTest, SoundSwitchedOffStaysOffAndSilentAfterARestart) {
    StartAudio();
    Sound()->Toggle();
    EXPECT_EQ(zv::PlayerPrefs::GetInt("SoundSetting", -1), 0);

    Restart();
    StartAudio();
    EXPECT_FALSE(Sound()->IsOn());
    EXPECT_TRUE(Music()->IsOn());
    Trigger("Audio/Sfx/pop")->PlaySound();
    Step();
    // Both ways of playing are counted, so the effect cannot slip through as a one-shot.
    EXPECT_EQ(Count(Kind::Play, "pop"), 0);
    EXPECT_EQ(Count(Kind::PlayOneShot), 0);
}

TEST_F(AudioManagerTest, MusicSwitchStopsAndStartsTheThemeAndStoresIt) {
    StartAudio();
    Music()->Toggle();
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 0);
    EXPECT_FALSE(Music()->audioSource()->isPlaying());
    EXPECT_TRUE(Music()->audioSource()->mute());

    Music()->Toggle();
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 1);
    EXPECT_TRUE(Music()->audioSource()->isPlaying());
    EXPECT_FALSE(Music()->audioSource()->mute());
    EXPECT_EQ(Count(Kind::Play, "theme"), 2);
}

TEST_F(AudioManagerTest, SwitchingOnStartsOnlyAChannelThatPlaysByItself) {
    StartAudio();
    // Changed after the channel woke with the theme playing, so it affects only the later switch
    // on. The first Toggle turns the channel off, the second turns it on with nothing to start.
    Music()->_playOnAwake = false;
    Music()->Toggle();
    recorder->Clear();
    Music()->Toggle();
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 1);
    EXPECT_EQ(Count(Kind::Play), 0);
    EXPECT_FALSE(Music()->audioSource()->playOnAwake());

    Sound()->Toggle();
    Sound()->Toggle();
    EXPECT_EQ(Count(Kind::Play), 0) << "switching effects on plays nothing";
}

TEST_F(AudioManagerTest, OneEffectAtATimeOnTheSoundChannel) {
    StartAudio();
    recorder->Clear();
    AudioManager::Instance->TriggerSound(Clip("Audio/Sfx/pop"));
    Step();
    // Pop lasts 0.4 seconds and is still sounding after one step, so click has to cut it off.
    // Click lasts 0.1 seconds, so the second that follows is long enough to record its Finish.
    AudioManager::Instance->TriggerSound(Clip("Audio/Sfx/click"));
    StepSeconds(1.f);
    EXPECT_EQ(Trace(), (Strings{"Play pop", "Stop pop", "Play click", "Finish click"}));
    EXPECT_EQ(Sound()->clip()->name(), "click");
}

TEST_F(AudioManagerTest, TriggersAreQuietWithoutAManagerOrAClip) {
    Trigger("Audio/Sfx/pop")->PlaySound();
    // Adding this component asks for the mute by itself, so both muting and unmuting run here with
    // no manager.
    zv::GameObject::Create("Quiet")->AddComponent<MusicOffHere>()->MuteMusic(false);
    EXPECT_TRUE(recorder->Events().empty());

    StartAudio();
    recorder->Clear();
    Trigger("Audio/Sfx/missing")->PlaySound();
    EXPECT_TRUE(recorder->Events().empty());
    EXPECT_TRUE(Logged("AudioManager.TriggerSound: no clip to play"));
}

TEST_F(AudioManagerTest, MuteMusicStopsAndGivesBackTheMusicWithoutRestartingIt) {
    StartAudio();
    recorder->Clear();
    AudioManager::Instance->MuteMusic(true);
    EXPECT_FALSE(Music()->audioSource()->isPlaying());
    EXPECT_TRUE(Music()->audioSource()->mute());
    EXPECT_TRUE(Music()->IsOn()) << "muting is not the switch";
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 1);

    AudioManager::Instance->MuteMusic(false);
    EXPECT_TRUE(Music()->audioSource()->isPlaying());
    EXPECT_FALSE(Music()->audioSource()->mute());
    // The source is muted by the first call, yet the trace holds no Mute event, only the Stop. On
    // the way back Play comes before Unmute.
    EXPECT_EQ(Trace(), (Strings{"Stop theme", "Play theme", "Unmute theme"}));

    recorder->Clear();
    AudioManager::Instance->MuteMusic(false);
    EXPECT_EQ(Count(Kind::Play), 0) << "music that still plays is not restarted";
    EXPECT_FALSE(Sound()->audioSource()->mute()) << "effects are never muted with the music";
}

TEST_F(AudioManagerTest, MusicOffInAQuietSceneStaysOffWhenTheSceneGivesTheMusicBack) {
    StartAudio();
    auto* quiet = zv::GameObject::Create("Quiet")->AddComponent<MusicOffHere>();
    EXPECT_FALSE(Music()->audioSource()->isPlaying());
    Music()->Toggle();  // the child switches music off while the scene is open
    recorder->Clear();

    // Giving the music back must respect the switch: the mute is lifted, but a channel whose
    // switch is off may not start.
    quiet->MuteMusic(false);  // the win panel closes
    Step();
    EXPECT_FALSE(Music()->IsOn());
    EXPECT_FALSE(Music()->audioSource()->isPlaying());
    EXPECT_EQ(Count(Kind::Play), 0);
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 0);
}

TEST_F(AudioManagerTest, FirstManagerWinsSurvivesSceneLoadsAndLaterCopiesGoAtOnce) {
    zv::SceneManager::Register("Next", [] {});
    zv::Ref<AudioManager> first = StartAudio();
    zv::Ref<AudioManager> second = StartAudio();
    // The handle was taken before the copy woke and turns false once its object is destroyed.
    EXPECT_FALSE(second) << "a later copy is gone as soon as it wakes";
    EXPECT_EQ(AudioManager::Instance.get(), first.get());
    EXPECT_EQ(Count(Kind::Play, "theme"), 1) << "the copy never started a second theme";

    zv::SceneManager::LoadScene("Next");
    Step();
    EXPECT_TRUE(first);
    EXPECT_EQ(AudioManager::Instance.get(), first.get());
    EXPECT_EQ(Count(Kind::Stop), 0) << "the music runs on across the load";
    // Scene registrations are static and not tied to this test's world, so they are removed here
    // to keep them out of later tests.
    zv::SceneManager::ClearRegistry();

    zv::DestroyImmediate(first->gameObject());
    EXPECT_FALSE(AudioManager::Instance);
}

TEST_F(AudioManagerTest, AManagerWithoutChannelsSaysSoAndStaysSilent) {
    {
        // Components wake when the guard goes out of scope, so the inner braces make the log line
        // exist before it is checked.
        zv::World::BuildGuard guard(world);
        zv::GameObject::Create("Bare")->AddComponent<AudioManager>();
    }
    EXPECT_TRUE(Logged("AudioManager has no Sound channel"));
    ASSERT_TRUE(AudioManager::Instance);
    EXPECT_EQ(AudioManager::Instance->GetChannel(ChannelType::Music), nullptr);
    AudioManager::Instance->TriggerSound(Clip("Audio/Sfx/pop"));
    AudioManager::Instance->MuteMusic(false);
    EXPECT_TRUE(recorder->Events().empty());
}

TEST_F(AudioManagerTest, ChannelWithoutSourceKeepsItsSwitch) {
    {
        // The guard holds back waking until the type and the play flag are set; the channel needs
        // its type by then to pick the settings key.
        zv::World::BuildGuard guard(world);
        auto* channel = zv::GameObject::Create("Lonely")->AddComponent<Channel>();
        channel->_channelType = ChannelType::Music;
        channel->_playOnAwake = true;
    }
    EXPECT_TRUE(Logged("Channel Lonely has no AudioSource"));
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 1);
    EXPECT_TRUE(recorder->Events().empty());
}

// The keys tie stored switches to channels. If one changed, a player's stored 0 would no longer be
// found, and a missing key starts the channel on.
TEST(ChannelType, NamesAndSettingKeys) {
    EXPECT_EQ(ChannelTypeName(ChannelType::Music), "Music");
    EXPECT_EQ(ChannelSettingKey(ChannelType::Music), "MusicSetting");
    EXPECT_EQ(ChannelSettingKey(ChannelType::Sound), "SoundSetting");
    EXPECT_EQ(static_cast<int>(ChannelType::Music), 0);
    EXPECT_EQ(static_cast<int>(ChannelType::Sound), 1);
}

}  // namespace
}  // namespace zorvani::testing
