/*
 * Switches a group of finger effects on and off together and moves them as one object. Awake puts
 * them at rest, a start flips toggleTrails to pick one of two trails, and a stop leaves that
 * choice alone so that the next start takes the other.
 */
#include "magic_paint/effect_emitter.h"

namespace zorvani {

void EffectEmitter::Awake() {
    toggleTrails = false;
    StopEmite();
}

void EffectEmitter::StartEmite() {
    for (const zv::Ref<zv::ParticleSystem>& ref : _ParticleSystems)
        if (zv::ParticleSystem* system = ref.get()) system->Play();
    // Awake leaves this false, so the first press turns it true and draws with trail 0, the second
    // with trail 1, the third with trail 0 again.
    toggleTrails = !toggleTrails;
    zv::TrailRenderer* active = _TrailRenderers[toggleTrails ? 0 : 1].get();
    zv::TrailRenderer* resting = _TrailRenderers[toggleTrails ? 1 : 0].get();
    if (resting) {
        resting->set_emitting(false);
        resting->gameObject()->SetActive(false);
    }
    if (active) {
        // The trail starts where the finger is now, not where the last press using it ended.
        active->gameObject()->SetActive(true);
        active->Clear();
        active->set_emitting(true);
    }
    if (zv::SpriteRenderer* pointer = _pointerSprite.get()) pointer->gameObject()->SetActive(true);
}

void EffectEmitter::StopEmite() {
    for (const zv::Ref<zv::ParticleSystem>& ref : _ParticleSystems)
        if (zv::ParticleSystem* system = ref.get()) system->Stop();
    for (const zv::Ref<zv::TrailRenderer>& ref : _TrailRenderers)
        if (zv::TrailRenderer* trail = ref.get()) trail->set_emitting(false);
    if (zv::SpriteRenderer* pointer = _pointerSprite.get()) pointer->gameObject()->SetActive(false);
}

void EffectEmitter::SetPos(zv::Vector3 position) {
    transform()->set_position(position);
}

}  // namespace zorvani
