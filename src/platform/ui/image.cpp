/*
 * Builds the meshes of sprite and raw-texture images, works out their natural sizes, and tests
 * pointer hits against sprite alpha. OnPopulateMesh chooses between a plain quad, a nine-part
 * sliced grid, a cropped bar and a radial fan. Sprite rectangles are in texture pixels from the
 * bottom, while mesh texture coordinates run from the top, so UvOf flips them on the way. The hit
 * test repeats the aspect and border steps of the mesh in reverse, going from a local point to a
 * texture position, so a change to either layout must be made in both places.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zv {

namespace {

// A pixel rectangle of a texture in draw-list texture coordinates.
Rect UvOf(const Texture2D& tex, Rect px) {
    // Clamping to 1 avoids a division by zero for an empty texture.
    float w = static_cast<float>(std::max(1, tex.width())),
          h = static_cast<float>(std::max(1, tex.height()));
    // The flipped origin is the top edge of the rectangle: rows 0 to 16 of a 64-pixel-high texture
    // give v = 0.75 with height 0.25.
    return {px.x / w, 1.f - px.yMax() / h, px.width / w, px.height / h};
}

// Borders shrink proportionally when the rectangle cannot hold them.
void AdjustBorders(float border[4], Rect rect) {
    // Borders are ordered left, bottom, right, top, so entries axis and axis + 2 are opposite
    // sides. Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5, which meet
    // exactly.
    for (int axis = 0; axis < 2; ++axis) {
        float size = axis == 0 ? rect.width : rect.height;
        float combined = border[axis] + border[axis + 2];
        if (size < combined && combined != 0.f) {
            float ratio = size / combined;
            border[axis] *= ratio;
            border[axis + 2] *= ratio;
        }
    }
}

// The point where a ray from the centre at `deg` leaves the unit square, in [0, 1]^2.
Vector2 SquarePoint(float deg) {
    float rad = deg * Mathf::Deg2Rad;
    float cx = std::cos(rad), sy = std::sin(rad);
    // Dividing by the larger component pushes the point from the circle out to the square: 0
    // degrees gives (1, 0.5) and 45 degrees gives (1, 1). Sine and cosine are not both zero, so m
    // is positive.
    float m = std::max(std::fabs(cx), std::fabs(sy));
    return {0.5f + 0.5f * cx / m, 0.5f + 0.5f * sy / m};
}

}  // namespace

float Image::ReferencePixelsPerUnit() const {
    if (!gameObject()) return 100.f;
    Canvas* c = canvas();
    return c ? c->rootCanvas()->referencePixelsPerUnit : 100.f;
}

float Image::pixelsPerUnit() const {
    const auto& s = activeSprite();
    float spritePpu = s ? s->pixelsPerUnit : 100.f;
    // The result is sprite pixels per canvas unit: a sprite density of 200 against a reference of
    // 100 gives 2, so 128 pixels span 64 units.
    return spritePpu / ReferencePixelsPerUnit();
}

void Image::SetNativeSize() {
    const auto& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    float ppu = pixelsPerUnit() * pixelsPerUnitMultiplier;
    if (ppu <= 0.f) return;
    // The anchors are brought together first, so that sizeDelta stands for the whole size and not
    // for an offset from a stretched span.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(s->rect.size() / ppu);
}

float Image::PreferredSize(int axis) const {
    const auto& s = activeSprite();
    if (!s) return 0.f;
    float ppu = pixelsPerUnit();
    // A sliced image can shrink until its centre vanishes, so it asks for no more than its two
    // borders along the axis.
    if (type == Type::Sliced) {
        float b = axis == 0 ? s->border.left + s->border.right : s->border.bottom + s->border.top;
        return b / ppu;
    }
    return (axis == 0 ? s->rect.width : s->rect.height) / ppu;
}

uint64_t Image::MeshKey() const {
    const auto& s = activeSprite();
    // The sprite's address alone would miss edits made to it in place, so the fields that shape
    // the mesh are digested too. Any new setting that OnPopulateMesh reads must be added here, or
    // the cached mesh goes stale.
    uint64_t h = HashValue(HASH_SEED, s.get());
    if (s) {
        h = HashValue(h, s->rect);
        h = HashValue(h, s->border);
        h = HashValue(h, s->pixelsPerUnit);
        if (s->texture) {
            h = HashValue(h, s->texture->width());
            h = HashValue(h, s->texture->height());
        }
    }
    h = HashValue(h, type);
    h = HashValue(h, preserveAspect);
    h = HashValue(h, fillCenter);
    h = HashValue(h, fillMethod);
    h = HashValue(h, fillOrigin);
    h = HashValue(h, fillAmount);
    h = HashValue(h, fillClockwise);
    return HashValue(h, pixelsPerUnitMultiplier);
}

Rect Image::AspectRect(Rect r, Vector2 spriteSize) const {
    if (spriteSize.x <= 0.f || spriteSize.y <= 0.f || r.width <= 0.f || r.height <= 0.f) return r;
    RectTransform* rt = rectTransform();
    Vector2 pivot = rt ? rt->pivot() : Vector2{0.5f, 0.5f};
    float spriteRatio = spriteSize.x / spriteSize.y;
    // The side that is too long is shortened, and the freed space is split by the pivot. A square
    // sprite in a 200 by 100 rectangle becomes 100 wide, and a pivot of 0.5 moves x by 50.
    if (spriteRatio > r.width / r.height) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(UIMesh& mesh, Rect rect, const MeshContext& context) {
    const auto& s = activeSprite();
    if (!s || !s->texture) {
        // Without a sprite or texture the image is still drawn, as an untextured rectangle.
        mesh.AddQuad(nullptr, rect, {0, 0, 1, 1});
        return;
    }
    // The density reference comes from the context, which is part of the mesh digest, so a change
    // to it leads to a rebuild.
    float ppu = s->pixelsPerUnit / context.referencePixelsPerUnit * pixelsPerUnitMultiplier;
    // A sliced sprite without borders falls through and is drawn as a plain quad. The sliced path
    // returns before preserveAspect is applied.
    if (type == Type::Sliced && s->border.any() && ppu > 0.f) {
        SlicedMesh(mesh, rect, ppu);
        return;
    }
    if (preserveAspect) rect = AspectRect(rect, s->rect.size());
    if (type == Type::Filled) {
        FilledMesh(mesh, rect);
        return;
    }
    mesh.AddQuad(s->texture, rect, s->uvRect());
}

void Image::SlicedMesh(UIMesh& mesh, Rect r, float ppu) const {
    const Sprite& s = *activeSprite();
    // Borders are converted from sprite pixels to local units: 10 pixels at ppu 2 take 5 units.
    float border[4] = {s.border.left / ppu, s.border.bottom / ppu, s.border.right / ppu,
                       s.border.top / ppu};
    AdjustBorders(border, r);
    const float xs[4] = {r.xMin(), r.xMin() + border[0], r.xMax() - border[2], r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + border[1], r.yMax() - border[3], r.yMax()};
    Rect sr = s.rect;
    // The texture cuts keep the full borders even when the drawn ones were shrunk, so a tight
    // rectangle squeezes the corners instead of cropping them.
    const float us[4] = {sr.xMin(), sr.xMin() + s.border.left, sr.xMax() - s.border.right,
                         sr.xMax()};
    const float vs[4] = {sr.yMin(), sr.yMin() + s.border.bottom, sr.yMax() - s.border.top,
                         sr.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            Rect cell = Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]);
            // Cells collapse when a border is zero or the borders use up the whole rectangle; they
            // add no vertices.
            if (cell.width <= 0.f || cell.height <= 0.f) continue;
            mesh.AddQuad(s.texture, cell,
                         UvOf(*s.texture, Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1])));
        }
}

void Image::FilledMesh(UIMesh& mesh, Rect r) const {
    const Sprite& s = *activeSprite();
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0.f) return;
    Rect px = s.rect;
    if (fillMethod == FillMethod::Radial360) {
        RadialMesh(mesh, r, px);
        return;
    }
    bool horizontal = fillMethod == FillMethod::Horizontal;
    bool fromFar = fillOrigin == 1;  // right or top
    if (horizontal) {
        // Rectangle and sprite pixels are cut by the same fraction, so the picture is revealed
        // rather than squashed: 0.25 of a 200-unit, 64-pixel image shows 16 pixels across 50
        // units.
        float w = r.width * amount, pw = px.width * amount;
        if (fromFar) {
            // The far edge is read while the width still has its old value; shrinking the width
            // first would move that edge.
            r.x = r.xMax() - w;
            px.x = px.xMax() - pw;
        }
        r.width = w;
        px.width = pw;
    } else {
        float h = r.height * amount, ph = px.height * amount;
        if (fromFar) {
            r.y = r.yMax() - h;
            px.y = px.yMax() - ph;
        }
        r.height = h;
        px.height = ph;
    }
    mesh.AddQuad(s.texture, r, UvOf(*s.texture, px));
}

// A pie from the origin side, swept by fillAmount of a full turn around the centre.
void Image::RadialMesh(UIMesh& mesh, Rect r, Rect px) const {
    const Sprite& s = *activeSprite();
    static constexpr float ORIGIN_DEG[4] = {-90.f, 0.f, 90.f, 180.f};
    // Origins 0 to 3 start at the bottom, right, top and left. The double modulo wraps values
    // outside that range, negative ones too: -1 becomes 3.
    float start = ORIGIN_DEG[((fillOrigin % 4) + 4) % 4];
    // Angles grow anticlockwise, so a clockwise fill sweeps by a negative amount.
    float sweep = 360.f * Mathf::Clamp01(fillAmount) * (fillClockwise ? -1.f : 1.f);
    Rect uv = UvOf(*s.texture, px);
    auto vertexAt = [&](Vector2 n) {
        UIVertex v;
        v.position = {r.x + n.x * r.width, r.y + n.y * r.height};
        v.uv = {uv.x + n.x * uv.width, uv.yMax() - n.y * uv.height};
        return v;
    };
    std::vector<UIVertex> fan{vertexAt({0.5f, 0.5f}), vertexAt(SquarePoint(start))};
    // Each corner the sweep passes is a vertex, so the pie follows the square's edges.
    float end = start + sweep;
    float step = sweep < 0.f ? -90.f : 90.f;
    // Corners lie at 45 degrees plus multiples of 90, and this finds the first one in the sweep
    // direction. A clockwise quarter from the bottom starts at -90 and ends at -180: floor(-1.5)
    // is -2, so the corner is -135, the bottom left.
    float corner = sweep < 0.f ? std::floor((start - 45.f) / 90.f) * 90.f + 45.f
                               : std::ceil((start - 45.f) / 90.f) * 90.f + 45.f;
    if (corner == start) corner += step;
    // The comparison is strict because a corner that falls exactly on the end is added by the end
    // vertex below.
    for (; sweep < 0.f ? corner > end : corner < end; corner += step)
        fan.push_back(vertexAt(SquarePoint(corner)));
    fan.push_back(vertexAt(SquarePoint(end)));
    std::vector<uint32_t> idx;
    // Each triangle joins the centre, vertex 0, to two neighbouring edge points. A full turn has 6
    // edge points and so 5 triangles.
    for (uint32_t i = 1; i + 1 < fan.size(); ++i) idx.insert(idx.end(), {0, i, i + 1});
    mesh.AddTriangles(s.texture, fan.data(), fan.size(), idx.data(), idx.size());
}

bool Image::IsRaycastLocationValid(Vector2 local, const MeshContext& context) const {
    if (alphaHitTestMinimumThreshold <= 0.f) return true;
    // Alpha does not exceed 1, so a higher threshold rejects every hit.
    if (alphaHitTestMinimumThreshold > 1.f) return false;
    const auto& s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !s->texture || !rt) return true;
    const Texture2D& tex = *s->texture;
    if (!tex.hasAlpha()) {
        // The flag limits the message to one per image; the hit is then accepted on the rectangle
        // test alone.
        if (!_warnedUnreadable) Log("Image: alpha hit test needs a texture with alpha: " + name());
        _warnedUnreadable = true;
        return true;
    }
    Rect r = rt->rect();
    if (preserveAspect && type != Type::Sliced) r = AspectRect(r, s->rect.size());
    if (r.width <= 0.f || r.height <= 0.f) return false;
    // The local point is relative to the pivot; from here on it is measured from the bottom left
    // corner of the drawn rectangle.
    Vector2 p = local - r.min();
    Rect sr = s->rect;
    if (type == Type::Sliced && s->border.any()) {
        float ppu = s->pixelsPerUnit / context.referencePixelsPerUnit * pixelsPerUnitMultiplier;
        const float b[4] = {s->border.left, s->border.bottom, s->border.right, s->border.top};
        float adj[4] = {b[0] / ppu, b[1] / ppu, b[2] / ppu, b[3] / ppu};
        AdjustBorders(adj, r);
        float* comp[2] = {&p.x, &p.y};
        for (int axis = 0; axis < 2; ++axis) {
            float size = axis == 0 ? r.width : r.height,
                  spriteSize = axis == 0 ? sr.width : sr.height;
            float& v = *comp[axis];
            if (v <= adj[axis]) continue;
            if (size - v <= adj[axis + 2]) {
                v -= size - spriteSize;
                continue;
            }
            // The stretched middle maps linearly onto the sprite's middle. With a width of 200, a
            // 64-pixel sprite, borders of 10 and ppu 1, a point at 100 gives t = 0.5 and lands on
            // pixel 32.
            float t = Mathf::InverseLerp(adj[axis], size - adj[axis + 2], v);
            v = Mathf::Lerp(b[axis], spriteSize - b[axis + 2], t);
        }
    } else {
        // Unsliced images scale as a whole: 50 units into a width of 200 is pixel 16 of a 64-pixel
        // sprite.
        p = {p.x * sr.width / r.width, p.y * sr.height / r.height};
    }
    // These coordinates stay measured from the bottom, without the flip that UvOf makes for
    // drawing.
    float u = (sr.x + p.x) / static_cast<float>(tex.width());
    float v = (sr.y + p.y) / static_cast<float>(tex.height());
    return tex.GetAlphaBilinear(u, v) >= alphaHitTestMinimumThreshold;
}

// ---- RawImage ----

uint64_t RawImage::MeshKey() const {
    uint64_t h = HashValue(HASH_SEED, texture.get());
    if (texture) {
        h = HashValue(h, texture->width());
        h = HashValue(h, texture->height());
    }
    return HashValue(h, uvRect);
}

void RawImage::OnPopulateMesh(UIMesh& mesh, Rect rect, const MeshContext&) {
    // uvRect counts from the bottom and the mesh from the top, so a y of 0 with height 0.25
    // becomes v = 0.75. A missing texture gives an untextured quad.
    mesh.AddQuad(texture, rect, {uvRect.x, 1.f - uvRect.yMax(), uvRect.width, uvRect.height});
}

float RawImage::preferredWidth() const {
    // The natural size covers just the part shown: a 256-pixel texture with a uvRect width of 0.5
    // prefers 128.
    return texture ? texture->width() * uvRect.width : 0.f;
}
float RawImage::preferredHeight() const {
    return texture ? texture->height() * uvRect.height : 0.f;
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({preferredWidth(), preferredHeight()});
}

}  // namespace zv
