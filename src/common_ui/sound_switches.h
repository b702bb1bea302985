// The music and sound switches as two round picture buttons with on/off art and a click.
// Leaves out where a screen puts them beyond the layout it passes.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zorvani {

class AudioButton;

inline constexpr const char* MUSIC_ON_SPRITE = "UI/Buttons/MusicOn";
inline constexpr const char* MUSIC_OFF_SPRITE = "UI/Buttons/MusicOff";
inline constexpr const char* SOUND_ON_SPRITE = "UI/Buttons/SoundOn";
inline constexpr const char* SOUND_OFF_SPRITE = "UI/Buttons/SoundOff";

// Canvas units; positions are the buttons' centres from `anchor` of the parent.
struct SoundSwitchesLayout {
    zv::Vector2 anchor{1.f, 1.f};
    zv::Vector2 musicPosition{-260.f, -100.f};
    zv::Vector2 soundPosition{-100.f, -100.f};
    zv::Vector2 size{150.f, 150.f};
};

struct SoundSwitches {
    zv::Ref<AudioButton> music;
    zv::Ref<AudioButton> sound;
};

// "MusicButton" and "SoundButton" under `parent` (a rectangle on a canvas). They show the
// channels' stored state from their first frame and need the audio manager to be running.
SoundSwitches BuildSoundSwitches(zv::Transform* parent, const SoundSwitchesLayout& layout = {});

}  // namespace zorvani
