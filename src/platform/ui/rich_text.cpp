/*
 * Finds which markup link lies under a screen point by carrying the point back into the label's
 * local space and then into layout pixels. The hit test reads the same cached layout and origin
 * that the label draws from, so the clickable area follows the drawn text.
 */
#include "platform/ui/rich_text.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zv {

int RichText::FindLinkIndexAt(Vector2 screenPoint) {
    RectTransform* rt = rectTransform();
    if (!rt) return -1;
    Canvas* c = canvas();
    Matrix4x4 toScreen = c ? c->worldToScreenMatrix() : Matrix4x4::identity();
    Affine2D inverse;
    // A transform that can't be inverted has no local point to test, so no link is reported.
    if (!Affine2D::From(toScreen * rt->localToWorldMatrix()).Invert(inverse)) return -1;
    Vector2 local = inverse.Apply(screenPoint);
    float ppu = CanvasPixelsPerUnit();
    Rect rect = rt->rect();
    const TextLayout& layout = LayoutFor(rect, ppu);
    Vector2 origin = LayoutOrigin(rect, ppu);
    // Layout y runs downwards: at density 2, with origin.y 100, local.y 40 becomes 20 pixels below
    // the top.
    float x = local.x * ppu - origin.x, y = origin.y - local.y * ppu;
    for (const TextPiece& p : layout.pieces) {
        if (p.link < 0) continue;
        if (x >= static_cast<float>(p.x) && x < static_cast<float>(p.x + p.width) &&
            y >= static_cast<float>(p.top) && y < static_cast<float>(p.top + p.height))
            return p.link;
    }
    return -1;
}

std::optional<std::string> RichText::FindLinkAt(Vector2 screenPoint) {
    int index = FindLinkIndexAt(screenPoint);
    const auto& ids = currentLayout().linkIds;
    if (index < 0 || static_cast<std::size_t>(index) >= ids.size()) return std::nullopt;
    return ids[static_cast<std::size_t>(index)];
}

}  // namespace zv
