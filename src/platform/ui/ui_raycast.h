// Hit testing of UI graphics under a screen point, and the conversions between screen pixels
// and layout rectangles that tests, automation and drag code need.
// Leaves out event dispatch (event_system.h) and world-object picking.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace zv {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class RectTransform;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    int depth = 0;  // draw order within its canvas
    int sortingLayer = 0;
    int sortingOrder = 0;
    int index = 0;  // position in the result list
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

namespace UIRaycast {
// Every graphic under `screenPoint` (pixels, bottom-left origin), topmost first: by canvas
// draw order, then by draw order inside the canvas. Respects raycast targets, masks, canvas
// groups that do not block, alpha thresholds and graphics turned away from the viewer.
void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
// The rectangle on screen in pixels, bottom-left origin (bounding box when rotated).
Rect ScreenRectOf(const RectTransform* rect);
}  // namespace UIRaycast

// `cam` is the canvas's camera; null for overlay canvases, whose world space is screen pixels.
struct RectTransformUtility {
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* cam = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

}  // namespace zv
