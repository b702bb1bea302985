/*
 * Converts points between screen pixels and the drawing world by way of a fraction of the page's
 * rectangle, which doubles as the camera's viewport coordinate. Both directions use the same
 * rectangle, so they undo each other while page and camera stay put. The rest registers the stamp
 * canvas as the shared instance and moves a canvas to world space.
 */
#include "drawing_studio/stamp_canvas.h"

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

using zv::Vector2;
using zv::Vector3;

zv::Rect DrawingView::ScreenRect() const {
    zv::RectTransform* rt = page.get();
    if (!rt) return {};
    auto corners = rt->GetWorldCorners();
    return zv::Rect::MinMax(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

Vector3 DrawingView::ScreenToWorld(Vector2 screen) const {
    zv::Camera* cam = camera.get();
    zv::Rect r = ScreenRect();
    if (!cam || r.width <= 0.f || r.height <= 0.f) return {};
    // With the page starting at x 100 and 400 wide, screen x 300 gives 0.5; the check above
    // prevents dividing by zero.
    Vector2 f{(screen.x - r.x) / r.width, (screen.y - r.y) / r.height};
    Vector3 world = cam->ViewportToWorldPoint({f.x, f.y, 0.f});
    return {world.x, world.y, 0.f};
}

Vector2 DrawingView::WorldToScreen(Vector3 world) const {
    zv::Camera* cam = camera.get();
    zv::Rect r = ScreenRect();
    if (!cam) return {};
    Vector3 v = cam->WorldToViewportPoint(world);
    return {r.x + v.x * r.width, r.y + v.y * r.height};
}

float StampDrawCanvas::CanvasScale() const {
    return transform()->localScale().x;
}

void StampDrawCanvas::Awake() {
    Instance = this;
    if (!canvas) canvas = GetComponent<zv::Canvas>();
}

void StampDrawCanvas::OnDestroy() {
    // Only the registered canvas clears the reference, so destroying an older one leaves its
    // successor in place.
    if (Instance.get() == this) Instance.reset();
}

void WorldSpaceRender::Start() {
    auto* rt = dynamic_cast<zv::RectTransform*>(transform());
    auto* c = GetComponent<zv::Canvas>();
    if (!rt || !c) return;
    Vector2 position = rt->anchoredPosition();
    Vector2 size = rt->sizeDelta();
    Vector2 min = rt->anchorMin(), max = rt->anchorMax(), pivot = rt->pivot();
    Vector3 scale = rt->localScale();
    c->renderMode = zv::RenderMode::WorldSpace;
    // Anchors go back first, because size and position are measured relative to them.
    rt->set_anchorMin(min);
    rt->set_anchorMax(max);
    rt->set_pivot(pivot);
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(position);
    rt->set_localScale(scale);
}

}  // namespace zorvani
