/*
 * Finds the button's audio channel once at start, then flips it on each press and shows its state
 * on the ToggleButton. A missing manager, channel or toggle is logged.
 */
#include "common_ui/audio_button.h"

#include "audio/audio_manager.h"
#include "common_ui/toggle_button.h"
#include "platform/core/log.h"

namespace zorvani {

void AudioButton::Awake() {
    toggleBtn = GetComponent<ToggleButton>();
    if (!toggleBtn) zv::Log("AudioButton on " + name() + " has no ToggleButton to show its state");
}

void AudioButton::Start() {
    AudioManager* manager = AudioManager::Instance.get();
    if (!manager) {
        zv::Log("AudioButton on " + name() + " found no audio manager");
        return;
    }
    // If this finds nothing, myChannel stays null and later presses do nothing.
    myChannel = manager->GetChannel(_channelType);
    if (!myChannel) {
        zv::Log("AudioButton on " + name() + ": the audio manager has no " +
                std::string(ChannelTypeName(_channelType)) + " channel");
        return;
    }
    if (ToggleButton* toggle = toggleBtn.get()) toggle->SetButtonState(myChannel->IsOn());
}

void AudioButton::OnAudioButtonClick() {
    Channel* channel = myChannel.get();
    if (!channel) return;
    // Toggle runs UpdateSource, which also stores the switch.
    channel->Toggle();
    // The state is read back from the channel instead of flipping the picture, so the two cannot
    // drift apart.
    if (ToggleButton* toggle = toggleBtn.get()) toggle->SetButtonState(channel->IsOn());
}

}  // namespace zorvani
