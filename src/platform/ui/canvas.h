// Canvases (screen overlay, camera or world space) with their scaler, canvas groups and
// rectangular masks: the roots that size, order, clip and draw UI graphics.
// Leaves out hit testing (ui_raycast.h), layout groups and the graphics themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/draw_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_behaviour.h"

namespace zv {

class Camera;
class Texture2D;
class CanvasWorldRenderer;

// The x, y part of a transform to screen pixels; orthographic views make it affine.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx, y' = c x + d y + ty
    static Affine2D From(const Matrix4x4& m) {
        return {m.at(0, 0), m.at(0, 1), m.at(1, 0), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // False when the plane is seen edge-on and has no inverse.
    bool Invert(Affine2D& out) const;
    // The axis-aligned box around the mapped rectangle.
    Rect Bounds(Rect r) const;
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UIBehaviour, public DrawSource {
  public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    int sortingLayerID = 0;
    // A nested canvas with its own order draws (and is hit) as a canvas of its own.
    bool overrideSorting = false;
    // The camera of camera-space canvases; world-space canvases use it (or the main camera)
    // for hits. A camera-space canvas without one behaves as an overlay.
    Ref<Camera> worldCamera;
    float planeDistance = 100.f;
    float referencePixelsPerUnit = 100.f;

    // Canvas units to pixels; set by the scaler (root canvases only, nested ones follow it).
    float scaleFactor() const;
    void set_scaleFactor(float factor);
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Draws and is hit as a canvas of its own (a root, or nested with overrideSorting).
    bool drawsItself() const;
    // The camera the canvas is seen through; null when it is an overlay.
    Camera* eventCamera() const;
    // World space to screen pixels as this canvas is seen.
    Matrix4x4 worldToScreenMatrix() const;
    // Screen pixels per canvas unit at the root; text rasterises at this density.
    float pixelsPerCanvasUnit() const;
    MeshContext meshContext() const;

    // Root canvases follow the screen (or their camera), scalers run, and layout groups whose
    // children or sizes changed lay out again. Runs before hits and before drawing.
    static void ForceUpdateCanvases();
    // Enabled canvases in the order they were enabled.
    static const std::vector<Canvas*>& allCanvases();

    int drawLayer() const override { return Overlay; }
    int drawSortOrder() const override { return sortingOrder; }
    void Draw(DrawList& list) override;
    bool IsDirty() const override;

    // Appends the graphics in hierarchy order with `worldToPixels` mapping world space to the
    // target's pixels. Cameras call it for camera- and world-space canvases.
    void BuildDrawList(const Matrix4x4& worldToPixels, DrawList& list);
    // Digest of what the canvas would draw now in that mapping (changes when anything shown does).
    uint64_t DrawDigest(const Matrix4x4& worldToPixels) const;
    // Camera-space canvases with a camera, and world-space ones, draw through cameras.
    bool DrawnByCamera() const;
    // Graphics drawn by the last build (tests and benches).
    std::size_t drawnGraphicCount() const { return _drawnGraphics; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CanvasWorldRenderer;
    struct Item {
        const Texture2D* texture = nullptr;
        uint64_t textureVersion = 0;
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;  // indices count from firstVertex
        uint32_t indexCount = 0;
        bool clipped = false;
        RectInt clip;
    };
    struct DrawState {
        float alpha = 1.f;
        bool clipped = false;
        Rect clip;
    };
    friend class CanvasScaler;
    bool OverlayDrawn() const;
    void UpdateRoot();
    void UpdateWorldRenderer();
    // Builds run from IsDirty too, so the buffers they fill are scratch, not state.
    void Build(const Matrix4x4& worldToPixels) const;
    void Visit(GameObject* go, DrawState state, const Matrix4x4& worldToPixels,
               const MeshContext& context) const;
    void Emit(Graphic& g, const DrawState& state, const Matrix4x4& worldToPixels,
              const MeshContext& context, const UIComponents& onObject) const;
    static void UpdateTree(GameObject* go, bool groupsAllowInteraction);
    void AddPart(const Texture2D* texture, const DrawState& state, uint32_t base,
                 const UIMesh& mesh, const UIMesh::Part& part) const;
    uint64_t Digest() const;
    void AppendTo(DrawList& list) const;
    DrawState InheritedState() const;

    float _scaleFactor = 1.f;
    mutable std::vector<DrawVertex> _vertices;
    mutable std::vector<uint32_t> _indices;
    mutable std::vector<Item> _items;
    mutable std::size_t _drawnGraphics = 0;
    mutable bool _identityMapping = true;
    uint64_t _drawnDigest = 0;
    bool _drawnAsOverlay = false;
    Ref<CanvasWorldRenderer> _worldRenderer;
};

// Scales a root canvas to the screen: a reference layout stretched by width, height or a
// log-space blend of the two.
class CanvasScaler : public UIBehaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1280.f, 720.f};
    float matchWidthOrHeight = 0.f;  // 0 = width, 1 = height
    float scaleFactor = 1.f;         // for ConstantPixelSize
    float referencePixelsPerUnit = 100.f;

    // The factor for a screen (or camera view) of `size` pixels.
    float ScaleFor(Vector2 size) const;
    // Applies the factor to the canvas on this object now.
    void Handle();

  protected:
    void OnEnable() override { Handle(); }
};

// Fades, disables and lets hits through a whole subtree.
class CanvasGroup : public UIBehaviour {
  public:
    CanvasGroup() : UIBehaviour(UIKind::CanvasGroup) {}
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the drawing of its descendants to its rectangle and stops hits outside it.
class RectMask2D : public UIBehaviour {
  public:
    RectMask2D() : UIBehaviour(UIKind::RectMask2D) {}
    // The rectangle in screen pixels as `worldToScreen` sees it (bounding box when rotated).
    Rect ScreenRect(const Matrix4x4& worldToScreen) const;
};

}  // namespace zv
