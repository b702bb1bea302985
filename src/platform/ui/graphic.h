// The drawable UI element: colour, hit flags, and a mesh in the local units of its rectangle,
// rebuilt only when what it shows changes. Shadow and Outline reshape that mesh.
// Leaves out draw order, clipping and the mapping to screen pixels: the canvas does those.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_behaviour.h"

namespace zv {

class Canvas;
class Texture2D;

// Where a vertex takes its final colour from when the canvas draws it.
enum class VertexColorMode : uint8_t {
    Graphic,            // the graphic's colour times the vertex colour
    Fixed,              // the vertex colour alone
    FixedGraphicAlpha,  // the vertex colour with its alpha times the graphic's alpha
};

struct UIVertex {
    Vector2 position;  // local units of the rectangle, relative to its pivot
    Vector2 uv;        // draw-list texture coordinates (v = 0 on the top row)
    Color color = Color::white();
    VertexColorMode mode = VertexColorMode::Graphic;
    bool snap = false;  // the quad is moved onto whole screen pixels (text stays crisp)
};

// Triangles grouped into parts by texture, in draw order.
class UIMesh {
  public:
    struct Part {
        std::shared_ptr<Texture2D> texture;  // none: untextured colour
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    void Clear();
    bool empty() const { return indices.empty(); }
    // `r` in local units; `uv` as DrawList::AddQuad takes it.
    void AddQuad(const std::shared_ptr<Texture2D>& texture, Rect r, Rect uv,
                 Color color = Color::white(), VertexColorMode mode = VertexColorMode::Graphic,
                 bool snap = false);
    // Appends vertices with indices relative to the first of them.
    void AddTriangles(const std::shared_ptr<Texture2D>& texture, const UIVertex* v,
                      std::size_t count, const uint32_t* idx, std::size_t indexCount);
    void Append(const UIMesh& other);

    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Part> parts;
};

// What a mesh depends on beyond the graphic itself.
struct MeshContext {
    float pixelsPerUnit = 1.f;             // screen pixels per canvas unit (text rasterises at it)
    float referencePixelsPerUnit = 100.f;  // the canvas's sprite density reference
};

class Graphic : public UIBehaviour {
  public:
    Color color = Color::white();
    bool raycastTarget = true;
    bool maskable = true;
    // Multiplies the whole mesh when drawn; selectable transitions fade it.
    Color tint = Color::white();

    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    // Rebuilds the mesh on the next draw even if nothing the graphic watches changed.
    void SetVerticesDirty() { _forceRebuild = true; }
    // The mesh for the current look, rebuilt when anything it depends on changed. `onObject`
    // (the UI components of this object, when the caller has them) saves looking up effects.
    const UIMesh& Mesh(const MeshContext& context, const UIComponents* onObject = nullptr);
    // Whether hits on this object (and its children) are filtered beyond the rectangle.
    virtual bool filtersRaycasts() const { return false; }
    // Beyond the rectangle test: may a hit at `local` (rectangle units, pivot origin) land here?
    virtual bool IsRaycastLocationValid(Vector2 local, const MeshContext& context) const;

  protected:
    Graphic() : UIBehaviour(UIKind::Graphic) {}
    virtual void OnPopulateMesh(UIMesh& mesh, Rect rect, const MeshContext& context) = 0;
    // A digest of everything OnPopulateMesh reads besides the rectangle and context.
    virtual uint64_t MeshKey() const = 0;

  private:
    UIMesh _mesh;
    uint64_t _builtKey = 0;
    bool _forceRebuild = true;
};

// Base of the components that reshape the mesh of the graphic on the same object.
class BaseMeshEffect : public UIBehaviour {
  public:
    virtual void ModifyMesh(UIMesh& mesh) const = 0;
    virtual uint64_t EffectKey() const = 0;

  protected:
    BaseMeshEffect() : UIBehaviour(UIKind::MeshEffect) {}
};

// A copy of the mesh behind it, offset and recoloured.
class Shadow : public BaseMeshEffect {
  public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    Vector2 effectDistance{1.f, -1.f};  // canvas units
    bool useGraphicAlpha = true;

    void ModifyMesh(UIMesh& mesh) const override;
    uint64_t EffectKey() const override;

  protected:
    // Puts one recoloured copy of the mesh per offset behind the original.
    void ApplyCopies(UIMesh& mesh, const Vector2* offsets, std::size_t count) const;
};

// Four shadows, one per diagonal, so text reads on any background.
class Outline : public Shadow {
  public:
    void ModifyMesh(UIMesh& mesh) const override;
};

// A word-at-a-time digest for change detection (mesh keys, what a canvas would draw); inline
// because canvases digest every vertex each frame.
inline uint64_t HashBytes(uint64_t seed, const void* data, std::size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    auto mix = [&seed](uint64_t w) {
        seed = ((seed << 5 | seed >> 59) ^ w) * 0x9E3779B97F4A7C15ull;
    };
    for (; size >= 8; size -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        mix(w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    mix(tail ^ (static_cast<uint64_t>(size) << 56));
    return seed;
}
template <class T>
uint64_t HashValue(uint64_t seed, const T& value) {
    return HashBytes(seed, &value, sizeof value);
}
inline constexpr uint64_t HASH_SEED = 1469598103934665603ull;

}  // namespace zv
