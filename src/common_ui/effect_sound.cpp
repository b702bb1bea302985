/*
 * Plays a clip once on the given source after asking the audio manager's sound channel whether
 * effects are on; with no manager or no such channel, the clip still plays.
 */
#include "common_ui/effect_sound.h"

#include "audio/audio_manager.h"

namespace zorvani {

void PlayEffectSound(zv::AudioSource* source, const std::shared_ptr<const zv::AudioClip>& clip) {
    if (!source || !clip) return;
    if (AudioManager::Instance) {
        Channel* sound = AudioManager::Instance->GetChannel(ChannelType::Sound);
        if (sound && !sound->IsOn()) return;
    }
    source->PlayOneShot(clip);
}

void EffectSoundOnEnable::OnEnable() {
    PlayEffectSound(GetComponent<zv::AudioSource>(), clip);
}

}  // namespace zorvani
