// Where drawing-world positions meet the screen: the drawing view (its camera maps world units
// onto the page's render target, shown in a rectangle of the UI), the stamp layer that holds
// the stamp handles over it, and the switch of a canvas to world-space rendering.
// Leaves out drawing the strokes (stroke_canvas.h).
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {
class Camera;
class Canvas;
class RectTransform;
}  // namespace zv

namespace zorvani {

// The drawing camera renders into a target that the page rectangle shows on screen, so
// screen pixels map onto the target's pixels through that rectangle.
struct DrawingView {
    zv::Ref<zv::Camera> camera;
    zv::Ref<zv::RectTransform> page;

    // Screen pixels (bottom-left origin) to world units at depth 0.
    zv::Vector3 ScreenToWorld(zv::Vector2 screen) const;
    zv::Vector2 WorldToScreen(zv::Vector3 world) const;
    // The page's rectangle in screen pixels.
    zv::Rect ScreenRect() const;
};

class StampDrawCanvas : public zv::Behaviour {
  public:
    static inline zv::Ref<StampDrawCanvas> Instance;
    zv::Ref<zv::Canvas> canvas;
    // The view the stamps are placed through (what the Parts' canvas camera does here).
    DrawingView canvasCamera;

    float CanvasScale() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

// Switches the canvas on its object to world space, keeping its rectangle and scale as they
// were laid out.
class WorldSpaceRender : public zv::Behaviour {
  protected:
    void Start() override;
};

}  // namespace zorvani
