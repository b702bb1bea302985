// Repaints only what changed: compares a frame's draw list with the last one, finds the screen
// rectangles that differ, and plans the draws that bring a kept frame up to date there,
// leaving out what later opaque quads cover and drawing opaque pictures without blending.
// The draws at the bottom of the frame that stay put (backgrounds, still panels) are kept once
// more, drawn alone into a screen-sized base layer that repaints start from with one copy.
// A translucent colour laid over the whole screen last (a fade) is kept out of the frame and
// handed back as an overlay, so a fade over a still scene repaints nothing underneath.
// Leaves out GPU calls: the backend keeps the frame target and says which textures are opaque.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace zv {

class RenderTexture;
class Texture2D;

// What the planner needs to know of a texture beyond the draw list: an identity that no other
// texture had before (addresses are reused), and whether every pixel has alpha 255.
struct TextureFacts {
    uint64_t identity = 0;
    bool opaque = false;
};

class FrameCache {
  public:
    using TextureQuery = std::function<TextureFacts(const Texture2D&)>;

    // Fills `out` with the draws that turn the kept frame (what the last plan's list drew) into
    // `frame` on a `width` x `height` target, after clearing it to opaque black where it starts
    // anew. `out` is empty when nothing differs. The first plan, a new size or a Reset repaint
    // everything.
    void Plan(const DrawList& frame, int width, int height, const TextureQuery& query,
              DrawList& out);
    // The kept frame is lost (new target, device reset): the next plan repaints everything.
    void Reset() {
        _valid = false;
        _baseCount = 0;
        _hasOverlay = false;
    }

    // Non-null when the last plan needs the base layer drawn anew: the backend draws this list
    // into base(), cleared to opaque black, before the plan's own list.
    const DrawList* baseRebuild() const { return _rebuildBase ? &_baseList : nullptr; }
    const std::shared_ptr<RenderTexture>& base() const { return _base; }
    // Draws of the frame the base layer holds (0: none is used).
    std::size_t baseDraws() const { return _baseCount; }

    // Non-null when the last frame ended in a translucent untextured quad over the whole screen:
    // the kept frame leaves it out and the backend blends this list over its copy of the frame.
    // A fully transparent one is dropped outright.
    const DrawList* overlay() const { return _hasOverlay ? &_overlay : nullptr; }

    // What the last plan repaints: whole screen, or these rectangles (bottom-left origin).
    bool repaintedAll() const { return _all; }
    const std::vector<RectInt>& repainted() const { return _passes; }
    // Draws of the frame the last plan left out because opaque quads drawn later cover them.
    std::size_t culled() const { return _culled; }

    // Past this share of the screen a full repaint is cheaper than many clipped passes.
    static constexpr float FULL_REPAINT_SHARE = 0.6f;
    // More separate rectangles than this are merged into their bounding box.
    static constexpr std::size_t MAX_RECTS = 8;

  private:
    struct Item {
        uint64_t hash = 0;
        // The hash without the texture's version: an item whose texture alone changed
        // matches its last frame's self by it, and repaints only the changed texels.
        uint64_t shape = 0;
        uint64_t version = 0;
        const Texture2D* texture = nullptr;  // this frame's items only
        RectInt bounds;                      // pixels it may touch, within its clip and the screen
        RectInt cover;  // pixels it paints opaquely whatever is below; empty for most
        bool opaque = false;
        // An axis-aligned textured quad: screen x = ax + bx * u and y = ay + by * v.
        bool quad = false;
        float ax = 0, bx = 0, ay = 0, by = 0;
    };
    // The screen pixels that texels `texels` of `item`'s texture reach.
    static RectInt ScreenOfTexels(const Item& item, RectInt texels);
    void Describe(const DrawList& frame, const TextureQuery& query);
    static void DescribeQuad(const DrawList& frame, const DrawItem& it, Item& item);
    bool TakeOverlay(const DrawList& frame);
    void Diff();
    void AddDirty(RectInt r);
    void MergeDirty();
    void EmitPass(const DrawList& frame, RectInt area, bool clip, DrawList& out);
    // Draws frame items [first, end) within `area`, after what starts it anew (a clear, a copy
    // of the base layer, or nothing when `startsClear`).
    void Emit(const DrawList& frame, RectInt area, bool clip, std::size_t first, std::size_t end,
              bool fromBase, bool startsClear, DrawList& out);
    std::size_t StablePrefix() const;
    void UpdateBase(const DrawList& frame, bool fresh, bool work);

    bool _valid = false;
    int _width = 0, _height = 0;
    std::vector<Item> _previous, _current;
    std::vector<std::pair<uint64_t, uint32_t>> _byHash;   // previous items sorted by hash
    std::vector<std::pair<uint64_t, uint32_t>> _byShape;  // previous quads sorted by shape
    std::vector<RectInt> _dirty, _passes;
    std::vector<uint32_t> _candidates, _indices;
    std::vector<uint8_t> _keep;
    std::vector<RectInt> _occluders;
    bool _all = false;
    std::size_t _culled = 0;
    // The base layer: what items [0, _baseCount) of the frame draw, while their hashes match.
    std::shared_ptr<RenderTexture> _base;
    std::vector<uint64_t> _baseHashes;
    std::size_t _baseCount = 0;
    std::size_t _lastStable = 0, _stableFrames = 0;
    DrawList _baseList;
    bool _rebuildBase = false;
    DrawList _overlay;
    bool _hasOverlay = false;
};

}  // namespace zv
