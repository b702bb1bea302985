// One channel of the audio manager (music or effects) with its on/off switch kept in settings.
// Leaves out which clips play: the manager and the scene templates hand them in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"

namespace zorvani {

enum class ChannelType { Music = 0, Sound = 1 };

// "Music" or "Sound".
std::string_view ChannelTypeName(ChannelType type);
// The settings-store key of a channel's switch: the type's name followed by "Setting".
std::string ChannelSettingKey(ChannelType type);

// Lives on an object with one AudioSource; reads its switch when it wakes.
class Channel : public zv::Behaviour {
  public:
    // Scene data, set before the object wakes.
    zorvani::ChannelType _channelType = zorvani::ChannelType::Sound;
    // The channel plays its clip by itself whenever it is on (the music).
    bool _playOnAwake = false;

    bool IsOn() const { return _isOn; }
    zorvani::ChannelType ChannelType() const { return _channelType; }
    const std::shared_ptr<const zv::AudioClip>& clip() const { return _clip; }
    zv::AudioSource* audioSource() const { return _audioSource.get(); }

    // Brings the source in line with the switch and stores the switch.
    void UpdateSource();
    void Toggle();
    // Stops when true, plays when false.
    void Stop(bool stop);
    void Mute(bool value);
    void SetClip(std::shared_ptr<const zv::AudioClip> clip);
    // Plays the clip from the start when the channel is on, cutting what played before.
    void TriggerSoundEffect();

  protected:
    void Awake() override;

  private:
    zv::Ref<zv::AudioSource> _audioSource;
    bool _isOn = true;
    std::shared_ptr<const zv::AudioClip> _clip;
};

}  // namespace zorvani
