/*
 * Turns a scene's list of clips into a map by id on waking and plays clips from it on request.
 * Playing needs both a registered id and a live source; if either is missing, a line is logged and
 * nothing sounds. The map is filled once, so later changes to the list have no effect.
 */
#include "audio/sound_scene_controller.h"

#include "platform/core/log.h"

namespace zorvani {

void SoundSceneController::Awake() {
    Instance = this;
    for (const AudioTrigger& trigger : _sounds) {
        // A repeated id is a slip in the scene: the first clip keeps the id.
        if (!_soundsDictionary.emplace(trigger.id, trigger.audioClip).second)
            zv::Log("SoundSceneController: sound id " + trigger.id + " is registered twice");
    }
}

void SoundSceneController::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void SoundSceneController::PlaySound(std::string_view id) {
    // The map's std::less<> allows this lookup by string_view without building a string.
    auto it = _soundsDictionary.find(id);
    if (it == _soundsDictionary.end()) {
        zv::Log("SoundSceneController: no sound with id " + std::string(id));
        return;
    }
    zv::AudioSource* source = _audioSource.get();
    if (!source) {
        zv::Log("SoundSceneController: no audio source for " + std::string(id));
        return;
    }
    source->PlayOneShot(it->second);
}

}  // namespace zorvani
