/*
 * Keeps one list of the masks alive and tells a sprite renderer which of them reach it, whether
 * they changed and how strongly each covers a point. Construction and destruction edit the list
 * and bump its version, while setters bump the mask's own version. Renderers mix both into their
 * cache keys, so a setter that skipped the bump would leave an old stencil on screen.
 */
#include "platform/render/sprite_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace zv {

namespace {

struct MaskRegistry {
    std::vector<SpriteMask*> masks;
    uint64_t version = 1;
};
MaskRegistry& Masks() {
    static MaskRegistry r;
    return r;
}

}  // namespace

SpriteMask::SpriteMask() {
    Masks().masks.push_back(this);
    ++Masks().version;
}

SpriteMask::~SpriteMask() {
    auto& all = Masks().masks;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    ++Masks().version;
}

void SpriteMask::set_sprite(std::shared_ptr<const Sprite> s) {
    _sprite = std::move(s);
    ++_version;
}

void SpriteMask::set_alphaCutoff(float c) {
    // Staying below 1 keeps the divisor in CoverageAtPixel at 0.001 or more.
    _alphaCutoff = Mathf::Clamp(c, 0.f, 0.999f);
    ++_version;
}

void SpriteMask::set_isCustomRangeActive(bool v) {
    _customRange = v;
    ++_version;
}

void SpriteMask::set_frontSortingOrder(int v) {
    _front = v;
    ++_version;
}

void SpriteMask::set_backSortingOrder(int v) {
    _back = v;
    ++_version;
}

bool SpriteMask::Affects(const SpriteRenderer& renderer) const {
    if (!isActiveAndEnabled() || !_sprite || !_sprite->texture) return false;
    // With back 0 and front 2, orders 1 and 2 pass and 0 does not.
    if (_customRange && (renderer.sortingOrder() <= _back || renderer.sortingOrder() > _front))
        return false;
    Transform* scope = transform()->parent();
    return !scope || renderer.transform()->IsChildOf(scope);
}

uint64_t SpriteMask::Signature() const {
    uint64_t h = SignatureMix(_version, transform()->version());
    // Switching a mask off or on has to change the signature too.
    h = SignatureMix(h, isActiveAndEnabled() ? 1 : 2);
    if (_sprite && _sprite->texture) h = SignatureMix(h, _sprite->texture->version());
    return h;
}

// Needs a sprite with a texture; Affects rejects masks that lack one.
float SpriteMask::CoverageAtPixel(float px, float py) const {
    const Texture2D& t = *_sprite->texture;
    const Rect& r = _sprite->rect;
    // Bilinear alpha between pixel centres; nothing outside the sprite's rect.
    float fx = px - 0.5f, fy = py - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto alpha = [&](int x, int y) -> float {
        if (x < static_cast<int>(r.xMin()) || y < static_cast<int>(r.yMin()) ||
            x >= static_cast<int>(r.xMax()) || y >= static_cast<int>(r.yMax()))
            return 0.f;
        return t.GetAlpha(x, y) / 255.f;
    };
    float a = Mathf::LerpUnclamped(
        Mathf::LerpUnclamped(alpha(x0, y0), alpha(x0 + 1, y0), tx),
        Mathf::LerpUnclamped(alpha(x0, y0 + 1), alpha(x0 + 1, y0 + 1), tx), ty);
    // Cutoff 0.2 turns alpha 0.6 into (0.6 - 0.2) / 0.8 = 0.5.
    return Mathf::Clamp01((a - _alphaCutoff) / (1.f - _alphaCutoff));
}

const std::vector<SpriteMask*>& SpriteMask::All() {
    return Masks().masks;
}
uint64_t SpriteMask::RegistryVersion() {
    return Masks().version;
}

}  // namespace zv
