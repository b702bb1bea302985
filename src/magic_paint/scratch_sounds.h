// The sounds of scratching: a soft shimmer while the cover comes away and a twinkle at the
// first scratch, both silent while the sound switch is off. Leaves out what is scratched
// (EraseMask raises the events listened to here).
#pragma once

#include <memory>

#include "platform/audio/audio.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class EraseMask;

class ScratchSounds : public zv::Behaviour {
  public:
    // Scene data.
    zv::Ref<EraseMask> mask;
    zv::Ref<zv::AudioSource> _shimmerSource;
    zv::Ref<zv::AudioSource> _twinkleSource;
    std::shared_ptr<const zv::AudioClip> shimmer;
    std::shared_ptr<const zv::AudioClip> twinkle;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnScratched();
    void OnFirstScratch();

    zv::EventToken _scratchToken = 0;
    zv::EventToken _startToken = 0;
};

}  // namespace zorvani
