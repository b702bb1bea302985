/*
 * Keeps one audio manager alive across scenes and routes effects and music muting to its channels.
 * The first instance to wake claims Instance and caches the Sound channel, which TriggerSound
 * uses; MuteMusic walks the whole channel list instead. MusicOffHere reaches the manager through
 * Instance and does nothing when there is none.
 */
#include "audio/audio_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace zorvani {

void AudioManager::Awake() {
    if (Instance && Instance.get() != this) {
        // A second manager removes itself and must return at once, before it can replace Instance.
        zv::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    zv::DontDestroyOnLoad(gameObject());
    SoundChannel = GetChannel(ChannelType::Sound);
    if (!SoundChannel) zv::Log("AudioManager has no Sound channel; effects stay silent");
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not clear the surviving manager's Instance.
    if (Instance.get() == this) Instance.reset();
}

Channel* AudioManager::GetChannel(ChannelType type) const {
    for (const zv::Ref<Channel>& channel : channels)
        if (channel && channel->ChannelType() == type) return channel.get();
    return nullptr;
}

void AudioManager::TriggerSound(std::shared_ptr<const zv::AudioClip> clip) {
    Channel* channel = SoundChannel.get();
    // Quiet on purpose, as Awake has already logged the lack of a channel.
    if (!channel) return;
    if (!clip) {
        zv::Log("AudioManager.TriggerSound: no clip to play");
        return;
    }
    channel->SetClip(std::move(clip));
    channel->TriggerSoundEffect();
}

void AudioManager::MuteMusic(bool newMuteValue) {
    for (const zv::Ref<Channel>& ref : channels) {
        Channel* channel = ref.get();
        // Music the user switched off is skipped, so unmuting here does not bring it back.
        if (!channel || channel->ChannelType() != ChannelType::Music || !channel->IsOn()) continue;
        zv::AudioSource* source = channel->audioSource();
        // Giving the music back while it still plays must not restart the tune.
        bool playing = source && source->isPlaying();
        if (newMuteValue || !playing) channel->Stop(newMuteValue);
        channel->Mute(newMuteValue);
    }
}

void MusicOffHere::Awake() {
    MuteMusic(true);
}

void MusicOffHere::MuteMusic(bool value) {
    if (AudioManager* manager = AudioManager::Instance.get()) manager->MuteMusic(value);
}

}  // namespace zorvani
