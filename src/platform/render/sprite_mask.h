// Sprite masks: an invisible sprite shape that shows (or hides) masked sprite renderers.
// Leaves out sorting groups and masks on UI graphics (those use RectMask2D).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/render/texture.h"

namespace zv {

class SpriteRenderer;

// A mask reaches the masked renderers under its parent (the whole scene for a root mask) and,
// with a custom range, only those with back < sortingOrder <= front. Where its alpha passes
// the cutoff a renderer set to visible-inside shows; visible-outside is the reverse. Masked
// sprites are stencilled on the CPU into a copy of their pixels, rebuilt only when the sprite,
// a mask or their relative placement changes, so masking is exact on every backend.
class SpriteMask : public Behaviour {
  public:
    SpriteMask();
    ~SpriteMask() override;

    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void set_sprite(std::shared_ptr<const Sprite> s);
    float alphaCutoff() const { return _alphaCutoff; }
    void set_alphaCutoff(float c);
    bool isCustomRangeActive() const { return _customRange; }
    void set_isCustomRangeActive(bool v);
    int frontSortingOrder() const { return _front; }
    void set_frontSortingOrder(int v);
    int backSortingOrder() const { return _back; }
    void set_backSortingOrder(int v);

    bool Affects(const SpriteRenderer& renderer) const;
    // Changes with the mask's properties, sprite pixels and placement.
    uint64_t Signature() const;

    // Coverage of the mask in its own sprite's pixel space, 0..1 (soft over the alpha ramp
    // above the cutoff, so stencilled edges stay smooth).
    float CoverageAtPixel(float px, float py) const;

    static const std::vector<SpriteMask*>& All();
    // Bumped when a mask comes or goes.
    static uint64_t RegistryVersion();

  private:
    std::shared_ptr<const Sprite> _sprite;
    float _alphaCutoff = 0.2f;
    bool _customRange = false;
    int _front = 0;
    int _back = 0;
    uint64_t _version = 1;
};

}  // namespace zv
