/*
 * Draws a sprite as a quad projected to the screen, using a copy stencilled on the CPU when masks
 * apply. Draw asks Source for the texture and its uv rect, projects the four corners, and lets
 * HasOpaqueEdge decide between a smooth-edged and a plain quad. Setters call Touch on a real
 * change, while ContentSignature covers what changes behind the renderer's back: texture, material
 * and masks. The stencil and the edge test are each cached under a hash key, so the per-pixel work
 * is repeated when a key changes and not on every draw.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_mask.h"

namespace zv {

namespace {

// A 2D affine map x' = a*x + b*y + c, y' = d*x + e*y + f.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    // Applies this map first and then o: a scale by 2 followed by a shift by 3 takes x = 1 to 5.
    // Swapping the two operands gives 8 instead.
    Affine2 Then(const Affine2& o) const {
        return {o.a * a + o.b * d, o.a * b + o.b * e, o.a * c + o.b * f + o.c,
                o.d * a + o.e * d, o.d * b + o.e * e, o.d * c + o.e * f + o.f};
    }
    // On a near-zero determinant the map has flattened the plane to a line or a point; out is left
    // untouched and the caller must check the result.
    bool Invert(Affine2& out) const {
        float det = a * e - b * d;
        if (std::fabs(det) < 1e-12f) return false;
        float inv = 1.f / det;
        out = {e * inv, -b * inv, (b * f - e * c) * inv, -d * inv, a * inv, (d * c - a * f) * inv};
        return true;
    }
    // Keeps the x and y rows and drops z, so masking is worked out on the world's XY plane. An
    // object turned 90 degrees about Y collapses to a line here and fails Invert.
    static Affine2 FromWorld(const Matrix4x4& m) {
        return {m.at(0, 0), m.at(0, 1), m.at(0, 3), m.at(1, 0), m.at(1, 1), m.at(1, 3)};
    }
};

// Sprite pixel coordinates (of its texture) to the sprite's local units, flips applied.
Affine2 PixelToLocal(const Sprite& s, bool flipX, bool flipY) {
    // The offset sends the rect's own corner to the corner of the bounds. With rect.x 32, 100
    // pixels per unit and b.x -0.5, pixel 32 gives 0.32 + (-0.5 - 0.32) = -0.5. A flip negates the
    // whole result, mirroring about the pivot.
    Rect b = s.bounds();
    float k = 1.f / s.pixelsPerUnit;
    float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    return {sx * k, 0, sx * (b.x - s.rect.x * k), 0, sy * k, sy * (b.y - s.rect.y * k)};
}

// Limits for the stencilled copy: its longest side in pixels, and its pixels per sprite texel
// along one axis. The scale stays at 1 or more, so a sprite already past the side limit keeps its
// own size.
constexpr float MASK_MAX_SIDE = 2048.f;
constexpr int MASK_MAX_SCALE = 8;

// The sprite's colour at a point in texture pixels, bilinear (or nearest) inside its rect only.
Color32 SampleWithin(const Texture2D& t, const Rect& r, Vector2 p) {
    int xMin = static_cast<int>(r.xMin()), yMin = static_cast<int>(r.yMin());
    int xMax = static_cast<int>(r.xMax()) - 1, yMax = static_cast<int>(r.yMax()) - 1;
    auto at = [&](int x, int y) {
        // Clamping to the rect keeps neighbours on a shared atlas from bleeding into the sprite's
        // border.
        return t.GetPixel32(std::clamp(x, xMin, xMax), std::clamp(y, yMin, yMax)).ToColor();
    };
    if (t.filterMode == FilterMode::Point)
        return Color32::From(
            at(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))));
    // Texel centres lie at half pixels: p.x = 3.5 gives x0 = 3 and tx = 0, the pure colour of
    // texel 3.
    float fx = p.x - 0.5f, fy = p.y - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    Color a = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx),
          b = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color32::From(Color::Lerp(a, b, ty));
}

struct MaskMap {
    const SpriteMask* mask;
    Affine2 toMaskPixels;  // from the masked sprite's texture pixels
};

// True when one component is at most a thousandth of the other, about 0.06 degrees off an axis. A
// zero-length edge counts as aligned.
bool AxisAligned(Vector2 e) {
    constexpr float TOLERANCE = 1e-3f;
    return std::fabs(e.x) <= TOLERANCE * std::fabs(e.y) ||
           std::fabs(e.y) <= TOLERANCE * std::fabs(e.x);
}

// A turned quad with its edges faded over one pixel (half inside, half outside), so opaque
// sprites do not show stair-stepped edges. Axis-aligned quads stay crisp and seamless
// against their neighbours; false when the quad is drawn plainly instead.
bool AddSmoothQuad(DrawList& list, const Texture2D* texture, BlendMode blend, const Vector2 c[4],
                   Rect uv, Color32 color) {
    Vector2 eu = c[3] - c[0], ev = c[1] - c[0];  // along u (left to right) and v (bottom to top)
    float det = eu.x * ev.y - eu.y * ev.x;
    if (AxisAligned(eu) && AxisAligned(ev)) return false;
    // The fade takes half a pixel from each side, so edges shorter than 2 pixels would lose over
    // half their length. A near-zero det would break the divisions in toUv.
    if (eu.sqrMagnitude() < 4.f || ev.sqrMagnitude() < 4.f || std::fabs(det) < 1e-6f) return false;
    // Screen point -> (s, t) across the quad, then to texture coordinates.
    auto toUv = [&](Vector2 p, bool clampInside) {
        Vector2 d = p - c[0];
        // Solves p - c[0] = s * eu + t * ev by cross products, which also holds for skewed quads.
        float s = (d.x * ev.y - d.y * ev.x) / det, t = (eu.x * d.y - eu.y * d.x) / det;
        if (clampInside) {
            s = Mathf::Clamp01(s);
            t = Mathf::Clamp01(t);
        }
        // Texture v runs downwards while t runs upwards, so t = 0 at the bottom edge maps to yMax.
        return Vector2{uv.xMin() + s * uv.width, uv.yMax() - t * uv.height};
    };
    float winding = det > 0.f ? -1.f : 1.f;  // corners run clockwise when det > 0
    // Vertices 0 to 3 are the inset corners in full colour, 4 to 7 the outset ones with alpha 0;
    // interpolating between the two rings makes the fade.
    DrawVertex v[8];
    Color32 clear = color;
    clear.a = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 toPrev = (c[(i + 3) % 4] - c[i]).normalized(),
                toNext = (c[(i + 1) % 4] - c[i]).normalized();
        // Outward normals of the two edges at this corner; their mitred sum moves both by one unit.
        Vector2 na = Vector2{-toPrev.y, toPrev.x} * winding,
                nb = Vector2{toNext.y, -toNext.x} * winding;
        // At a square corner the dot product is 0 and the sum of the normals is used as it is,
        // moving the corner one unit along each. At other angles the divisor rescales the sum so
        // that both edges still move by exactly one unit.
        Vector2 miter = (na + nb) / (1.f + Vector2::Dot(na, nb));
        Vector2 inner = c[i] - miter * 0.5f, outer = c[i] + miter * 0.5f;
        // The inner corner takes the uv of its real position, so the picture does not shift. The
        // outer one is clamped to the quad's uv rect and does not reach beyond the sprite's area.
        v[i] = {inner, color, toUv(inner, false)};
        v[i + 4] = {outer, clear, toUv(outer, true)};
    }
    // Two triangles fill the inner quad, and eight more form the four strips between the rings,
    // one strip per edge: 6 + 24 = 30 indices.
    static constexpr uint32_t INDICES[30] = {0, 1, 2, 0, 2, 3, 0, 4, 5, 0, 5, 1, 1, 5, 6,
                                             1, 6, 2, 2, 6, 7, 2, 7, 3, 3, 7, 4, 3, 4, 0};
    list.AddTriangles(texture, blend, v, 8, INDICES, 30);
    return true;
}

// Just reports the problem; Source then falls back to the unmasked texture.
void CheckReadable(const Texture2D& t, const char* what) {
    if (!t.isReadable())
        Log(std::string("SpriteRenderer: ") + what + " texture '" + t.name +
            "' is not readable (load it with AssetPixels::Readable); masking skipped");
}

}  // namespace

void SpriteRenderer::set_sprite(std::shared_ptr<const Sprite> s) {
    // Returning on an equal value lets callers set the sprite every frame without a Touch.
    if (s == _sprite) return;
    _sprite = std::move(s);
    Touch();
}

void SpriteRenderer::set_color(Color c) {
    if (c == _color) return;
    _color = c;
    Touch();
}

void SpriteRenderer::set_flipX(bool v) {
    if (v == _flipX) return;
    _flipX = v;
    Touch();
}

void SpriteRenderer::set_flipY(bool v) {
    if (v == _flipY) return;
    _flipY = v;
    Touch();
}

void SpriteRenderer::set_maskInteraction(SpriteMaskInteraction m) {
    if (m == _maskInteraction) return;
    _maskInteraction = m;
    Touch();
}

void SpriteRenderer::set_material(std::shared_ptr<Material> m) {
    _material = std::move(m);
    Touch();
}

Rect SpriteRenderer::localBounds() const {
    if (!_sprite) return {};
    Rect b = _sprite->bounds();
    // A flip mirrors about the pivot: x from -1 to 3 becomes -3 to 1, so the new minimum is the
    // old maximum negated.
    if (_flipX) b.x = -b.xMax();
    if (_flipY) b.y = -b.yMax();
    return b;
}

uint64_t SpriteRenderer::ContentSignature() const {
    uint64_t h = 0;
    if (_sprite && _sprite->texture) h = SignatureMix(h, _sprite->texture->version());
    if (_material) h = SignatureMix(h, _material->version());
    // Unmasked sprites stop here, so changes to masks do not alter their signature.
    if (_maskInteraction == SpriteMaskInteraction::None) return h;
    h = SignatureMix(h, SpriteMask::RegistryVersion());
    for (const SpriteMask* m : SpriteMask::All())
        if (m->Affects(*this)) h = SignatureMix(h, m->Signature());
    return h;
}

// Needs a sprite with a texture, which Draw checks first. The result belongs to the sprite or to
// _masked, so callers must not keep it past a change of either.
const Texture2D* SpriteRenderer::Source(Rect& uv) {
    const Texture2D* texture = _sprite->texture.get();
    uv = _sprite->uvRect();
    if (_maskInteraction == SpriteMaskInteraction::None) return texture;

    // Scratch list kept between calls to reuse its memory. It holds raw mask pointers, so it is
    // emptied before each use.
    static thread_local std::vector<MaskMap> maps;
    maps.clear();
    Affine2 spriteToWorld = PixelToLocal(*_sprite, _flipX, _flipY)
                                .Then(Affine2::FromWorld(transform()->localToWorldMatrix()));
    // The sprite's address is part of the key because two sprites can share a texture and differ
    // in rect. The flips become two bits, e.g. 2 for flipX alone.
    uint64_t key =
        SignatureMix(SignatureMix(texture->version(), reinterpret_cast<uintptr_t>(_sprite.get())),
                     uint64_t{_flipX} * 2 + _flipY);
    key = SignatureMix(key, static_cast<uint64_t>(_maskInteraction));
    for (const SpriteMask* m : SpriteMask::All()) {
        if (!m->Affects(*this)) continue;
        const Sprite& ms = *m->sprite();
        Affine2 maskToWorld = PixelToLocal(ms, false, false)
                                  .Then(Affine2::FromWorld(m->transform()->localToWorldMatrix()));
        Affine2 worldToMask;
        if (!maskToWorld.Invert(worldToMask)) continue;  // seen edge-on: it covers nothing
        // Goes from sprite texel through world space to mask texel, so one Apply per mask is
        // enough for each stencil pixel.
        Affine2 map = spriteToWorld.Then(worldToMask);
        maps.push_back({m, map});
        key = SignatureMix(SignatureMix(key, m->Signature()), reinterpret_cast<uintptr_t>(m));
        // Moving this sprite changes the map but not the mask's signature, so the map's numbers
        // must be in the key as well.
        for (float f : {map.a, map.b, map.c, map.d, map.e, map.f}) key = SignatureMixFloat(key, f);
    }
    bool inside = _maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    // With no mask in reach, nothing is inside one, so a visible-inside sprite is skipped and a
    // visible-outside sprite is drawn whole.
    if (maps.empty()) return inside ? nullptr : texture;
    if (!texture->isReadable()) {
        CheckReadable(*texture, "sprite");
        return texture;
    }
    // The copy holds just the sprite's rect, so it is drawn with the full uv range. This comes
    // before the cache test because a cached copy needs it too.
    uv = {0, 0, 1, 1};
    if (_masked && key == _maskedKey) return _masked.get();

    // Stencil at the finer of the sprite's and the masks' texel sizes, so a detailed mask over
    // a coarse sprite keeps its smooth edge.
    int k = 1;
    for (const MaskMap& mm : maps) {
        // Mask texels per sprite texel, from the area scale of the map between them.
        float maskTexels = std::sqrt(std::fabs(mm.toMaskPixels.a * mm.toMaskPixels.e -
                                               mm.toMaskPixels.b * mm.toMaskPixels.d));
        // Rounds up so mask detail is kept: 2.5 gives 3. The small subtraction stops rounding
        // noise such as 1.0005 from doubling the size.
        k = std::max(k, static_cast<int>(std::ceil(maskTexels - 1e-3f)));
    }
    const Rect& rect = _sprite->rect;
    // A rect 600 wide allows 2048 / 600 = 3 copy pixels per texel; the inner max keeps the upper
    // bound valid for very large sprites.
    k = std::clamp(
        k, 1, std::max(1, static_cast<int>(MASK_MAX_SIDE / std::max(rect.width, rect.height))));
    k = std::min(k, MASK_MAX_SCALE);
    int w = static_cast<int>(rect.width) * k, h = static_cast<int>(rect.height) * k;
    if (!_masked) _masked = std::make_unique<Texture2D>(w, h);
    if (_masked->width() != w || _masked->height() != h) _masked->Resize(w, h);
    _masked->filterMode = texture->filterMode;
    for (const MaskMap& mm : maps)
        if (!mm.mask->sprite()->texture->hasAlpha())
            Log("SpriteRenderer: mask texture '" + mm.mask->sprite()->texture->name +
                "' has no alpha to mask with; masking skipped");
    float step = 1.f / static_cast<float>(k);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Samples the middle of each copy pixel: with k = 2 the first two lie at 0.25 and 0.75
            // of the first texel.
            Vector2 centre{rect.x + (static_cast<float>(x) + 0.5f) * step,
                           rect.y + (static_cast<float>(y) + 0.5f) * step};
            float coverage = 0.f;
            for (const MaskMap& mm : maps) {
                if (!mm.mask->sprite()->texture->hasAlpha()) continue;
                Vector2 p = mm.toMaskPixels.Apply(centre);
                // Overlapping masks act as a union: coverages 0.4 and 0.7 give 0.7 instead of
                // adding up.
                coverage = std::max(coverage, mm.mask->CoverageAtPixel(p.x, p.y));
            }
            // At scale 1 texels are copied straight, so resampling cannot blur or shift the
            // sprite.
            Color32 c = k == 1 ? texture->GetPixel32(static_cast<int>(rect.x) + x,
                                                     static_cast<int>(rect.y) + y)
                               : SampleWithin(*texture, rect, centre);
            float keep = inside ? coverage : 1.f - coverage;
            c.a = static_cast<uint8_t>(std::lround(c.a * keep));
            _masked->SetPixel32(x, y, c);
        }
    }
    // Apply gives the copy a new version, on which HasOpaqueEdge's key depends. The stencil key is
    // stored last, once the pixels match it.
    _masked->Apply();
    _maskedKey = key;
    return _masked.get();
}

void SpriteRenderer::Draw(DrawList& list, const Camera& camera) {
    if (!_sprite || !_sprite->texture) return;
    Rect uv;
    const Texture2D* texture = Source(uv);
    if (!texture) return;
    Matrix4x4 m = camera.worldToScreenMatrix() * transform()->localToWorldMatrix();
    Rect b = _sprite->bounds();
    float sx = _flipX ? -1.f : 1.f, sy = _flipY ? -1.f : 1.f;
    // Bottom-left, top-left, top-right, bottom-right. AddSmoothQuad reads corner 3 as the u
    // direction and corner 1 as the v direction from corner 0, so this order must stay. Flips
    // mirror the positions and leave the uv rect alone.
    const std::array<Vector2, 4> local = {Vector2{b.xMin(), b.yMin()}, Vector2{b.xMin(), b.yMax()},
                                          Vector2{b.xMax(), b.yMax()}, Vector2{b.xMax(), b.yMin()}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) {
        Vector3 p = m.MultiplyPoint(Vector3{local[i].x * sx, local[i].y * sy, 0.f});
        corners[i] = {p.x, p.y};
    }
    Color tint = _color;
    BlendMode blend = BlendMode::Alpha;
    if (_material) {
        tint = tint * _material->color();
        blend = _material->blendMode();
    }
    if (!HasOpaqueEdge(*texture) ||
        !AddSmoothQuad(list, texture, blend, corners, uv, Color32::From(tint)))
        list.AddQuad(texture, blend, corners, uv, Color32::From(tint));
}

// The key mixes in the texture's address because a renderer can switch between the sprite's
// texture and its masked copy, whose versions may coincide.
bool SpriteRenderer::HasOpaqueEdge(const Texture2D& texture) {
    uint64_t key = SignatureMix(texture.version(), reinterpret_cast<uintptr_t>(&texture));
    key = SignatureMix(key, reinterpret_cast<uintptr_t>(_sprite.get()));
    if (key == _edgeKey) return _opaqueEdge;
    _edgeKey = key;
    _opaqueEdge = true;
    // Sprites whose outline texels are all transparent already fade out under bilinear filtering.
    if (texture.format() == TextureFormat::RGB24 || !texture.hasAlpha()) return _opaqueEdge;
    // The masked copy is all sprite, while the original may be an atlas of which just the sprite's
    // rect counts.
    Rect r = &texture == _sprite->texture.get() ? _sprite->rect
                                                : Rect{0, 0, static_cast<float>(texture.width()),
                                                       static_cast<float>(texture.height())};
    int x0 = static_cast<int>(r.xMin()), y0 = static_cast<int>(r.yMin());
    int x1 = static_cast<int>(r.xMax()) - 1, y1 = static_cast<int>(r.yMax()) - 1;
    // Scans the bottom and top rows, then the left and right columns; a single texel with non-zero
    // alpha settles the answer.
    for (int x = x0; x <= x1; ++x)
        if (texture.GetAlpha(x, y0) || texture.GetAlpha(x, y1)) return _opaqueEdge;
    for (int y = y0; y <= y1; ++y)
        if (texture.GetAlpha(x0, y) || texture.GetAlpha(x1, y)) return _opaqueEdge;
    _opaqueEdge = false;
    return _opaqueEdge;
}

}  // namespace zv
