// Painting on pixels in memory: anti-aliased discs and brush strokes, alpha erasing, masked
// blends and scaling into a new buffer. Leaves out GPU work, brush textures, stroke smoothing
// and uploads (Apply the texture once a frame after painting).
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace zv {

class Texture2D;

// Pixels in memory with rows from the bottom, `pitch` bytes apart: 4 channels (RGBA, straight
// alpha) or 3 (RGB, opaque). A view made by PixelsOf(texture) marks what the operations change
// on that texture, so its next Apply uploads just that; it is valid until the texture's size
// changes.
struct PixelView {
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int channels = 4;
    Texture2D* texture = nullptr;

    bool empty() const { return !data || width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) const {
        return data + static_cast<std::ptrdiff_t>(y) * pitch +
               static_cast<std::ptrdiff_t>(x) * channels;
    }
};

struct ConstPixelView {
    const uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int channels = 4;

    ConstPixelView() = default;
    ConstPixelView(const uint8_t* d, int w, int h, int p, int c)
        : data(d), width(w), height(h), pitch(p), channels(c) {}
    ConstPixelView(const PixelView& v)  // NOLINT: a writable view reads as well
        : data(v.data), width(v.width), height(v.height), pitch(v.pitch), channels(v.channels) {}
    bool empty() const { return !data || width <= 0 || height <= 0; }
    const uint8_t* at(int x, int y) const {
        return data + static_cast<std::ptrdiff_t>(y) * pitch +
               static_cast<std::ptrdiff_t>(x) * channels;
    }
};

// The pixel copy of a readable texture; an empty view with a diagnostic otherwise.
PixelView PixelsOf(Texture2D& texture);
ConstPixelView PixelsOf(const Texture2D& texture);
// Tightly packed RGBA pixels of `width` x `height` in `pixels` (resized to fit).
PixelView PixelsOf(std::vector<uint8_t>& pixels, int width, int height);

enum class PaintMode {
    Over,     // the colour, with its alpha, composited over what is there
    Replace,  // the pixel becomes the colour (alpha included); edges blend towards it
    Erase,    // alpha drops by color.a / 255 of itself; colour channels stay, clear pixels are
              // skipped
};

// What an operation changed: the bounding rectangle of the changed pixels (empty when none)
// and their number. Useful as "did anything change", for instance a first scratch.
struct PaintResult {
    RectInt rect;
    int64_t pixels = 0;
    bool changed() const { return pixels > 0; }
};

struct Brush {
    float radius = 1.f;  // pixels
    Color32 color{255, 255, 255, 255};
    PaintMode mode = PaintMode::Over;
};

// Shapes are measured at pixel centres: pixel (x, y) covers [x, x + 1) x [y, y + 1), so a disc
// centred on (4.5, 4.5) is centred on pixel (4, 4). A pixel whose centre lies at distance d
// from the shape's core (a point or a segment) is covered by clamp(radius + 0.5 - d, 0, 1):
// fully inside radius - 0.5, half on the radius, not at all from radius + 0.5. Everything is
// clipped to the view.
PaintResult FillDisc(PixelView dst, Vector2 centre, float radius, Color32 color,
                     PaintMode mode = PaintMode::Over);
// A disc swept from `a` to `b`: every pixel within `radius` of the segment, each blended once,
// so no spacing of the end points leaves a gap.
PaintResult FillCapsule(PixelView dst, Vector2 a, Vector2 b, float radius, Color32 color,
                        PaintMode mode = PaintMode::Over);
// Alpha becomes alpha * (1 - strength * coverage); needs 4 channels.
PaintResult EraseDisc(PixelView dst, Vector2 centre, float radius, float strength = 1.f);
PaintResult EraseCapsule(PixelView dst, Vector2 a, Vector2 b, float radius, float strength = 1.f);

// `src` (with its bottom-left at `at` in `dst`) composited over `dst` with alpha
// src.a * mask.a * opacity; `mask` has the size of `src` (grey masks with 3 channels use red).
PaintResult BlendMasked(PixelView dst, ConstPixelView src, ConstPixelView mask,
                        Vector2Int at = {0, 0}, float opacity = 1.f);

// One brush stroke painted a segment at a time, as a finger moves. Each pixel keeps the largest
// coverage the stroke has given it, and a new segment only adds the difference, so every pixel
// ends as if the whole stroke had been blended once: half-transparent paint shows no darker
// joints where segments overlap, and an eraser passing twice over a spot in one stroke removes
// no more there. The coverage buffer is kept between strokes (grown only for a larger canvas)
// and cleared only where the last stroke touched it.
class BrushStroke {
  public:
    // Starts a stroke on a canvas of this size; an unfinished stroke is ended.
    void Begin(int width, int height, const Brush& brush);
    // Paints from the previous point to `point` (a disc at the first point). `dst` must be the
    // canvas of Begin's size; otherwise nothing happens, with a diagnostic.
    PaintResult LineTo(PixelView dst, Vector2 point);
    void End();
    bool drawing() const { return _drawing; }
    const Brush& brush() const { return _brush; }
    // Every pixel this stroke changed so far.
    RectInt changed() const { return _changed; }

  private:
    Brush _brush;
    bool _drawing = false;
    bool _hasPoint = false;
    Vector2 _last;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _coverage;
    RectInt _touched;  // where _coverage is not zero
    RectInt _changed;
};

enum class ScaleFilter {
    AreaAverage,  // each target pixel is the average of the source area it covers (box filter)
    Bilinear,     // each target pixel samples the source between the four nearest pixel centres
};

// Fills rows [rowBegin, rowEnd) of `dst` from all of `src`, which must have the same channels.
// Colours are averaged weighted by alpha, so transparent pixels do not darken edges. Calls on
// disjoint row ranges of one target may run on different threads. False with a diagnostic
// for empty views or mismatched channels.
bool ScalePixels(ConstPixelView src, PixelView dst, ScaleFilter filter, int rowBegin = 0,
                 int rowEnd = INT_MAX);
// A new texture of `width` x `height` (same format and filter mode) scaled from `src`, which
// is left as it is; rows are shared among `threads` threads. Applied, ready to show. Null with
// a diagnostic for an unreadable source or a bad size.
std::shared_ptr<Texture2D> ScaledCopy(const Texture2D& src, int width, int height,
                                      ScaleFilter filter, int threads = 1);

}  // namespace zv
