// UI images: a sprite (simple, nine-sliced or filled) or a raw texture region, with native
// sizing and hits that can skip transparent pixels.
// Leaves out tiled images and sprite meshes; images are quads.
#pragma once

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"

namespace zv {

class Sprite;
class Texture2D;

class Image : public Graphic, public ILayoutElement {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    std::shared_ptr<const Sprite> sprite;
    // Shown instead of `sprite` while set (a state image over the normal one).
    std::shared_ptr<const Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1.f;
    // Hits on pixels with alpha below this pass through (0 = the whole rectangle is hit).
    // The sprite's texture must stay readable.
    float alphaHitTestMinimumThreshold = 0.f;

    const std::shared_ptr<const Sprite>& activeSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }
    // Sprite pixels per canvas unit: the sprite's density over the canvas's reference.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels at that density.
    void SetNativeSize();

    bool filtersRaycasts() const override { return alphaHitTestMinimumThreshold > 0.f; }
    bool IsRaycastLocationValid(Vector2 local, const MeshContext& context) const override;

    float minWidth() const override { return 0.f; }
    float preferredWidth() const override { return PreferredSize(0); }
    float minHeight() const override { return 0.f; }
    float preferredHeight() const override { return PreferredSize(1); }

  protected:
    void OnPopulateMesh(UIMesh& mesh, Rect rect, const MeshContext& context) override;
    uint64_t MeshKey() const override;

  private:
    float PreferredSize(int axis) const;
    float ReferencePixelsPerUnit() const;
    Rect AspectRect(Rect rect, Vector2 spriteSize) const;
    void SlicedMesh(UIMesh& mesh, Rect rect, float ppu) const;
    void FilledMesh(UIMesh& mesh, Rect rect) const;
    void RadialMesh(UIMesh& mesh, Rect rect, Rect uv) const;

    mutable bool _warnedUnreadable = false;
};

// A texture region drawn as is (photos, render results).
class RawImage : public Graphic, public ILayoutElement {
  public:
    std::shared_ptr<Texture2D> texture;
    // Region of the texture, normalised with v = 0 at the bottom.
    Rect uvRect{0.f, 0.f, 1.f, 1.f};

    void SetNativeSize();
    float minWidth() const override { return 0.f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.f; }
    float preferredHeight() const override;

  protected:
    void OnPopulateMesh(UIMesh& mesh, Rect rect, const MeshContext& context) override;
    uint64_t MeshKey() const override;
};

}  // namespace zv
