// The finger effects of the magic paint game: sparkle particle systems, two trails used by
// turns so a new press never joins the last trail, and a pointer sprite under the finger.
// Leaves out where the finger is: the cover moves the emitter (EraseMask).
#pragma once

#include <array>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace zorvani {

class EffectEmitter : public zv::Behaviour {
  public:
    // Scene data.
    std::vector<zv::Ref<zv::ParticleSystem>> _ParticleSystems;
    std::array<zv::Ref<zv::TrailRenderer>, 2> _TrailRenderers;
    zv::Ref<zv::SpriteRenderer> _pointerSprite;
    // Which trail the current press draws with: true is the first.
    bool toggleTrails = false;

    void StartEmite();
    void StopEmite();
    // Places the emitter at a world position.
    void SetPos(zv::Vector3 position);

  protected:
    void Awake() override;
};

}  // namespace zorvani
