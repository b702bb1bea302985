// The idle sound sources the studio's screens put on their buttons and panels.
// Leaves out when they play: the components holding them decide.
#pragma once

#include <string_view>

#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"

namespace zorvani {

// A source on `go` with the effect "Audio/Sfx/<clip>", silent until played.
zv::AudioSource* StudioSound(zv::GameObject* go, std::string_view clip);

}  // namespace zorvani
