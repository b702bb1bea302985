// Sprites drawn in the world: a textured quad through the object's full 3D transform.
// Leaves out sliced and tiled draw modes (UI images do those) and sorting groups.
#pragma once

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace zv {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public WorldRenderer {
  public:
    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void set_sprite(std::shared_ptr<const Sprite> s);
    Color color() const { return _color; }
    void set_color(Color c);
    bool flipX() const { return _flipX; }
    void set_flipX(bool v);
    bool flipY() const { return _flipY; }
    void set_flipY(bool v);
    SpriteMaskInteraction maskInteraction() const { return _maskInteraction; }
    void set_maskInteraction(SpriteMaskInteraction m);
    // Optional: its tint multiplies the colour and its blend mode is used.
    const std::shared_ptr<Material>& material() const { return _material; }
    void set_material(std::shared_ptr<Material> m);

    // The sprite's rectangle in local units (pivot at the origin), after flips.
    Rect localBounds() const;

    void Draw(DrawList& list, const Camera& camera) override;

  protected:
    uint64_t ContentSignature() const override;

  private:
    // The texture to draw (the sprite's, or the masked copy) and its uv rect; null to skip.
    const Texture2D* Source(Rect& uv);
    // Whether the drawn texture has opaque texels on its outline (cached per texture version).
    bool HasOpaqueEdge(const Texture2D& texture);

    std::shared_ptr<const Sprite> _sprite;
    Color _color = Color::white();
    bool _flipX = false;
    bool _flipY = false;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
    std::shared_ptr<Material> _material;
    std::unique_ptr<Texture2D> _masked;  // the sprite with the masks' stencil applied
    uint64_t _maskedKey = 0;
    uint64_t _edgeKey = 0;
    bool _opaqueEdge = true;
};

}  // namespace zv
