#include "puzzles/core/audio_facade.h"

#include <string>

#include "common_ui/effect_sound.h"
#include "platform/core/log.h"
#include "scene_flow/app_service.h"

namespace zorvani {

void AudioFacade::Awake() {
    Instance = this;
}

void AudioFacade::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void AudioFacade::PlayMoveEffect(int index) {
    PlayOn(_sourceMoves.get(), index);
}

void AudioFacade::PlaySoundEffect(int indexClip) {
    PlayOn(_sourceEffects.get(), indexClip);
}

void AudioFacade::PlayOn(zv::AudioSource* source, int index) {
    if (index < 0 || index >= static_cast<int>(_clips.size())) {
        zv::Log("Puzzle sound " + std::to_string(index) + " has no clip");
        return;
    }
    PlayEffectSound(source, _clips[static_cast<std::size_t>(index)]);
}

}  // namespace zorvani
