/*
 * Exercises the music and sound switches from touch input through to saved settings, button
 * pictures and recorded audio events. The fixture writes the switch pictures to the asset folder,
 * then a test starts the audio and opens the menu, in that order, so the switches find a manager
 * when they wake. Restarting and repeating those two calls shows whether a setting survives. The
 * final case leaves the audio out to check that the switches then change nothing.
 */
#include "common_ui/sound_switches.h"

#include <gtest/gtest.h>

#include "audio/sound_fixture.h"
#include "audio/trigger_sound.h"
#include "common_ui/audio_button.h"
#include "common_ui/toggle_button.h"
#include "platform/core/input.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani::testing {
namespace {

// Centres of the switches on a 1280 x 720 screen with the default layout.
constexpr zv::Vector2 MUSIC_AT{1020.f, 620.f};
// The tests tap these fixed points, so a change to the switch layout has to be matched here.
constexpr zv::Vector2 SOUND_AT{1180.f, 620.f};

class SoundSwitchesTest : public SoundTest {
  protected:
    SoundSwitchesTest() {
        zv::Screen::SetSize(1280, 720);
        zv::InstallInput(world);
        zv::InstallUI(world);
        for (const char* path :
             {MUSIC_ON_SPRITE, MUSIC_OFF_SPRITE, SOUND_ON_SPRITE, SOUND_OFF_SPRITE})
            WritePicture(path);
    }
    // Input state is shared beyond a single test, so it is cleared to keep a touch from leaking
    // into the next one.
    ~SoundSwitchesTest() override { zv::Input::Reset(); }

    void WritePicture(const std::string& path) {
        zv::Texture2D texture(300, 300);
        texture.Fill({255, 255, 255, 255});
        std::filesystem::path file = assets.path() / (path + ".png");
        zv::CreateDirectories(file.parent_path());
        ASSERT_TRUE(zv::WriteFileAtomic(file, texture.EncodeToPNG()));
    }

    // The menu's corner: a canvas with the two switches, awake after one frame.
    void OpenMenu() {
        {
            // The inner braces end the guard before the frame is stepped, so the whole menu is
            // built by the time it runs.
            zv::World::BuildGuard guard(world);
            zv::GameObject* root = zv::GameObject::CreateUI("Canvas", nullptr);
            root->AddComponent<zv::Canvas>();
            root->AddComponent<zv::CanvasScaler>()->matchWidthOrHeight = 0.f;
            switches = BuildSoundSwitches(root->transform());
        }
        Step();
    }
    void Tap(zv::Vector2 at) {
        zv::InputEvent e;
        e.id = 0;
        // Callers give y measured from the bottom, while the fed event measures it from the top of
        // the 720 high screen: 620 becomes 100.
        e.position = {at.x, 720.f - at.y};
        e.type = zv::InputEvent::Type::TouchDown;
        zv::Input::Feed(e);
        // Press and release get a frame each, so they are handled as two separate events.
        Step();
        e.type = zv::InputEvent::Type::TouchUp;
        zv::Input::Feed(e);
        Step();
    }
    static std::shared_ptr<const zv::Sprite> Shown(const zv::Ref<AudioButton>& button) {
        return button->GetComponent<ToggleButton>()->image()->overrideSprite;
    }
    static std::shared_ptr<const zv::Sprite> Art(const char* path) {
        return zv::Resources::Load<zv::Sprite>(path);
    }

    SoundSwitches switches;
};

TEST_F(SoundSwitchesTest, SwitchesShowTheStoredStateOfTheirChannels) {
    StartAudio();
    OpenMenu();
    ASSERT_TRUE(switches.music && switches.sound);
    EXPECT_EQ(switches.music->gameObject()->name(), "MusicButton");
    EXPECT_EQ(switches.sound->gameObject()->name(), "SoundButton");
    EXPECT_EQ(Shown(switches.music), Art(MUSIC_ON_SPRITE));
    EXPECT_EQ(Shown(switches.sound), Art(SOUND_ON_SPRITE));

    // The settings are written before the restart, so the new switches must take their pictures
    // from storage and not from a tap.
    zv::PlayerPrefs::SetInt("MusicSetting", 0);
    zv::PlayerPrefs::SetInt("SoundSetting", 0);
    Restart();
    StartAudio();
    OpenMenu();
    EXPECT_EQ(Shown(switches.music), Art(MUSIC_OFF_SPRITE));
    EXPECT_EQ(Shown(switches.sound), Art(SOUND_OFF_SPRITE));
}

TEST_F(SoundSwitchesTest, SoundSwitchedOffByATapIsRememberedAndSilencesEffectsAfterARestart) {
    StartAudio();
    OpenMenu();
    // Drops the events recorded while starting up, so the counts below cover only what the taps
    // cause.
    recorder->Clear();
    Tap(SOUND_AT);
    EXPECT_FALSE(switches.sound->channel()->IsOn());
    EXPECT_EQ(zv::PlayerPrefs::GetInt("SoundSetting", -1), 0);
    EXPECT_EQ(Shown(switches.sound), Art(SOUND_OFF_SPRITE));
    EXPECT_EQ(Count(Kind::Play, "click"), 0) << "switching effects off is silent";

    Restart();
    StartAudio();
    OpenMenu();
    EXPECT_EQ(Shown(switches.sound), Art(SOUND_OFF_SPRITE));
    auto* trigger = zv::GameObject::Create("Trigger")->AddComponent<TriggerSound>();
    trigger->_sound = LoadTriggerSoundConfig("Audio/Sfx/pop");
    trigger->PlaySound();
    // This click would come from the music switch, whose own channel is separate. It must be
    // silent because the sound channel is off.
    Tap(MUSIC_AT);
    EXPECT_EQ(Count(Kind::Play, "pop"), 0);
    EXPECT_EQ(Count(Kind::Play, "click"), 0);

    Tap(SOUND_AT);
    EXPECT_EQ(zv::PlayerPrefs::GetInt("SoundSetting", -1), 1);
    EXPECT_EQ(Shown(switches.sound), Art(SOUND_ON_SPRITE));
    // The channel has to be on before the click is played, so the tap that enables effects is
    // itself heard, once.
    EXPECT_EQ(Count(Kind::Play, "click"), 1) << "switching effects on clicks";
}

TEST_F(SoundSwitchesTest, MusicSwitchStopsAndRestartsTheTheme) {
    StartAudio();
    OpenMenu();
    recorder->Clear();
    Tap(MUSIC_AT);
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 0);
    EXPECT_EQ(Shown(switches.music), Art(MUSIC_OFF_SPRITE));
    EXPECT_EQ(Count(Kind::Stop, "theme"), 1);
    EXPECT_EQ(Count(Kind::Play, "click"), 1) << "every button clicks";

    Tap(MUSIC_AT);
    EXPECT_EQ(zv::PlayerPrefs::GetInt("MusicSetting", -1), 1);
    EXPECT_EQ(Shown(switches.music), Art(MUSIC_ON_SPRITE));
    // The theme's first start was cleared from the recorder, so this single play is the restart
    // caused by the second tap.
    EXPECT_EQ(Count(Kind::Play, "theme"), 1);
}

TEST_F(SoundSwitchesTest, WithoutAnAudioManagerTheSwitchesSaySoAndDoNothing) {
    // StartAudio is deliberately not called. The taps must then neither save a setting nor produce
    // any audio event.
    OpenMenu();
    EXPECT_TRUE(Logged("AudioButton on MusicButton found no audio manager"));
    Tap(MUSIC_AT);
    Tap(SOUND_AT);
    EXPECT_FALSE(zv::PlayerPrefs::HasKey("MusicSetting"));
    EXPECT_TRUE(recorder->Events().empty());
}

}  // namespace
}  // namespace zorvani::testing
