/*
 * Keeps one audio source in line with an on/off switch stored in the settings. Waking reads the
 * switch and applies it; toggling flips it and applies it again, and applying also writes it back.
 * The key depends on the channel's type alone, so channels of one type share a stored value.
 * Stopping, muting and changing the clip leave the switch as it is.
 */
#include "audio/channel.h"

#include "platform/core/log.h"
#include "platform/services/settings.h"

namespace zorvani {

std::string_view ChannelTypeName(ChannelType type) {
    return type == ChannelType::Music ? "Music" : "Sound";
}

std::string ChannelSettingKey(ChannelType type) {
    return std::string(ChannelTypeName(type)) + "Setting";
}

void Channel::Awake() {
    _audioSource = GetComponent<zv::AudioSource>();
    if (!_audioSource) zv::Log("Channel " + name() + " has no AudioSource; it stays silent");
    // Anything but a stored 1 is off; a missing key is a first start, which is on.
    _isOn = zv::PlayerPrefs::GetInt(ChannelSettingKey(_channelType), 1) == 1;
    UpdateSource();
}

void Channel::UpdateSource() {
    if (zv::AudioSource* source = _audioSource.get()) {
        if (_isOn) {
            source->set_mute(false);
            source->set_playOnAwake(_playOnAwake);
            // The isPlaying test keeps a repeated call from restarting music that is already
            // running.
            if (_playOnAwake && !source->isPlaying()) source->Play();
        } else {
            source->set_mute(true);
            source->set_playOnAwake(false);
            source->Stop();
        }
    }
    // Written even when there is no source; on a first start this stores the default 1.
    zv::PlayerPrefs::SetInt(ChannelSettingKey(_channelType), _isOn ? 1 : 0);
}

void Channel::Toggle() {
    _isOn = !_isOn;
    UpdateSource();
}

void Channel::Stop(bool stop) {
    zv::AudioSource* source = _audioSource.get();
    if (!source) return;
    if (stop) {
        source->Stop();
    } else {
        source->Play();
    }
}

void Channel::Mute(bool value) {
    if (zv::AudioSource* source = _audioSource.get()) source->set_mute(value);
}

void Channel::SetClip(std::shared_ptr<const zv::AudioClip> clip) {
    _clip = std::move(clip);
    if (zv::AudioSource* source = _audioSource.get()) source->set_clip(_clip);
}

void Channel::TriggerSoundEffect() {
    zv::AudioSource* source = _audioSource.get();
    if (!_isOn || !source) return;
    source->Play();
}

}  // namespace zorvani
