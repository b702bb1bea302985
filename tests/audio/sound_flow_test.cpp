// What a listener hears across scene changes, told by the recorder: the music begins with the
// app, carries on across menus and stops in a scene that wants no music.
#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "audio/audio_prefabs.h"
#include "audio/basic_sound_controller.h"
#include "audio/trigger_sound.h"
#include "platform/core/scene.h"
#include "sound_fixture.h"

namespace zorvani::testing {
namespace {

using Strings = std::vector<std::string>;

class SoundFlowTest : public SoundTest {
  protected:
    SoundFlowTest() {
        zv::SceneManager::Register("Splash", [] { zv::Instantiate(AudioManagerPrefab()); });
        zv::SceneManager::Register("MainMenu", [] { zv::GameObject::Create("Menu"); });
        zv::SceneManager::Register(
            "Quiet", [] { zv::GameObject::Create("Game")->AddComponent<MusicOffHere>(); });
    }
    ~SoundFlowTest() override { zv::SceneManager::ClearRegistry(); }

    void Go(const std::string& scene) {
        zv::SceneManager::LoadScene(scene);
        Step();
    }
};

TEST_F(SoundFlowTest, MusicStartsWithTheAppAndStopsInAQuietScene) {
    world.LoadNow("Splash");
    Step();
    EXPECT_EQ(Trace(), (Strings{"Play theme"}));
    Go("MainMenu");
    Go("Splash");  // coming back to the splash makes a copy that removes itself
    EXPECT_EQ(Trace(), (Strings{"Play theme"})) << "the theme plays on, once";

    Go("Quiet");
    EXPECT_EQ(Trace(), (Strings{"Play theme", "Stop theme"}));
    EXPECT_TRUE(AudioManager::Instance->GetChannel(ChannelType::Music)->audioSource()->mute());

    MusicOffHere* quiet = zv::GameObject::Find("Game")->GetComponent<MusicOffHere>();
    quiet->MuteMusic(false);
    Go("MainMenu");
    EXPECT_EQ(Trace(), (Strings{"Play theme", "Stop theme", "Play theme", "Unmute theme"}));
    EXPECT_FALSE(AudioManager::Instance->GetChannel(ChannelType::Music)->audioSource()->mute());
}

}  // namespace
}  // namespace zorvani::testing

namespace zorvani::testing {
namespace {

// The generated asset tree, when this build made one: the paths the audio code asks for exist.
TEST_F(SoundTest, TheAppsOwnSoundsAreWhereTheAudioLooksForThem) {
    const std::filesystem::path root = ZV_TEST_ASSET_DIR;
    if (!std::filesystem::is_directory(root / "Audio"))
        GTEST_SKIP() << "no generated assets in " << root;
    zv::Resources::Clear();
    zv::Resources::SetRoot(root);
    StartAudio();
    ASSERT_EQ(Trace(), (std::vector<std::string>{"Play theme"}));
    EXPECT_GT(
        AudioManager::Instance->GetChannel(ChannelType::Music)->audioSource()->clip()->length(),
        30.f);
    EXPECT_TRUE(LoadTriggerSoundConfig(CLICK_SOUND_PATH)->audioClip);
    for (const char* language : {"English", "Spanish"})
        EXPECT_TRUE(
            zv::Resources::Load<zv::AudioClip>(std::string(VOICES_PATH) + language + "/good_job"))
            << language;
}

}  // namespace
}  // namespace zorvani::testing
