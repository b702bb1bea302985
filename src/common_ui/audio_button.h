// The switch behind the music and sound buttons: a press flips and stores its channel.
// Leaves out the buttons' look and layout (sound_switches.h).
#pragma once

#include "audio/channel.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class ToggleButton;

// On a button that also carries a ToggleButton; needs the audio manager to be running.
class AudioButton : public zv::Behaviour {
  public:
    // Scene data.
    ChannelType _channelType = ChannelType::Music;

    // Bound to the switch's press.
    void OnAudioButtonClick();

    Channel* channel() const { return myChannel.get(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    zv::Ref<Channel> myChannel;
    zv::Ref<ToggleButton> toggleBtn;
};

}  // namespace zorvani
