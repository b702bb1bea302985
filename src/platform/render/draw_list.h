// The list of textured triangles a frame is drawn from, and the sources that fill it.
// Built by world renderers and canvases, drawn by the display backend; no GPU state here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace zv {

class Texture2D;

// Opaque replaces what is below; the frame cache gives it to pictures with no transparency,
// which then cost no blending.
enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// Positions are screen pixels with the origin at the bottom-left and y up; the backend flips.
struct DrawVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;  // texture coordinates with v = 0 at the top row of the image
};

struct DrawCommand {
    const Texture2D* texture = nullptr;  // none: untextured colour
    BlendMode blend = BlendMode::Alpha;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    RectInt clip;  // screen pixels, bottom-left origin
};

// One AddTriangles call as it was made, before merging into commands: the unit the frame cache
// compares between frames.
struct DrawItem {
    uint32_t command = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;  // into indices(), which count from the list's first vertex
    uint32_t indexCount = 0;
};

class DrawList {
  public:
    void Clear();
    // Appends triangles; merges into the previous command when texture, blend and clip match.
    void AddTriangles(const Texture2D* texture, BlendMode blend, const DrawVertex* vertices,
                      std::size_t vertexCount, const uint32_t* indices, std::size_t indexCount);
    // A quad from four corners (bottom-left, top-left, top-right, bottom-right) and a uv rect
    // whose (x, y) is the top-left texture coordinate (see Sprite::uvRect).
    void AddQuad(const Texture2D* texture, BlendMode blend, const Vector2 corners[4], Rect uv,
                 Color32 color);
    void PushClip(RectInt clip);  // intersected with the current clip
    void PopClip();

    const std::vector<DrawVertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<DrawCommand>& commands() const { return _commands; }
    const std::vector<DrawItem>& items() const { return _items; }

  private:
    DrawCommand& CommandFor(const Texture2D* texture, BlendMode blend);
    std::vector<DrawVertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<DrawCommand> _commands;
    std::vector<DrawItem> _items;
    std::vector<RectInt> _clips;
};

// Something that draws every frame: world cameras and UI canvases. Drawn in ascending
// (layer, sortOrder), then in registration order.
class DrawSource {
  public:
    enum Layer { World = 0, Overlay = 1 };
    virtual ~DrawSource();
    virtual int drawLayer() const = 0;
    virtual int drawSortOrder() const = 0;
    virtual void Draw(DrawList& list) = 0;
    // True when something this source shows changed since it last drew.
    virtual bool IsDirty() const { return true; }

    static void Register(DrawSource* s);
    static void Unregister(DrawSource* s);
    static const std::vector<DrawSource*>& All();
    // Bumped whenever a source comes or goes, so the frame knows the set changed.
    static uint64_t RegistrationVersion();
};

}  // namespace zv
