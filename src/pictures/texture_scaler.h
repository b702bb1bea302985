// Resizes a texture in place with nearest-pixel or bilinear sampling, the rows spread over worker
// threads. Leaves out filtering for strong reductions (no averaging): captures shrink at most
// to 15 %, where these samplings read well.
#pragma once

#include "platform/render/texture.h"

namespace zorvani {

class TextureScaler {
  public:
    // A slice of destination rows: `start` inclusive, `end` exclusive.
    struct ThreadData {
        int start = 0;
        int end = 0;
    };

    // How many threads share a scale; 0 means one per processor, fewer for a small picture. Any
    // count gives the same pixels: each destination pixel depends only on the source.
    static inline int threadLimit = 0;

    static void Point(zv::Texture2D& tex, int newWidth, int newHeight);
    static void Bilinear(zv::Texture2D& tex, int newWidth, int newHeight);
    // Blocks until every slice is done, then resizes `tex`, sets the new pixels and applies them.
    // A size below 1 or an unreadable texture leaves `tex` as it was, with a diagnostic line.
    static void ThreadedScale(zv::Texture2D& tex, int newWidth, int newHeight, bool useBilinear);
};

}  // namespace zorvani
