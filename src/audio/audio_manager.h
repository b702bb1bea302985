// The app-lifetime audio manager with its music and effect channels, and MusicOffHere.
// Leaves out the per-scene players and the switch buttons.
#pragma once

#include <memory>
#include <vector>

#include "audio/channel.h"
#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"

namespace zorvani {

// The first copy to wake becomes Instance and survives scene loads; later copies remove
// their object as soon as they wake.
class AudioManager : public zv::Behaviour {
  public:
    static inline zv::Ref<AudioManager> Instance;

    // Scene data: the channels on the manager's object tree.
    std::vector<zv::Ref<Channel>> channels;
    // The first channel of type Sound, found when the manager wakes.
    zv::Ref<Channel> SoundChannel;

    // The first live channel of that type, or null.
    Channel* GetChannel(ChannelType type) const;
    // One effect at a time: a new effect cuts the one still playing.
    void TriggerSound(std::shared_ptr<const zv::AudioClip> clip);
    // Stops (true) or restarts (false) the music channels that are on, and mutes them to
    // match. Channels switched off are left alone, so this never turns a switch on.
    void MuteMusic(bool newMuteValue);

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// Placed in scenes that must be silent of music: it stops the music when it wakes. The
// scene gives the music back with MuteMusic(false) when the child leaves it.
class MusicOffHere : public zv::Behaviour {
  public:
    void MuteMusic(bool value);

  protected:
    void Awake() override;
};

}  // namespace zorvani
