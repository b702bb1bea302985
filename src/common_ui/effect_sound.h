// Feedback sounds that may ring over each other (pops over the win tune) on an effect's own
// source, silent while the app's sound switch is off. Leaves out music and voices.
#pragma once

#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"

namespace zorvani {

// Plays `clip` once on `source`, unless the audio manager's sound channel is switched off.
void PlayEffectSound(zv::AudioSource* source, const std::shared_ptr<const zv::AudioClip>& clip);

// Plays its clip through PlayEffectSound, on the AudioSource of its object, whenever enabled.
class EffectSoundOnEnable : public zv::Behaviour {
  public:
    std::shared_ptr<const zv::AudioClip> clip;

  protected:
    void OnEnable() override;
};

}  // namespace zorvani
