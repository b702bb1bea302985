/*
 * Turns a clip index into a sound on one of two players. Both play methods meet in PlayOn, which
 * checks the index before handing the clip to PlayEffectSound.
 */
#include "puzzles/core/audio_facade.h"

#include <string>
#include <utility>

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
    // A negative or too large index is logged and plays nothing, so a scene with fewer clips keeps
    // running.
    if (index < 0 || index >= static_cast<int>(_clips.size())) {
        zv::Log("Puzzle sound " + std::to_string(index) + " has no clip");
        return;
    }
    PlayEffectSound(source, _clips[static_cast<std::size_t>(index)]);
}

AudioFacade* AddAudioFacade(zv::GameObject* go,
                            std::vector<std::shared_ptr<const zv::AudioClip>> clips) {
    auto* moves = go->AddComponent<zv::AudioSource>();
    moves->set_playOnAwake(false);
    auto* effects = go->AddComponent<zv::AudioSource>();
    effects->set_playOnAwake(false);
    // The fields are filled only after AddComponent, which works because Awake reads none of them.
    auto* facade = go->AddComponent<AudioFacade>();
    facade->_sourceMoves = moves;
    facade->_sourceEffects = effects;
    facade->_clips = std::move(clips);
    return facade;
}

}  // namespace zorvani
