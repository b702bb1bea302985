// Cuts triangles for SDL 2's software rasteriser, whose 32-bit interpolation overflows (and
// reads far outside the texture) on large triangles of large textures. Leaves out drawing.
#pragma once

#include <cstdint>
#include <vector>

namespace zv {

// Laid out as SDL_Vertex: position, RGBA colour, texture coordinate.
struct SwVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// Replaces the indexed triangles with pieces small enough for the software rasteriser: each
// piece's bounding box, in pixels, times `textureSize` (the larger texture side; 0 for none)
// stays under a safe bound. Halving edges keeps the mapping affine, so the picture is the
// same. Pieces wholly outside `width` x `height` pixels are dropped. `out` gets a triangle
// list (three vertices a triangle, no indices); false when nothing is left to draw.
bool SplitForSoftware(const SwVertex* vertices, const uint32_t* indices, int indexCount,
                      int textureSize, int width, int height, std::vector<SwVertex>& out);

// An axis-aligned rectangle of one colour whose texture coordinates follow its corners, as
// drawn by two triangles. SDL's software renderer copies or fills such a rectangle with its
// blitters, many times faster than it rasterises the two triangles.
struct SwRect {
    float x, y, w, h;      // pixels, top-left origin
    float u0, v0, u1, v1;  // texture coordinates at (x, y) and (x + w, y + h)
    uint8_t r, g, b, a;
};

// True when the two triangles at `six` (six indices into `vertices`) make up one such
// rectangle; `out` gets it.
bool MatchRect(const SwVertex* vertices, const uint32_t* six, SwRect& out);

}  // namespace zv
