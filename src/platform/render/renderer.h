// The frame: world renderers seen by cameras, the draw sources in order, idle detection, and
// the device interface the display backend implements. Leaves out GPU calls and UI drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace zv {

class Camera;
class RenderTexture;

// Folds a value into a change signature (versions, sizes, float bits).
inline uint64_t SignatureMix(uint64_t h, uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}
uint64_t SignatureMixFloat(uint64_t h, float v);

// What the display backend offers beyond presenting frames: drawing into render targets and
// reading pixels back. One is current while a display exists.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    // Reads `rect` (pixels, bottom-left origin) of `target`, or of the screen when null (the
    // current frame, drawn first when stale). `out` gets RGBA, bottom row first.
    virtual bool ReadPixels(const RenderTexture* target, RectInt rect,
                            std::vector<Color32>& out) = 0;
    // Draws `list` (pixels of the target, bottom-left origin) into `target`, after clearing it
    // to `clear` when given.
    virtual bool DrawToTarget(const RenderTexture& target, const DrawList& list,
                              std::optional<Color> clear) = 0;

    static RenderDevice* Current();
    static void SetCurrent(RenderDevice* device);
};

// Base of the components that draw in the world (sprites, lines, trails, particles). Cameras
// find them through the registry below, sort them and ask each to draw.
class WorldRenderer : public Behaviour {
  public:
    WorldRenderer();
    ~WorldRenderer() override;

    int sortingLayerID() const { return _sortingLayer; }
    void set_sortingLayerID(int layer);
    int sortingOrder() const { return _sortingOrder; }
    void set_sortingOrder(int order);
    // Creation order, the last tie-breaker of the draw order.
    uint64_t serial() const { return _serial; }

    // Appends this renderer's triangles as `camera` sees them.
    virtual void Draw(DrawList& list, const Camera& camera) = 0;
    // True when the next draw would differ from the last one.
    bool NeedsRedraw() const;

    static const std::vector<WorldRenderer*>& All();
    // True when any renderer changed, appeared or went since the last MarkAllDrawn.
    static bool AnyNeedsRedraw();
    static void MarkAllDrawn();
    // A signature of what the renderers on the layers of `cullingMask` would draw now; it
    // differs after any change (and on every call while one animates). Cameras with a target
    // compare it to know the target is behind, independently of the screen's frame.
    static uint64_t ContentStamp(uint32_t cullingMask);

  protected:
    // What a draw depends on beyond the transform and the renderer's own properties
    // (texture and material versions, running simulations). Compared between frames.
    virtual uint64_t ContentSignature() const { return 0; }
    // True while the renderer changes by itself every frame (live particles, ageing trails).
    virtual bool Animating() const { return false; }
    // Renderer properties call this when they change.
    void Touch() { ++_propertyVersion; }
    uint64_t propertyVersion() const { return _propertyVersion; }

  private:
    uint64_t CurrentSignature() const;

    int _sortingLayer = 0;
    int _sortingOrder = 0;
    uint64_t _serial;
    uint64_t _propertyVersion = 1;
    uint64_t _drawnSignature = 0;
    bool _drawnVisible = false;
};

// Builds the frame from the draw sources: world cameras by depth, then canvases by sort order.
class Renderer {
  public:
    // Clears `list` and fills it with every screen source in order; marks everything drawn.
    static void BuildFrame(DrawList& list);
    // Renders every active camera that has a target texture into it, when the target misses
    // a change since the camera last rendered.
    static void RenderTargetCameras(RenderDevice& device);
    // The same for the cameras that render into `target` only (before it is read back).
    static void RefreshTarget(RenderDevice& device, const RenderTexture& target);
    // Draws `list` (pixels of the target, bottom-left origin) into `target`, after clearing it
    // to `clear` when given. False with a diagnostic without a display.
    static bool DrawInto(RenderTexture& target, const DrawList& list,
                         std::optional<Color> clear = std::nullopt);
    // Draws the given renderers (active ones, in sorting order) as `camera` maps them onto its
    // own target (or the screen), into `target`.
    static bool DrawInto(RenderTexture& target, Camera& camera,
                         std::span<WorldRenderer* const> renderers,
                         std::optional<Color> clear = std::nullopt);
    // True when the screen would differ from the last built frame.
    static bool AnythingDirty();
    // The frame loop tells after each frame whether it was quiet (ran no game code, saw no
    // input). After a frame was built or found clean, quiet frames keep that answer without
    // asking any source; changes made outside frames then need Invalidate.
    static void NoteFrame(bool quiet);
    // Forces the next frame to be drawn (window exposed or resized, device changed).
    static void Invalidate();
};

}  // namespace zv
