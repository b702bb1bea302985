/*
 * Builds both switches with one recipe that varies only in name, channel, art and position. On
 * each object the Button receives the click and passes it to the AudioButton, while the
 * ToggleButton holds the two pictures and ButtonTriggerSound adds the click sound.
 */
#include "common_ui/sound_switches.h"

#include <string>

#include "audio/trigger_sound.h"
#include "common_ui/audio_button.h"
#include "common_ui/toggle_button.h"
#include "common_ui/ui_builders.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {
namespace {

struct SwitchArt {
    const char* name;
    ChannelType type;
    const char* on;
    const char* off;
};

AudioButton* BuildSwitch(zv::Transform* parent, const SwitchArt& art, zv::Vector2 position,
                         const SoundSwitchesLayout& layout) {
    zv::Image* image =
        ui::Picture(art.name, parent, art.on, ui::Place::At(layout.anchor, position, layout.size));
    zv::GameObject* go = image->gameObject();
    auto* button = go->AddComponent<zv::Button>();
    button->scaleOnPress = true;
    auto* toggle = go->AddComponent<ToggleButton>();
    // Takes the "on" sprite from the picture just built, so only the "off" art is loaded here.
    toggle->TurnImage = image->sprite;
    toggle->OffImage = ui::LoadSprite(art.off);
    auto* audioButton = go->AddComponent<AudioButton>();
    audioButton->_channelType = art.type;
    // Switching first means turning the sound off is silent and turning it on clicks.
    button->onClick.Subscribe(audioButton, [audioButton] { audioButton->OnAudioButtonClick(); });
    go->AddComponent<ButtonTriggerSound>();
    return audioButton;
}

}  // namespace

// Both switches share the layout's anchor and size. By default their centres lie 260 and 100 units
// left of the parent's top right corner, 160 apart, which leaves a gap of 10 between pictures 150
// wide.
SoundSwitches BuildSoundSwitches(zv::Transform* parent, const SoundSwitchesLayout& layout) {
    SoundSwitches switches;
    switches.music =
        BuildSwitch(parent, {"MusicButton", ChannelType::Music, MUSIC_ON_SPRITE, MUSIC_OFF_SPRITE},
                    layout.musicPosition, layout);
    switches.sound =
        BuildSwitch(parent, {"SoundButton", ChannelType::Sound, SOUND_ON_SPRITE, SOUND_OFF_SPRITE},
                    layout.soundPosition, layout);
    return switches;
}

}  // namespace zorvani
