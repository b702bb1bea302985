/*
 * Adds an audio source to an object and loads its effect by short name, so the caller receives a
 * ready component.
 */
#include "drawing_studio/scenes/studio_sound.h"

#include <string>

#include "platform/services/resources.h"

namespace zorvani {

zv::AudioSource* StudioSound(zv::GameObject* go, std::string_view clip) {
    auto* source = go->AddComponent<zv::AudioSource>();
    source->set_playOnAwake(false);
    std::string path = "Audio/Sfx/";
    path += clip;
    source->set_clip(zv::Resources::Load<zv::AudioClip>(path));
    return source;
}

}  // namespace zorvani
