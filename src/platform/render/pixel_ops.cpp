/*
 * Paints discs, capsules and brush strokes, blends masked images and rescales, all on 8-bit pixels
 * with 3 or 4 channels. Shapes run through Sweep, which finds the pixels of each row from the
 * capsule's geometry and hands each one with its coverage to a blend function; a disc is a capsule
 * whose ends coincide. BrushStroke adds a coverage buffer that lasts from Begin to End, so
 * overlapping segments of one stroke don't build up. The channel count is a template argument
 * chosen once per call, which keeps that test out of the pixel loops. Results carry the rectangle
 * and number of pixels whose bytes really changed, and a view tied to a texture marks it.
 */
#include "platform/render/pixel_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/core/row_slices.h"
#include "platform/render/texture.h"

namespace zv {

namespace {

// Gathers the rows a shape changed into its result: the bounding rectangle and the count.
class ChangedRows {
  public:
    // Rows must arrive in ascending y, since the first one sets the top and the latest one the
    // bottom. Unchanged rows must be skipped: their first and last are -1 and would drag the left
    // bound outside the image.
    void Row(int y, int first, int last, int64_t count) {
        if (count == 0) return;
        _minX = std::min(_minX, first);
        _maxX = std::max(_maxX, last);
        if (_minY < 0) _minY = y;
        _maxY = y;
        _pixels += count;
    }
    PaintResult Result() const {
        PaintResult result;
        result.pixels = _pixels;
        // The bounds are inclusive, so columns 3 to 7 make a width of 5. With nothing changed the
        // rectangle stays at its default.
        if (_pixels > 0) result.rect = {_minX, _minY, _maxX - _minX + 1, _maxY - _minY + 1};
        return result;
    }

  private:
    int _minX = INT_MAX, _maxX = -1, _minY = -1, _maxY = -1;
    int64_t _pixels = 0;
};

// Per-pixel helpers run millions of times a second; a call each would cost more than the work.
#define ZV_PIXEL_INLINE [[gnu::always_inline]] inline

// Larger radii only cost clipping work; this keeps the span arithmetic finite.
constexpr float MAX_RADIUS = 65536.f;
constexpr double INF = std::numeric_limits<double>::infinity();

// Rounded product of two 0..255 values. At full strength the coverage comes back unchanged; 128
// and 128 give 64.
ZV_PIXEL_INLINE int Weight(int strength, int coverage) {
    return (strength * coverage + 127) / 255;
}

// Exact at both ends: w = 255 returns a and w = 0 returns b, so full and empty weights never drift
// by a rounding step.
ZV_PIXEL_INLINE int Mix255(int a, int b, int w) {
    return (a * w + b * (255 - w) + 127) / 255;
}

// Writes the new value and says whether it differs. Results are computed in registers and
// compared before storing: reading back the stored bytes as one word would stall the store.
template <int CH>
ZV_PIXEL_INLINE bool Store(uint8_t* p, const int (&out)[4]) {
    // The count of changed pixels rests on this comparison: painting a colour over itself reports
    // nothing.
    bool changed = out[0] != p[0] || out[1] != p[1] || out[2] != p[2];
    if constexpr (CH == 4) changed = changed || out[3] != p[3];
    if (!changed) return false;
    for (int i = 0; i < CH; ++i) p[i] = static_cast<uint8_t>(out[i]);
    return true;
}

// `color` with alpha w (0..255) over the pixel, straight alpha on both sides.
template <int CH>
ZV_PIXEL_INLINE bool Over(uint8_t* p, Color32 c, int w) {
    // The colour's own alpha is not read here; the caller has already worked it into w.
    if (w <= 0) return false;
    int dA = CH == 4 ? p[3] : 255;
    int out[4];
    if (w == 255) {
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = 255;
    } else if (dA == 255) {
        // On an opaque pixel the result stays opaque and the division by a varying alpha falls
        // away.
        out[0] = Mix255(c.r, p[0], w), out[1] = Mix255(c.g, p[1], w);
        out[2] = Mix255(c.b, p[2], w), out[3] = 255;
    } else {
        // Weights here are scaled by 255. With w = 128 over alpha 128, keep is 16256 and outA
        // 48896, which gives alpha 192. On a fully transparent pixel keep is 0, so the brush
        // colour comes out unmixed with hidden colour. w is at least 1 here, so outA is never 0.
        int keep = dA * (255 - w);  // what shows of the old pixel, times 255
        int outA = w * 255 + keep;
        int cw = w * 255;
        out[0] = (c.r * cw + p[0] * keep + outA / 2) / outA;
        out[1] = (c.g * cw + p[1] * keep + outA / 2) / outA;
        out[2] = (c.b * cw + p[2] * keep + outA / 2) / outA;
        out[3] = (outA + 127) / 255;
    }
    return Store<CH>(p, out);
}

template <int CH>
ZV_PIXEL_INLINE bool Replace(uint8_t* p, Color32 c, int w) {
    if (w <= 0) return false;
    // Alpha moves towards the target like the colours, so unlike Over this can make a pixel more
    // transparent.
    int out[4] = {Mix255(c.r, p[0], w), Mix255(c.g, p[1], w), Mix255(c.b, p[2], w),
                  CH == 4 ? Mix255(c.a, p[3], w) : 255};
    return Store<CH>(p, out);
}

// Lowers alpha alone and leaves the colour bytes in place. Weight 128 takes alpha 255 to 127.
ZV_PIXEL_INLINE bool Erase(uint8_t* p, int w) {
    int a = p[3];
    if (a == 0 || w <= 0) return false;
    auto left = static_cast<uint8_t>((a * (255 - w) + 127) / 255);
    if (left == a) return false;
    p[3] = left;
    return true;
}

template <int CH>
ZV_PIXEL_INLINE bool ApplyBrush(PaintMode mode, uint8_t* p, Color32 c, int w) {
    switch (mode) {
        case PaintMode::Over:
            return Over<CH>(p, c, w);
        case PaintMode::Replace:
            return Replace<CH>(p, c, w);
        case PaintMode::Erase:
            if constexpr (CH == 4) return Erase(p, w);
            return false;
    }
    return false;
}

// How strongly a brush acts at full coverage.
int Strength(const Brush& b) {
    // Replace writes the brush's alpha as a value, so it can't double as the strength. In the
    // other modes alpha is the strength, and Eraser stores its strength there.
    return b.mode == PaintMode::Replace ? 255 : b.color.a;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The points within `reach` of the segment from a to b, row by row.
struct Capsule {
    // ux and uy are the unit direction of the segment. They and len stay 0 when both ends
    // coincide, and Span then uses the discs alone.
    double ax, ay, bx, by, ux = 0, uy = 0, len = 0, reach;

    Capsule(Vector2 a, Vector2 b, double r) : ax(a.x), ay(a.y), bx(b.x), by(b.y), reach(r) {
        double dx = bx - ax, dy = by - ay;
        len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
            ux = dx / len;
            uy = dy / len;
        }
    }

    // The x interval on the horizontal line y = yc; false when the line misses. The capsule is
    // convex, so the interval is the hull of what its two end discs and its band cut.
    bool Span(double yc, double& lo, double& hi) const {
        // Starts as an empty interval with lo above hi, so a line that meets no part of the shape
        // ends up returning false.
        lo = INF;
        hi = -INF;
        auto disc = [&](double cx, double cy) {
            double d = yc - cy, q = reach * reach - d * d;
            if (q < 0) return;
            double h = std::sqrt(q);
            lo = std::min(lo, cx - h);
            hi = std::max(hi, cx + h);
        };
        disc(ax, ay);
        disc(bx, by);
        if (len > 0) {
            double bandLo = -INF, bandHi = INF;
            // Keeps the x where alpha * x + beta lies in [mn, mx].
            auto within = [&](double alpha, double beta, double mn, double mx) {
                // For a level or upright segment one of the two conditions doesn't depend on x. It
                // then holds for the whole line or for none of it, and dividing by alpha would
                // blow up.
                if (std::fabs(alpha) < 1e-12) {
                    if (beta < mn || beta > mx) bandLo = INF, bandHi = -INF;
                    return;
                }
                double x1 = (mn - beta) / alpha, x2 = (mx - beta) / alpha;
                if (x1 > x2) std::swap(x1, x2);
                bandLo = std::max(bandLo, x1);
                bandHi = std::min(bandHi, x2);
            };
            double ey = yc - ay;
            // Both calls express the point (x, yc) in the segment's own axes: its distance along
            // the direction must lie in 0..len, and its distance to the side within reach. The
            // band is where both hold.
            within(ux, -ax * ux + ey * uy, 0.0, len);       // along the segment
            within(-uy, ax * uy + ey * ux, -reach, reach);  // across it
            if (bandLo <= bandHi) {
                lo = std::min(lo, bandLo);
                hi = std::max(hi, bandHi);
            }
        }
        return lo <= hi;
    }
};

// Pixels whose centres lie within [first, last] after clipping to [0, size).
bool PixelRange(double lo, double hi, int size, int& first, int& last) {
    // Pixel x has its centre at x + 0.5, hence the shift: the interval 2.3 to 5.6 gives pixels 2
    // to 5. Clamping before the casts keeps huge values from overflowing int, and the extra step
    // on either side lets an interval wholly outside come out empty. first and last are written
    // even when the result is false.
    lo = std::clamp(lo - 0.5, -1.0, static_cast<double>(size));
    hi = std::clamp(hi - 0.5, -1.0, static_cast<double>(size));
    first = std::max(0, static_cast<int>(std::ceil(lo)));
    last = std::min(size - 1, static_cast<int>(std::floor(hi)));
    return first <= last;
}

// The clipped bounding box of the capsule's pixels.
RectInt SweepBounds(const PixelView& v, Vector2 a, Vector2 b, float reach) {
    // Sweep and LineTo both use this box, so the area a stroke remembers as touched covers all
    // pixels the sweep can visit.
    int x0, x1, y0, y1;
    if (!PixelRange(std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach, v.width, x0, x1) ||
        !PixelRange(std::min(a.y, b.y) - reach, std::max(a.y, b.y) + reach, v.height, y0, y1))
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Calls fn(pixel, x, y, coverage 1..255) for every pixel the capsule covers; fn says whether
// it changed the pixel. Distances are measured from pixel centres to the segment.
template <int CH, class Fn>
PaintResult Sweep(const PixelView& v, Vector2 a, Vector2 b, float radius, Fn&& fn) {
    PaintResult result;
    // Writing the test as !(radius > 0) also turns away NaN, which a plain radius <= 0 would let
    // through.
    if (v.empty() || !(radius > 0.f) || !Finite(a) || !Finite(b)) return result;
    radius = std::min(radius, MAX_RADIUS);
    // Coverage falls from full at radius - 0.5 to none at radius + 0.5, a ramp one pixel wide.
    // With radius 5, a centre exactly 5 away gets 128.
    float reach = radius + 0.5f, reach2 = reach * reach;
    // Up to radius 0.5 there is no fully covered core, and -1 sends all distances through the
    // ramp. A dot of radius 0.25 thus reaches at most 191 and fades instead of vanishing.
    float inner = radius - 0.5f, inner2 = inner > 0.f ? inner * inner : -1.f;
    RectInt box = SweepBounds(v, a, b, reach);
    if (IsEmpty(box)) return result;
    Capsule capsule(a, b, reach), core(a, b, inner);
    float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    // Zero for a disc, which pins t to 0 below, so distances are measured to the single centre.
    float invLen2 = len2 > 0.f ? 1.f / len2 : 0.f;
    ChangedRows rows;
    for (int y = box.y; y < box.y + box.height; ++y) {
        double lo, hi;
        int x0, x1;
        if (!capsule.Span(y + 0.5, lo, hi) || !PixelRange(lo, hi, v.width, x0, x1)) continue;
        // Pixels of the core span are fully covered and need no distance; a hair inside it
        // keeps rounding from promoting an edge pixel.
        int c0 = x1 + 1, c1 = x1;
        // The test on inner comes first because Span would treat a negative reach as a positive
        // one.
        if (inner > 0.f && core.Span(y + 0.5, lo, hi) &&
            PixelRange(lo + 1e-3, hi - 1e-3, v.width, c0, c1)) {
            c0 = std::max(c0, x0);
            c1 = std::min(c1, x1);
        }
        float py = static_cast<float>(y) + 0.5f - a.y;
        uint8_t* p = v.at(x0, y);
        int first = -1, last = -1;
        int64_t count = 0;
        auto visit = [&](int x, int coverage) {
            // Pixels that fn left alone count neither towards the total nor towards the row's
            // extent.
            if (!fn(p, x, y, coverage)) return;
            if (first < 0) first = x;
            last = x;
            ++count;
        };
        for (int x = x0; x <= x1; ++x, p += CH) {
            // Runs through the core without measuring, then goes on with the pixel after it, if
            // the row has one. x and p must advance together here as in the outer loop. If the
            // core came out empty, no step is taken and this pixel is measured like the others.
            if (x == c0) {
                for (; x <= c1; ++x, p += CH) visit(x, 255);
                if (x > x1) break;
            }
            float px = static_cast<float>(x) + 0.5f - a.x;
            // Projects the pixel on the segment. Clamping t makes pixels beyond an end measure to
            // that end point, which gives the round caps.
            float t = std::clamp((px * dx + py * dy) * invLen2, 0.f, 1.f);
            float qx = px - t * dx, qy = py - t * dy, d2 = qx * qx + qy * qy;
            int coverage = 255;
            if (d2 > inner2) {
                // The span was computed in double and this distance in float, so a pixel at the
                // border can still turn out to be outside.
                if (d2 >= reach2) continue;
                coverage = std::min(255, static_cast<int>((reach - std::sqrt(d2)) * 255.f + 0.5f));
                if (coverage <= 0) continue;
            }
            visit(x, coverage);
        }
        rows.Row(y, first, last, count);
    }
    result = rows.Result();
    if (v.texture) v.texture->MarkChanged(result.rect);
    return result;
}

// Each pixel is blended once per call, but separate calls know nothing of each other: two
// translucent capsules sharing an end darken it twice. BrushStroke exists for joined segments.
template <int CH>
PaintResult PaintOnce(const PixelView& v, Vector2 a, Vector2 b, const Brush& brush) {
    int strength = Strength(brush);
    if (strength == 0) return {};
    return Sweep<CH>(v, a, b, brush.radius, [&](uint8_t* p, int, int, int coverage) {
        return ApplyBrush<CH>(brush.mode, p, brush.color, Weight(strength, coverage));
    });
}

bool CanPaint(const PixelView& v, PaintMode mode) {
    // An empty view is turned down quietly, whereas a wrong channel count or erasing without alpha
    // is logged.
    if (v.empty()) return false;
    if (v.channels != 3 && v.channels != 4) {
        Log("Pixels: " + std::to_string(v.channels) + " channels cannot be painted");
        return false;
    }
    if (mode == PaintMode::Erase && v.channels != 4) {
        Log("Pixels: erasing needs an alpha channel");
        return false;
    }
    return true;
}

PaintResult Paint(const PixelView& v, Vector2 a, Vector2 b, const Brush& brush) {
    if (!CanPaint(v, brush.mode)) return {};
    return v.channels == 4 ? PaintOnce<4>(v, a, b, brush) : PaintOnce<3>(v, a, b, brush);
}

Brush Eraser(float radius, float strength) {
    // The strength travels as the brush's alpha: 0.5 becomes 128. The black is never painted, as
    // erasing reads no colour.
    auto a = static_cast<uint8_t>(std::lround(Mathf::Clamp01(strength) * 255.f));
    return {radius, {0, 0, 0, a}, PaintMode::Erase};
}

}  // namespace

// The view borrows the texture's memory, so it must not outlive it. Carrying the texture pointer
// is what lets painting mark the changed rectangle.
PixelView PixelsOf(Texture2D& texture) {
    if (!texture.isReadable()) {
        Log("Pixels: texture '" + texture.name + "' has no pixel copy to paint on");
        return {};
    }
    std::span<uint8_t> raw = texture.mutableRawData();
    if (raw.empty()) return {};
    int bpp = texture.bytesPerPixel();
    return {raw.data(), texture.width(), texture.height(), texture.width() * bpp, bpp, &texture};
}

ConstPixelView PixelsOf(const Texture2D& texture) {
    if (!texture.isReadable()) {
        Log("Pixels: texture '" + texture.name + "' has no pixel copy to read");
        return {};
    }
    std::span<const uint8_t> raw = texture.rawData();
    if (raw.empty()) return {};
    int bpp = texture.bytesPerPixel();
    return {raw.data(), texture.width(), texture.height(), texture.width() * bpp, bpp};
}

// Resizes the vector to four channels per pixel. Bytes already there stay and added ones are zero.
// The view points into the vector, so resizing it later can leave the view dangling. The side and
// area limits are tested before the allocation, with the area in 64 bits so it can't overflow.
PixelView PixelsOf(std::vector<uint8_t>& pixels, int width, int height) {
    if (width <= 0 || height <= 0 || width > MAX_TEXTURE_SIDE || height > MAX_TEXTURE_SIDE ||
        int64_t{width} * height > MAX_TEXTURE_PIXELS) {
        Log("Pixels: invalid buffer size " + std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return {pixels.data(), width, height, width * 4, 4, nullptr};
}

PaintResult FillDisc(PixelView dst, Vector2 centre, float radius, Color32 color, PaintMode mode) {
    return Paint(dst, centre, centre, {radius, color, mode});
}

PaintResult FillCapsule(PixelView dst, Vector2 a, Vector2 b, float radius, Color32 color,
                        PaintMode mode) {
    return Paint(dst, a, b, {radius, color, mode});
}

PaintResult EraseDisc(PixelView dst, Vector2 centre, float radius, float strength) {
    return Paint(dst, centre, centre, Eraser(radius, strength));
}

PaintResult EraseCapsule(PixelView dst, Vector2 a, Vector2 b, float radius, float strength) {
    return Paint(dst, a, b, Eraser(radius, strength));
}

namespace {

template <int CH>
PaintResult BlendRows(const PixelView& dst, const ConstPixelView& src, const ConstPixelView& mask,
                      RectInt area, Vector2Int at, int opacity) {
    PaintResult result;
    ChangedRows rows;
    for (int y = area.y; y < area.y + area.height; ++y) {
        uint8_t* p = dst.at(area.x, y);
        // Source and mask share one coordinate system, offset by at. With at.x = -3 the clipped
        // area starts at target column 0 and reads from source column 3.
        const uint8_t* s = src.at(area.x - at.x, y - at.y);
        const uint8_t* m = mask.at(area.x - at.x, y - at.y);
        int first = -1, last = -1;
        int64_t count = 0;
        for (int x = area.x; x < area.x + area.width; ++x) {
            int sa = src.channels == 4 ? s[3] : 255;
            // A mask with four channels counts by its alpha; one with three counts by its first
            // channel.
            int ma = mask.channels == 4 ? m[3] : m[0];
            // Multiplies three 0..255 factors and divides by 255 twice in one rounded step. Opaque
            // source, mask 128 and full opacity give 128, and the largest product, 255 cubed, fits
            // an int.
            int w = (sa * ma * opacity + 255 * 255 / 2) / (255 * 255);
            if (Over<CH>(p, {s[0], s[1], s[2], 255}, w)) {
                if (first < 0) first = x;
                last = x;
                ++count;
            }
            p += CH;
            s += src.channels;
            m += mask.channels;
        }
        rows.Row(y, first, last, count);
    }
    result = rows.Result();
    return result;
}

}  // namespace

PaintResult BlendMasked(PixelView dst, ConstPixelView src, ConstPixelView mask, Vector2Int at,
                        float opacity) {
    // An empty source is a quiet no-op, while a missing or differently sized mask is logged. The
    // sizes must match because BlendRows uses the same coordinates for both.
    if (!CanPaint(dst, PaintMode::Over) || src.empty()) return {};
    if (mask.empty() || mask.width != src.width || mask.height != src.height) {
        Log("Pixels: the mask must have the size of the source");
        return {};
    }
    if ((src.channels != 3 && src.channels != 4) || (mask.channels != 3 && mask.channels != 4)) {
        Log("Pixels: masked blends take 3 or 4 channels");
        return {};
    }
    // A NaN or infinite opacity counts as 0 and draws nothing.
    int op =
        std::isfinite(opacity) ? static_cast<int>(std::lround(Mathf::Clamp01(opacity) * 255.f)) : 0;
    RectInt area =
        IntersectRect({at.x, at.y, src.width, src.height}, {0, 0, dst.width, dst.height});
    if (op == 0 || IsEmpty(area)) return {};
    PaintResult result = dst.channels == 4 ? BlendRows<4>(dst, src, mask, area, at, op)
                                           : BlendRows<3>(dst, src, mask, area, at, op);
    if (dst.texture) dst.texture->MarkChanged(result.rect);
    return result;
}

void BrushStroke::Begin(int width, int height, const Brush& brush) {
    // Has to come before the new size is stored, since End finds the touched bytes with the old
    // width.
    End();
    width = std::max(width, 0);
    height = std::max(height, 0);
    auto need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The buffer grows but never shrinks. Between strokes it is all zero because End clears what
    // was touched, so a big enough one is reused as it is, even for another width.
    if (_coverage.size() < need) _coverage.assign(need, 0);
    _width = width;
    _height = height;
    _brush = brush;
    _drawing = true;
    _hasPoint = false;
    _changed = {};
}

// Leaves _changed alone, so the stroke's total rectangle survives until the next Begin. A second
// call finds _touched empty and clears nothing.
void BrushStroke::End() {
    // Only what the stroke touched is cleared, so short strokes on a big canvas stay cheap.
    for (int y = _touched.y; y < _touched.y + _touched.height; ++y)
        std::memset(_coverage.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                        static_cast<std::size_t>(_touched.x),
                    0, static_cast<std::size_t>(_touched.width));
    _touched = {};
    _drawing = false;
    _hasPoint = false;
}

namespace {

// Raises each pixel's stroke coverage and blends only the increase: with e the brush weight of a
// coverage, going from e_old to e_new takes one more blend of (e_new - e_old) / (1 - e_old),
// which composes to exactly one blend of e_new (over and erase multiply what is left; replace
// moves the same share of the remaining distance).
template <int CH>
PaintResult StrokeSegment(const PixelView& v, Vector2 a, Vector2 b, const Brush& brush,
                          std::vector<uint8_t>& coverage, int width) {
    int strength = Strength(brush);
    if (strength == 0) return {};
    return Sweep<CH>(v, a, b, brush.radius, [&](uint8_t* p, int x, int y, int c) {
        uint8_t& had = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)];
        // Coverage can only rise within a stroke. Where segments overlap, at joints or where the
        // line crosses itself, a pixel keeps its highest coverage instead of being painted again.
        if (c <= had) return false;
        int eOld = Weight(strength, had), eNew = Weight(strength, c);
        // Stored before the weights are compared. At low strength a rise in coverage may leave the
        // weight unchanged; nothing is blended then, and the next visit computes the same eOld.
        had = static_cast<uint8_t>(c);
        // An eOld of 255 means the pixel has had the full effect, and the division below would be
        // by zero.
        if (eNew <= eOld || eOld >= 255) return false;
        // With strength 128 and coverage rising from 128 to 255, the weight goes from 64 to 128
        // and w is 85. Blending 64 and then 85 leaves about half of the old pixel, the same as one
        // blend of 128.
        int w = ((eNew - eOld) * 255 + (255 - eOld) / 2) / (255 - eOld);
        return ApplyBrush<CH>(brush.mode, p, brush.color, w);
    });
}

}  // namespace

PaintResult BrushStroke::LineTo(PixelView dst, Vector2 point) {
    if (!_drawing || !Finite(point) || !CanPaint(dst, _brush.mode)) return {};
    // The coverage buffer is indexed with the width given to Begin, so another size would read the
    // wrong cells or run past its end.
    if (dst.width != _width || dst.height != _height) {
        Log("Pixels: a stroke begun on " + std::to_string(_width) + "x" + std::to_string(_height) +
            " cannot paint on " + std::to_string(dst.width) + "x" + std::to_string(dst.height));
        return {};
    }
    // The first point of a stroke has no predecessor and stamps a disc; later points draw a
    // capsule from the one before. Points rejected above don't move _last.
    Vector2 from = _hasPoint ? _last : point;
    _last = point;
    _hasPoint = true;
    if (!(_brush.radius > 0.f)) return {};
    float reach = std::min(_brush.radius, MAX_RADIUS) + 0.5f;
    // Grows by the whole box and not by the changed pixels: coverage is also raised where the
    // paint leaves the bytes as they were, and End has to clear that too.
    _touched = UnionRect(_touched, SweepBounds(dst, from, point, reach));
    PaintResult r = dst.channels == 4
                        ? StrokeSegment<4>(dst, from, point, _brush, _coverage, _width)
                        : StrokeSegment<3>(dst, from, point, _brush, _coverage, _width);
    _changed = UnionRect(_changed, r.rect);
    return r;
}

namespace {

// area adds up the weights and a the weights times alpha. So a / area is the mean alpha, and c / a
// the mean colour in which a pixel counts by its opacity.
struct Sums {
    float a = 0, area = 0;
    float c[3] = {0, 0, 0};  // weighted by alpha
};

uint8_t Round255(float v) {
    return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.f, 255.f));
}

template <int CH>
void Accumulate(Sums& s, const uint8_t* p, float w) {
    // Weighting by alpha keeps the hidden colour of transparent pixels out of the result: opaque
    // red and transparent black in equal parts give pure red at alpha 128, not dark red.
    float wa = w * (CH == 4 ? p[3] : 255.f);
    s.area += w;
    s.a += wa;
    s.c[0] += wa * p[0];
    s.c[1] += wa * p[1];
    s.c[2] += wa * p[2];
}

// Colours weighted by alpha; an area with no alpha at all keeps the plain average of its
// colours, handed in by `plain` (called only then, as it is rare).
template <int CH, class Plain>
void StoreAverage(const Sums& s, uint8_t* out, Plain&& plain) {
    if (s.a > 0.f) {
        // The weights cancel here, so they needn't add up to 1.
        float inv = 1.f / s.a;
        for (int i = 0; i < 3; ++i) out[i] = Round255(s.c[i] * inv);
    } else {
        float sums[3] = {0, 0, 0};
        plain(sums);
        for (int i = 0; i < 3; ++i) out[i] = Round255(sums[i] / s.area);
    }
    if constexpr (CH == 4) out[3] = Round255(s.a / s.area);
}

// Whole-number ratios (the usual halving and quartering) sum in integers: exact and faster.
template <int CH>
void AreaIntegral(const ConstPixelView& src, const PixelView& dst, int bx, int by, int y0, int y1) {
    // n is the number of source pixels per target pixel. Halving both sides gives n = 4, and two
    // opaque and two clear pixels then give alpha (510 + 2) / 4 = 128.
    uint32_t n = static_cast<uint32_t>(bx) * static_cast<uint32_t>(by);
    for (int y = y0; y < y1; ++y) {
        uint8_t* out = dst.at(0, y);
        for (int x = 0; x < dst.width; ++x, out += CH) {
            uint32_t sa = 0, sc[3] = {0, 0, 0};
            for (int j = 0; j < by; ++j) {
                const uint8_t* p = src.at(x * bx, y * by + j);
                for (int i = 0; i < bx; ++i, p += CH) {
                    uint32_t a = CH == 4 ? p[3] : 255;
                    sa += a;
                    sc[0] += a * p[0];
                    sc[1] += a * p[1];
                    sc[2] += a * p[2];
                }
            }
            if (sa > 0) {
                for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>((sc[k] + sa / 2) / sa);
            } else {
                // The whole box is transparent, so there are no alpha weights to divide by. A
                // second pass takes the plain mean, which keeps the colours sensible if alpha is
                // raised later.
                uint32_t plain[3] = {0, 0, 0};
                for (int j = 0; j < by; ++j) {
                    const uint8_t* p = src.at(x * bx, y * by + j);
                    for (int i = 0; i < bx; ++i, p += CH)
                        for (int k = 0; k < 3; ++k) plain[k] += p[k];
                }
                for (int k = 0; k < 3; ++k) out[k] = static_cast<uint8_t>((plain[k] + n / 2) / n);
            }
            if constexpr (CH == 4) out[3] = static_cast<uint8_t>((sa + n / 2) / n);
        }
    }
}

template <int CH>
void AreaRows(const ConstPixelView& src, const PixelView& dst, int y0, int y1) {
    // When enlarging, these can be 0, but the remainder is then not 0 and the fractional path
    // below is taken.
    int bx = src.width / dst.width, by = src.height / dst.height;
    // 32-bit sums hold boxes of up to 66,051 pixels.
    if (src.width % dst.width == 0 && src.height % dst.height == 0 && int64_t{bx} * by <= 66051) {
        AreaIntegral<CH>(src, dst, bx, by, y0, y1);
        return;
    }
    double sx = static_cast<double>(src.width) / dst.width;
    double sy = static_cast<double>(src.height) / dst.height;
    for (int y = y0; y < y1; ++y) {
        // The target pixel's edges in source rows. Going from 3 to 2, target 0 covers 0 to 1.5:
        // all of source 0 and half of source 1. Target 1 takes the other half and all of source 2.
        double fy0 = y * sy, fy1 = (y + 1) * sy;
        // The bound stops a rounding error in fy1 from reading one row past the source.
        int j0 = static_cast<int>(fy0), j1 = std::min(src.height, static_cast<int>(std::ceil(fy1)));
        uint8_t* out = dst.at(0, y);
        for (int x = 0; x < dst.width; ++x, out += CH) {
            double fx0 = x * sx, fx1 = (x + 1) * sx;
            int i0 = static_cast<int>(fx0),
                i1 = std::min(src.width, static_cast<int>(std::ceil(fx1)));
            auto weight = [](int k, double f0, double f1) {
                // Length of the overlap between source pixel k, which spans k to k + 1, and the
                // target's interval. It is 1 for pixels fully inside and a fraction at the two
                // edges.
                return static_cast<float>(std::min<double>(k + 1, f1) - std::max<double>(k, f0));
            };
            Sums s;
            for (int j = j0; j < j1; ++j) {
                float wy = weight(j, fy0, fy1);
                const uint8_t* p = src.at(i0, j);
                for (int i = i0; i < i1; ++i, p += CH)
                    Accumulate<CH>(s, p, wy * weight(i, fx0, fx1));
            }
            StoreAverage<CH>(s, out, [&](float* sums) {
                for (int j = j0; j < j1; ++j)
                    for (int i = i0; i < i1; ++i) {
                        float w = weight(j, fy0, fy1) * weight(i, fx0, fx1);
                        for (int k = 0; k < 3; ++k) sums[k] += w * src.at(i, j)[k];
                    }
            });
        }
    }
}

// Source coordinate of a target pixel centre, clamped to the outer pixel centres.
void Tap(int i, float scale, int size, int& i0, int& i1, float& t) {
    // Going from 4 to 8 pixels, target 1 maps to 0.25 and so mixes source 0 and 1 at three to one.
    // Target 0 would map to -0.25 and is clamped to source 0.
    float f = std::clamp((static_cast<float>(i) + 0.5f) * scale - 0.5f, 0.f,
                         static_cast<float>(size - 1));
    i0 = static_cast<int>(f);
    // At the last pixel both taps are the same one, so nothing past the edge is read.
    i1 = std::min(i0 + 1, size - 1);
    t = f - static_cast<float>(i0);
}

template <int CH>
void BilinearRows(const ConstPixelView& src, const PixelView& dst, int y0, int y1) {
    // Four source pixels are read per target pixel whatever the ratio, so shrinking to less than
    // half skips some of them; AreaAverage weighs them all.
    float sx = static_cast<float>(src.width) / static_cast<float>(dst.width);
    float sy = static_cast<float>(src.height) / static_cast<float>(dst.height);
    for (int y = y0; y < y1; ++y) {
        int j0, j1;
        float ty;
        Tap(y, sy, src.height, j0, j1, ty);
        uint8_t* out = dst.at(0, y);
        for (int x = 0; x < dst.width; ++x, out += CH) {
            int i0, i1;
            float tx;
            Tap(x, sx, src.width, i0, i1, tx);
            const uint8_t* taps[4] = {src.at(i0, j0), src.at(i1, j0), src.at(i0, j1),
                                      src.at(i1, j1)};
            const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
            Sums s;
            for (int k = 0; k < 4; ++k) Accumulate<CH>(s, taps[k], w[k]);
            StoreAverage<CH>(s, out, [&](float* sums) {
                for (int k = 0; k < 4; ++k)
                    for (int c = 0; c < 3; ++c) sums[c] += w[k] * taps[k][c];
            });
        }
    }
}

}  // namespace

// Coordinates come from the full sizes and not from the row range, so an image scaled in slices
// matches one scaled in one go. The two views must not overlap, as source rows are still read
// while target rows are being written.
bool ScalePixels(ConstPixelView src, PixelView dst, ScaleFilter filter, int rowBegin, int rowEnd) {
    if (src.empty() || dst.empty()) {
        Log("Pixels: nothing to scale from or to");
        return false;
    }
    if (src.channels != dst.channels || (src.channels != 3 && src.channels != 4)) {
        Log("Pixels: scaling needs the same 3 or 4 channels on both sides");
        return false;
    }
    rowBegin = std::max(rowBegin, 0);
    rowEnd = std::min(rowEnd, dst.height);
    // A range with no rows counts as success and marks nothing.
    if (rowEnd <= rowBegin) return true;
    bool four = src.channels == 4;
    if (filter == ScaleFilter::AreaAverage) {
        if (four)
            AreaRows<4>(src, dst, rowBegin, rowEnd);
        else
            AreaRows<3>(src, dst, rowBegin, rowEnd);
    } else if (four) {
        BilinearRows<4>(src, dst, rowBegin, rowEnd);
    } else {
        BilinearRows<3>(src, dst, rowBegin, rowEnd);
    }
    if (dst.texture) dst.texture->MarkChanged({0, rowBegin, dst.width, rowEnd - rowBegin});
    return true;
}

std::shared_ptr<Texture2D> ScaledCopy(const Texture2D& src, int width, int height,
                                      ScaleFilter filter, int threads) {
    ConstPixelView from = PixelsOf(src);
    if (from.empty()) {
        Log("Pixels: cannot scale '" + src.name + "': no pixels");
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        Log("Pixels: cannot scale to " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // Keeping the source's format gives both sides the same channel count, which ScalePixels
    // insists on.
    auto out = std::make_shared<Texture2D>(width, height, src.format());
    if (out->width() != width) return nullptr;  // refused as too large, with its diagnostic
    out->filterMode = src.filterMode;
    out->name = src.name;
    PixelView to = PixelsOf(*out);
    // The slices write disjoint rows through a view that marks nothing; the texture is marked
    // once, whole, afterwards.
    const PixelView rows{to.data, to.width, to.height, to.pitch, to.channels};
    ForEachRowSlice(height, threads,
                    [&](int first, int end) { ScalePixels(from, rows, filter, first, end); });
    out->MarkChanged({0, 0, width, height});
    out->Apply();
    return out;
}

}  // namespace zv
