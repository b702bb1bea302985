// Orthographic cameras: what part of the world lands where on the screen or a render target.
// Leaves out perspective projection; 3D transforms are projected straight along the view axis.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace zv {

class RenderDevice;
class RenderTexture;
class WorldRenderer;

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// Sees the world along its +z axis. Screen coordinates are pixels from the bottom-left of the
// screen (or of the target texture); screen z is the distance in front of the camera.
class Camera : public Behaviour, public DrawSource {
  public:
    Camera();
    ~Camera() override;

    // Half the visible height in world units.
    float orthographicSize() const { return _orthographicSize; }
    void set_orthographicSize(float size);
    Color backgroundColor() const { return _background; }
    void set_backgroundColor(Color c);
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void set_clearFlags(CameraClearFlags f);
    // Cameras draw in ascending depth.
    float depth() const { return _depth; }
    void set_depth(float d);
    // Bit per object layer; a renderer is drawn when its object's layer bit is set.
    uint32_t cullingMask() const { return _cullingMask; }
    void set_cullingMask(uint32_t mask);
    // Normalised viewport within the screen or target.
    Rect rect() const { return _viewport; }
    void set_rect(Rect r);
    // When set, the camera draws into the target instead of the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return _target; }
    void set_targetTexture(std::shared_ptr<RenderTexture> t);

    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    // World to screen pixels (x, y) and view depth (z).
    Matrix4x4 worldToScreenMatrix() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Renders into the target texture now (the screen is drawn by the frame).
    void Render();
    // Draws everything this camera sees into `list`, in its own pixel space.
    void DrawView(DrawList& list);
    // Draws the active ones of `renderers` that this camera's culling mask lets through, in
    // sorting order, into `list` in its own pixel space (no clip, no background).
    void DrawRenderers(DrawList& list, std::span<WorldRenderer* const> renderers);
    // Renders the view into the target through `device`, reusing `list` as scratch.
    void RenderInto(RenderDevice& device, DrawList& list);
    // True when the target misses a change of this camera or of what it sees since the camera
    // last rendered into it.
    bool TargetStale() const;

    // The active camera tagged "MainCamera"; without one, the active camera of lowest depth.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    int drawLayer() const override { return World; }
    int drawSortOrder() const override;
    void Draw(DrawList& list) override;
    bool IsDirty() const override;

  private:
    Vector2 TargetSize() const;
    uint64_t Signature() const;
    uint64_t TargetStamp() const;
    void Touch() { ++_version; }

    float _orthographicSize = 5.f;
    Color _background{0.192f, 0.302f, 0.475f, 1.f};
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    float _depth = 0.f;
    uint32_t _cullingMask = 0xffffffffu;
    Rect _viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> _target;
    uint64_t _version = 1;
    uint64_t _drawnSignature = 0;
    uint64_t _targetStamp = 0;  // TargetStamp of the last render into the target
    std::vector<WorldRenderer*> _visible;
};

}  // namespace zv
