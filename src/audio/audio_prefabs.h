// The template of the audio manager: the manager with its two channels and their sources.
// Leaves out when it is made: the splash creates it from its list of services.
#pragma once

#include "platform/core/gameobject.h"

namespace zorvani {

inline constexpr const char* MUSIC_THEME_PATH = "Audio/Music/theme";

// Root "AudioManager" with children "MusicChannel" (the looping theme, playing by itself
// whenever it is on) and "SoundChannel" (one effect at a time).
zv::Prefab AudioManagerPrefab();

}  // namespace zorvani
