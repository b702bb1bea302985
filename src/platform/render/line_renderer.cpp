/*
 * Turns a polyline into an anti-aliased triangle mesh in screen pixels and passes it to a draw
 * list. LineRenderer::Draw hashes the inputs of the mesh into a key and rebuilds through BuildMesh
 * and BuildStrip when that key changes. BuildStrip has Prepare project the points and sample
 * width, colour and texture position; Emitter then writes cross-sections of four vertices and
 * stitches segments, joins and caps between them. Gradient and LinearCurve keep their keys sorted
 * by time, which their common lookup relies on. Working buffers are thread-local and overwritten
 * by the next build on the same thread.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace zv {

namespace {

constexpr float FRINGE = 0.5f;          // half of the one-pixel fade on each side of an edge
constexpr float SAME_POINT_PX = 0.01f;  // closer points add nothing on screen

// A quarter turn counter-clockwise with y up: direction (1, 0) has its left side at (0, 1).
Vector2 Left(Vector2 d) {
    return {-d.y, d.x};
}
Vector2 Rotate(Vector2 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Positive when b lies counter-clockwise of a, which gives Join the sign of the turn.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// The channels are promoted to int, so falling values work too: 200 to 100 at f = 0.25 gives 175.
// f must lie in 0..1 to keep the result within a byte.
Color32 MixColor(Color32 a, Color32 b, float f) {
    auto m = [f](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * f));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

struct Pt {
    Vector2 p;
    float h;  // half width in pixels
    Color32 color;
    float uIn, uOut;  // texture u arriving and leaving (they differ where a tile restarts)
};

// Writes sections (four vertices across the strip: outer-left, inner-left, inner-right,
// outer-right) and the quads between them.
class Emitter {
  public:
    explicit Emitter(StripMesh& m) : _m(m) {}

    // Returns the index of the first of the four vertices, from which the other methods reach the
    // rest by offset. With h = 3 the full colour reaches 2.5 pixels from the middle and fades out
    // at 3.5. With h = 0.2 the core shrinks to nothing, the fringe ends at 0.7 and an alpha of 255
    // drops to 102. `offset` is a unit vector except at a miter, where it is longer.
    uint32_t Section(Vector2 c, Vector2 offset, float h, Color32 color, float u) {
        float inner = h - FRINGE, outer = h + FRINGE;
        Color32 core = color;
        if (inner < 0.f) {
            // Thinner than a pixel: keep one pixel of fringe and fade by the coverage.
            core.a = static_cast<uint8_t>(std::lround(color.a * std::clamp(2.f * h, 0.f, 1.f)));
            inner = 0.f;
        }
        // The edge keeps the core's colour and drops just its alpha, so the fade does not shift
        // towards another hue.
        Color32 edge = core;
        edge.a = 0;
        auto base = static_cast<uint32_t>(_m.vertices.size());
        _m.vertices.push_back({c + offset * outer, edge, {u, 0.f}});
        _m.vertices.push_back({c + offset * inner, core, {u, 0.f}});
        _m.vertices.push_back({c - offset * inner, core, {u, 1.f}});
        _m.vertices.push_back({c - offset * outer, edge, {u, 1.f}});
        return base;
    }

    // Makes three quads: left fringe, core and right fringe. Both sections must have been written
    // in the same left-to-right order, or the quads would cross.
    void Connect(uint32_t a, uint32_t b) {
        for (uint32_t k = 0; k < 3; ++k) Quad(a + k, a + k + 1, b + k + 1, b + k);
    }

    // Two sections around the same point: the fringes as quads, the core as two triangles
    // from `centre` to each side.
    void ConnectAround(uint32_t a, uint32_t b, uint32_t centre) {
        Quad(a, a + 1, b + 1, b);
        // Both cores run through the same centre, so one quad between them would cross itself. Two
        // triangles that meet at the centre cover just the wedges on either side.
        Triangle(centre, a + 1, b + 1);
        Triangle(centre, a + 2, b + 2);
        Quad(a + 2, a + 3, b + 3, b + 2);
    }

    uint32_t Centre(Vector2 c, Color32 color, float u) {
        auto index = static_cast<uint32_t>(_m.vertices.size());
        _m.vertices.push_back({c, color, {u, 0.5f}});
        return index;
    }

    // Half a disc from `from` (a unit side direction) turning counter-clockwise by pi, sharing
    // the section's side vertices at both ends.
    void RoundCap(uint32_t section, Vector2 c, Vector2 from, bool fromLeft, float h, int steps) {
        // Taking the colour from the section instead of the point keeps the lowered alpha of lines
        // thinner than a pixel.
        const DrawVertex core = _m.vertices[section + 1];  // copied: the pushes below reallocate
        float inner = std::max(h - FRINGE, 0.f), outer = h + FRINGE;
        Color32 edge = core.color;
        edge.a = 0;
        float u = core.uv.x;
        auto centre = static_cast<uint32_t>(_m.vertices.size());
        _m.vertices.push_back({c, core.color, {u, 0.5f}});
        // The strip's left side, whichever side the arc starts from; v below is measured against
        // it.
        Vector2 left = fromLeft ? from : -from;
        uint32_t prevInner = fromLeft ? section + 1 : section + 2,
                 prevOuter = fromLeft ? section : section + 3;
        // Adds `steps` new directions and closes on the section's opposite side. With 3 steps they
        // lie at 45, 90 and 135 degrees, and the fourth round reuses existing vertices so that no
        // seam opens.
        for (int k = 1; k <= steps + 1; ++k) {
            uint32_t in, out;
            if (k == steps + 1) {
                in = fromLeft ? section + 2 : section + 1;
                out = fromLeft ? section + 3 : section;
            } else {
                Vector2 dir =
                    Rotate(from, Mathf::PI * static_cast<float>(k) / static_cast<float>(steps + 1));
                // v is 0 towards the left side, 0.5 straight ahead and 1 towards the right,
                // matching the section the cap is attached to.
                float v = 0.5f - 0.5f * Vector2::Dot(dir, left);
                in = static_cast<uint32_t>(_m.vertices.size());
                _m.vertices.push_back({c + dir * inner, core.color, {u, v}});
                out = in + 1;
                _m.vertices.push_back({c + dir * outer, edge, {u, v}});
            }
            Triangle(centre, prevInner, in);
            Quad(prevInner, prevOuter, out, in);
            prevInner = in;
            prevOuter = out;
        }
    }

    // A flat end fades out over one pixel beyond the last section.
    uint32_t FadeSection(Vector2 c, Vector2 offset, float h, Color32 color, float u) {
        // All four vertices become transparent, so connecting this section to an opaque one gives
        // a fade along the line.
        color.a = 0;
        return Section(c, offset, h, color, u);
    }

  private:
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        _m.indices.push_back(a);
        _m.indices.push_back(b);
        _m.indices.push_back(c);
    }
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    StripMesh& _m;
};

// Points with their pixel positions, widths, colours and u, duplicates dropped and tile
// restarts inserted where the texture must begin again.
void Prepare(const StripSource& src, const Matrix4x4& toScreen, float ppu, const StripStyle& style,
             std::vector<Pt>& out) {
    // Keeps its capacity between calls, so repeated builds need not allocate; each thread has its
    // own copy.
    static thread_local std::vector<float> dist;
    const std::size_t n = src.points.size();
    dist.resize(n);
    float total = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        // Measured between the source points and not in pixels, so that zooming the view does not
        // slide the texture or the curves along the line.
        if (i > 0) total += Vector3::Distance(src.points[i], src.points[i - 1]);
        dist[i] = total;
    }
    bool tiled = style.textureMode == LineTextureMode::Tile ||
                 style.textureMode == LineTextureMode::RepeatPerSegment;
    float tileBase = 0.f;
    out.clear();
    for (std::size_t i = 0; i < n; ++i) {
        // When all points coincide there is no length to divide by, so the index spreads t
        // instead. BuildStrip has already returned for fewer than two points, which keeps n - 1
        // above zero.
        float t = total > 0.f ? dist[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        float u = t;
        if (style.textureMode == LineTextureMode::DistributePerSegment)
            u = static_cast<float>(i) / static_cast<float>(n - 1);
        // u counts tiles by distance: with a tiling of 0.5 the texture repeats every 2 units.
        if (style.textureMode == LineTextureMode::Tile) u = dist[i] * style.tiling;
        if (style.textureMode == LineTextureMode::RepeatPerSegment) u = static_cast<float>(i);
        Vector3 s = toScreen.MultiplyPoint(src.points[i]);
        float w = src.widths ? src.widths->Evaluate(t) : 1.f;
        Color c = (src.colors ? src.colors->Evaluate(t) : Color::white()) * src.tint;
        // A width of 0.2 with multiplier 1 at 100 pixels per unit gives a half width of 10 pixels.
        // Negative widths become 0.
        Pt pt{{s.x, s.y},
              std::max(0.f, 0.5f * w * src.widthMultiplier * ppu),
              Color32::From(c),
              u,
              u};
        // Compared with the last point kept, so the first of a cluster stays. Points on one spot
        // would leave no direction between them to normalise.
        if (!out.empty() && (pt.p - out.back().p).sqrMagnitude() < SAME_POINT_PX * SAME_POINT_PX)
            continue;
        if (!tiled) {
            out.push_back(pt);
            continue;
        }
        if (out.empty()) {
            tileBase = std::floor(u);
        } else {
            // Restart the texture at every whole u crossed inside the segment.
            Pt from = out.back();
            // Points store u relative to their tile; adding the base restores the running value.
            // Going from 0.5 to 2.5, the first cut is at f = 0.5 / 2 = 0.25. The second is
            // measured from that cut, at f = 1 / 1.5, and the end point is left with uIn = 0.5.
            float u0 = from.uOut + tileBase;
            // Strictly greater, so a point that lands exactly on a whole u is not cut here but
            // restarts the tile itself below.
            while (u > tileBase + 1.f) {
                float f = (tileBase + 1.f - u0) / (u - u0);
                Pt cut{Vector2::Lerp(from.p, pt.p, f), from.h + (pt.h - from.h) * f,
                       MixColor(from.color, pt.color, f), 1.f, 0.f};
                out.push_back(cut);
                from = cut;
                tileBase += 1.f;
                u0 = tileBase;
            }
        }
        pt.uIn = u - tileBase;
        pt.uOut = pt.uIn;
        // The point arrives with u = 1 and leaves with 0. The last point is exempt because no
        // segment leaves it. In RepeatPerSegment mode this is how inner points restart the
        // texture.
        if (pt.uIn >= 1.f && i + 1 < n) {
            tileBase += 1.f;
            pt.uOut = 0.f;
        }
        out.push_back(pt);
    }
}

// Joins two segments at `pt`. `prev` comes in as the section where the arriving segment began and
// goes out as the one the next segment starts from.
void Join(Emitter& e, const Pt& pt, Vector2 d0, Vector2 d1, const StripStyle& style,
          uint32_t& prev) {
    Vector2 n0 = Left(d0), n1 = Left(d1);
    float theta = std::atan2(Cross(d0, d1), Vector2::Dot(d0, d1));
    // How much longer the side offset must be for both edges to meet in one corner: a 90-degree
    // turn gives about 1.41.
    float miter = 1.f / std::cos(theta * 0.5f);
    // Without corner vertices, turns of up to 120 degrees (a miter of 2) stay sharp. With them, a
    // miter is used when its tip sticks out by less than half a pixel: at h = 10 a 20-degree turn
    // exceeds by about 0.15 and is mitred, while a 90-degree turn exceeds by 4.1 and is rounded.
    bool useMiter = style.cornerVertices == 0 ? miter <= 2.f : pt.h * (miter - 1.f) < FRINGE;
    if (std::fabs(theta) < 1e-4f || useMiter) {
        Vector2 m = (n0 + n1).normalized() * miter;
        uint32_t s = e.Section(pt.p, m, pt.h, pt.color, pt.uIn);
        e.Connect(prev, s);
        // A vertex holds a single u, so a texture restart needs a second section in the same
        // place. The two are not connected, as they cover no area.
        prev = pt.uOut == pt.uIn ? s : e.Section(pt.p, m, pt.h, pt.color, pt.uOut);
        return;
    }
    // The corner vertices are meant for a half turn and shared out by angle: 5 of them on a
    // 90-degree turn give 2.5, rounded up to 3 steps. With none set, one step makes a bevel.
    int steps =
        style.cornerVertices == 0
            ? 1
            : std::max(1, static_cast<int>(std::ceil(static_cast<float>(style.cornerVertices) *
                                                     std::fabs(theta) / Mathf::PI)));
    uint32_t s = e.Section(pt.p, n0, pt.h, pt.color, pt.uIn);
    e.Connect(prev, s);
    uint32_t centre = style.radialJoins ? e.Centre(pt.p, pt.color, pt.uIn) : 0;
    for (int j = 1; j <= steps; ++j) {
        // The final step takes n1 itself instead of a rotated n0, so rounding cannot leave a crack
        // before the next segment.
        Vector2 nj =
            j == steps ? n1 : Rotate(n0, theta * static_cast<float>(j) / static_cast<float>(steps));
        uint32_t next = e.Section(pt.p, nj, pt.h, pt.color, pt.uIn);
        if (style.radialJoins)
            e.ConnectAround(s, next, centre);
        else
            e.Connect(s, next);
        s = next;
    }
    prev = pt.uOut == pt.uIn ? s : e.Section(pt.p, n1, pt.h, pt.color, pt.uOut);
}

// Closes the beginning of the line. The arc starts on the left side and turns counter-clockwise,
// which takes it behind the first point.
void StartCap(Emitter& e, uint32_t section, const Pt& pt, Vector2 d, const StripStyle& style) {
    Vector2 n = Left(d);
    if (style.capVertices > 0) {
        e.RoundCap(section, pt.p, n, true, pt.h, style.capVertices);
        return;
    }
    uint32_t fade = e.FadeSection(pt.p - d * (2.f * FRINGE), n, pt.h, pt.color, pt.uOut);
    // The fade section comes first because it lies before the line's start; this keeps the same
    // order along the strip as the other connections.
    e.Connect(fade, section);
}

// Mirrors StartCap: starting the arc on the right side makes the same counter-clockwise turn pass
// in front of the last point.
void EndCap(Emitter& e, uint32_t section, const Pt& pt, Vector2 d, const StripStyle& style) {
    Vector2 n = Left(d);
    if (style.capVertices > 0) {
        e.RoundCap(section, pt.p, -n, false, pt.h, style.capVertices);
        return;
    }
    uint32_t fade = e.FadeSection(pt.p + d * (2.f * FRINGE), n, pt.h, pt.color, pt.uIn);
    e.Connect(section, fade);
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
                   GradientMode m)
    : mode(m) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::Solid(Color c) {
    // Opacity goes into the alpha keys, since Evaluate overwrites whatever alpha the colour keys
    // carry.
    return Gradient({{c.WithAlpha(1.f), 0.f}}, {{c.a, 0.f}});
}

Gradient Gradient::TwoColor(Color start, Color end) {
    return Gradient({{start.WithAlpha(1.f), 0.f}, {end.WithAlpha(1.f), 1.f}},
                    {{start.a, 0.f}, {end.a, 1.f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    _colors = std::move(colors);
    _alphas = std::move(alphas);
    // A stable sort keeps keys with equal times in the order given, so two keys at 0.5 make a hard
    // step whose sides do not swap.
    std::stable_sort(_colors.begin(), _colors.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(_alphas.begin(), _alphas.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
// Index of the first key at or after t, and the blend factor from the key before it.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float t) {
    // `keys` must not be empty, or size() - 1 would wrap; the callers test that first. With keys
    // at 0.2 and 0.6, t = 0.3 gives index 1 and factor 0.25.
    std::size_t i = 0;
    while (i < keys.size() && keys[i].time < t) ++i;
    // Outside the keys the nearest end key is returned with factor 1, so values hold constant
    // there.
    if (i == 0 || i == keys.size()) return {std::min(i, keys.size() - 1), 1.f};
    float span = keys[i].time - keys[i - 1].time;
    return {i, span > 0.f ? (t - keys[i - 1].time) / span : 1.f};
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = Color::white();
    if (!_colors.empty()) {
        auto [i, f] = Locate(_colors, t);
        Color b = _colors[i].color;
        // Fixed mode shows the key at or after t: between keys at 0 and 1, t = 0.3 already takes
        // the second colour. Testing i == 0 also keeps i - 1 from wrapping.
        c = (mode == GradientMode::Fixed || i == 0) ? b : Color::Lerp(_colors[i - 1].color, b, f);
        if (i == _colors.size() - 1 && t > _colors[i].time) c = b;
    }
    c.a = 1.f;
    if (!_alphas.empty()) {
        auto [i, f] = Locate(_alphas, t);
        float b = _alphas[i].alpha;
        c.a = (mode == GradientMode::Fixed || i == 0) ? b : Mathf::Lerp(_alphas[i - 1].alpha, b, f);
    }
    return c;
}

LinearCurve::LinearCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

float LinearCurve::Evaluate(float t) const {
    // A curve without keys counts as width factor 1, not 0, so the line stays visible.
    if (_keys.empty()) return 1.f;
    auto [i, f] = Locate(_keys, t);
    // Holds the end values outside the keys and keeps i - 1 valid for the interpolation.
    if (i == 0 || t >= _keys.back().time) return _keys[i].value;
    return Mathf::LerpUnclamped(_keys[i - 1].value, _keys[i].value, f);
}

void BuildStrip(const StripSource& source, const Matrix4x4& worldToScreen, float pixelsPerUnit,
                const StripStyle& style, StripMesh& out) {
    out.Clear();
    // The mesh was cleared first, so a line that shrinks below two points leaves no old geometry
    // behind.
    if (source.points.size() < 2) return;
    static thread_local std::vector<Pt> pts;
    Prepare(source, worldToScreen, pixelsPerUnit, style, pts);
    Emitter e(out);
    if (pts.size() == 1) {
        // Every point on one pixel spot: a round dot when the ends are round, else nothing.
        if (style.capVertices == 0) return;
        // No direction exists here, so an arbitrary one is used: a section of no length, with a
        // half disc on each side, makes a full dot.
        uint32_t s = e.Section(pts[0].p, {0.f, 1.f}, pts[0].h, pts[0].color, pts[0].uOut);
        StartCap(e, s, pts[0], {1.f, 0.f}, style);
        EndCap(e, s, pts[0], {1.f, 0.f}, style);
        return;
    }
    Vector2 d = (pts[1].p - pts[0].p).normalized();
    // The first section leaves its point, so it uses uOut; the last one below arrives and uses
    // uIn.
    uint32_t prev = e.Section(pts[0].p, Left(d), pts[0].h, pts[0].color, pts[0].uOut);
    StartCap(e, prev, pts[0], d, style);
    // Visits inner points only. `d` carries the arriving direction on, so each direction is
    // normalised once.
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        Vector2 d1 = (pts[i + 1].p - pts[i].p).normalized();
        Join(e, pts[i], d, d1, style, prev);
        d = d1;
    }
    const Pt& last = pts.back();
    uint32_t end = e.Section(last.p, Left(d), last.h, last.color, last.uIn);
    e.Connect(prev, end);
    EndCap(e, end, last, d, style);
}

void AddStrip(DrawList& list, const StripMesh& mesh, const Material* material) {
    // Without a material the strip is drawn untextured with alpha blending.
    const Texture2D* texture = material ? material->mainTexture().get() : nullptr;
    BlendMode blend = material ? material->blendMode() : BlendMode::Alpha;
    list.AddTriangles(texture, blend, mesh.vertices.data(), mesh.vertices.size(),
                      mesh.indices.data(), mesh.indices.size());
}

void LineRenderer::set_positionCount(int count) {
    // A negative count is taken as 0, as the cast to size_t would otherwise turn it into a huge
    // size.
    _positions.resize(static_cast<std::size_t>(std::max(count, 0)));
    Touch();
}

Vector3 LineRenderer::GetPosition(int index) const {
    // An index out of range gives a default vector without a log entry, unlike SetPosition.
    if (index < 0 || index >= positionCount()) return {};
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log("LineRenderer: position index " + std::to_string(index) + " out of range");
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
    Touch();
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    _positions.assign(positions.begin(), positions.end());
    Touch();
}

void LineRenderer::set_useWorldSpace(bool v) {
    _useWorldSpace = v;
    Touch();
}

void StripRenderer::set_startWidth(float w) {
    // The other end is read before the multiplier goes back to 1. The whole curve is replaced, so
    // keys between the two ends are lost.
    _widths = LinearCurve::Linear(w, endWidth());
    _widthMultiplier = 1.f;
    Touch();
}

void StripRenderer::set_endWidth(float w) {
    _widths = LinearCurve::Linear(startWidth(), w);
    _widthMultiplier = 1.f;
    Touch();
}

void StripRenderer::set_widthCurve(LinearCurve c) {
    _widths = std::move(c);
    Touch();
}

void StripRenderer::set_widthMultiplier(float m) {
    _widthMultiplier = m;
    Touch();
}

void StripRenderer::set_colorGradient(Gradient g) {
    _colors = std::move(g);
    Touch();
}

void StripRenderer::set_startColor(Color c) {
    // Rebuilds the gradient from its two ends, which discards inner keys.
    set_colorGradient(Gradient::TwoColor(c, endColor()));
}
void StripRenderer::set_endColor(Color c) {
    set_colorGradient(Gradient::TwoColor(startColor(), c));
}

void StripRenderer::set_material(std::shared_ptr<Material> m) {
    _material = std::move(m);
    Touch();
}

void StripRenderer::set_numCapVertices(int n) {
    _style.capVertices = std::clamp(n, 0, 90);
    Touch();
}

void StripRenderer::set_numCornerVertices(int n) {
    _style.cornerVertices = std::clamp(n, 0, 90);
    Touch();
}

void StripRenderer::set_radialJoins(bool radial) {
    _style.radialJoins = radial;
    Touch();
}

void StripRenderer::set_textureMode(LineTextureMode m) {
    _style.textureMode = m;
    Touch();
}

uint64_t StripRenderer::MaterialSignature() const {
    if (!_material) return 0;
    // Mixes the address with the version, so swapping in another material that has the same
    // version number still changes the result.
    uint64_t h = SignatureMix(_material->version(), reinterpret_cast<uintptr_t>(_material.get()));
    if (const auto& t = _material->mainTexture()) h = SignatureMix(h, t->version());
    return h;
}

void StripRenderer::BuildMesh(std::span<const Vector3> points, const Matrix4x4& worldToScreen,
                              float pixelsPerUnit) {
    // Works on a copy because tiling comes from the material at build time; the stored style stays
    // as it was set.
    StripStyle style = _style;
    if (_material) style.tiling = _material->mainTextureScale().x;
    Color tint = _material ? _material->color() : Color::white();
    BuildStrip({points, &_widths, _widthMultiplier, &_colors, tint}, worldToScreen, pixelsPerUnit,
               style, _mesh);
}

void LineRenderer::Draw(DrawList& list, const Camera& camera) {
    Matrix4x4 toScreen = camera.worldToScreenMatrix();
    uint64_t key = SignatureMix(propertyVersion(), ContentSignature());
    // The transform counts just for local points, so moving the object does not rebuild a line
    // given in world space.
    if (!_useWorldSpace) key = SignatureMix(key, transform()->version());
    // The mesh is in screen pixels, so a change in the camera's matrix makes it stale.
    for (float f : toScreen.m) key = SignatureMixFloat(key, f);
    if (key != _meshKey) {
        // The span points at a member vector in both cases, so it stays valid throughout
        // BuildMesh.
        std::span<const Vector3> points = _positions;
        if (!_useWorldSpace) {
            _scratch.resize(_positions.size());
            for (std::size_t i = 0; i < _positions.size(); ++i)
                _scratch[i] = transform()->TransformPoint(_positions[i]);
            points = _scratch;
        }
        BuildMesh(points, toScreen, camera.pixelsPerUnit());
        _meshKey = key;
    }
    // Runs on each call; with an unchanged key it reuses the mesh from the last build.
    AddMesh(list);
}

}  // namespace zv
