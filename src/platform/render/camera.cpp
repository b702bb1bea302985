/*
 * Maps world positions to pixels and draws the renderers a camera sees, either to the screen or
 * into a render target. The coordinate conversions build on pixelRect, which fits the viewport to
 * the current target or screen. Setters bump a version that Signature mixes with transform and
 * screen state; Draw records that value and IsDirty compares against it. Screen cameras go from
 * Draw to DrawView, target cameras reach the same DrawView through RenderInto, which then stores a
 * stamp for TargetStale to compare.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"

namespace zv {

namespace {

bool DrawsBefore(const WorldRenderer* a, const WorldRenderer* b) {
    if (a->sortingLayerID() != b->sortingLayerID())
        return a->sortingLayerID() < b->sortingLayerID();
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->serial() < b->serial();
}

// Rounds the edges and derives the size from them, so viewports sharing an edge neither gap nor
// overlap: 0 to 100.5 and 100.5 to 201 become widths 101 and 100, meeting at 101.
RectInt ToPixels(Rect r) {
    int x0 = static_cast<int>(std::lround(r.xMin())), y0 = static_cast<int>(std::lround(r.yMin()));
    int x1 = static_cast<int>(std::lround(r.xMax())), y1 = static_cast<int>(std::lround(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Registration lasts as long as the object, not just while it is enabled, so code walking
// DrawSource::All must test for active cameras itself.
Camera::Camera() {
    DrawSource::Register(this);
}

Camera::~Camera() {
    DrawSource::Unregister(this);
}

void Camera::set_orthographicSize(float size) {
    // pixelsPerUnit divides by this size, so zero is refused and the old value stays.
    if (size <= 0.f) {
        Log("Camera: orthographic size must be positive");
        return;
    }
    _orthographicSize = size;
    Touch();
}

void Camera::set_backgroundColor(Color c) {
    _background = c;
    Touch();
}

void Camera::set_clearFlags(CameraClearFlags f) {
    _clearFlags = f;
    Touch();
}

void Camera::set_depth(float d) {
    _depth = d;
    Touch();
}

void Camera::set_cullingMask(uint32_t mask) {
    _cullingMask = mask;
    Touch();
}

void Camera::set_rect(Rect r) {
    _viewport = r;
    Touch();
}

void Camera::set_targetTexture(std::shared_ptr<RenderTexture> t) {
    _target = std::move(t);
    Touch();
}

Vector2 Camera::TargetSize() const {
    if (_target)
        return {static_cast<float>(_target->width()), static_cast<float>(_target->height())};
    return {static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

// Clamps both edges rather than the size, so a viewport hanging off the target loses only the
// outside part: x -0.5 with width 1 on a 1280 pixel wide screen gives x 0 and width 640.
Rect Camera::pixelRect() const {
    Vector2 size = TargetSize();
    Rect v{Mathf::Clamp01(_viewport.x), Mathf::Clamp01(_viewport.y), 0, 0};
    v.width = Mathf::Clamp01(_viewport.xMax()) - v.x;
    v.height = Mathf::Clamp01(_viewport.yMax()) - v.y;
    return {v.x * size.x, v.y * size.y, v.width * size.x, v.height * size.y};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.f ? r.width / r.height : 1.f;
}

float Camera::pixelsPerUnit() const {
    // The size is half the visible height, hence the doubling: 720 pixels at size 5 give 72 pixels
    // per unit.
    return pixelRect().height / (2.f * _orthographicSize);
}

Matrix4x4 Camera::worldToScreenMatrix() const {
    // Unit scale is used in place of the object's own, so scaling the camera object does not zoom
    // the view.
    Matrix4x4 view =
        Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
    Rect r = pixelRect();
    float ppu = pixelsPerUnit();
    Matrix4x4 toPixels;
    toPixels.at(0, 0) = ppu;
    toPixels.at(1, 1) = ppu;
    // Puts the view's origin at the viewport centre: at 1280x720 and size 5, a point one unit to
    // the camera's right lands at x 640 + 72 = 712.
    toPixels.at(0, 3) = r.x + r.width * 0.5f;
    toPixels.at(1, 3) = r.y + r.height * 0.5f;
    return toPixels * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return worldToScreenMatrix().MultiplyPoint(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return worldToScreenMatrix().inverse().MultiplyPoint(screen);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty viewport divides by 1 instead of 0.
    float w = r.width > 0.f ? r.width : 1.f, h = r.height > 0.f ? r.height : 1.f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

int Camera::drawSortOrder() const {
    // Floor, unlike a plain cast, keeps depth -0.5 (-1) below 0.5 (0).
    return static_cast<int>(std::floor(_depth));
}

uint64_t Camera::Signature() const {
    uint64_t h = SignatureMix(_version, isActiveAndEnabled() ? 1u : 2u);
    // Without an object there is no transform to read, so the hash stops here.
    if (!gameObject()) return h;
    h = SignatureMix(h, transform()->version());
    h = SignatureMix(
        h, static_cast<uint64_t>(Screen::width) << 32 | static_cast<uint32_t>(Screen::height));
    return SignatureMixFloat(h, _depth);
}

bool Camera::IsDirty() const {
    if (Signature() != _drawnSignature) return true;
    return isActiveAndEnabled() && WorldRenderer::AnyNeedsRedraw();
}

void Camera::Draw(DrawList& list) {
    // Recorded even when nothing is drawn below; otherwise a disabled or target camera would keep
    // reporting itself dirty.
    _drawnSignature = Signature();
    if (!isActiveAndEnabled() || _target) return;
    DrawView(list);
}

void Camera::DrawView(DrawList& list) {
    Rect r = pixelRect();
    // Leaves before PushClip, so push and pop stay paired.
    if (r.width <= 0.f || r.height <= 0.f) return;
    list.PushClip(ToPixels(r));
    // A target is cleared by the device instead, with the colour RenderInto passes.
    if (_clearFlags == CameraClearFlags::SolidColor && !_target) {
        // The screen is cleared by painting the background opaque over the viewport.
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        list.AddQuad(nullptr, BlendMode::Alpha, corners, Rect{0, 0, 1, 1},
                     Color32::From(_background.WithAlpha(1.f)));
    }
    DrawRenderers(list, WorldRenderer::All());
    list.PopClip();
}

void Camera::DrawRenderers(DrawList& list, std::span<WorldRenderer* const> renderers) {
    // The member list is reused between calls and walked while drawing, so a renderer's Draw must
    // not re-enter this method on the same camera.
    _visible.clear();
    for (WorldRenderer* w : renderers) {
        if (!w || !w->isActiveAndEnabled()) continue;
        int layer = w->gameObject()->layer;
        // Layers outside 0 to 31 have no mask bit and an invalid shift, so they skip the test and
        // are drawn. With mask 5, layers 0 and 2 pass and layer 1 does not.
        if (layer >= 0 && layer < 32 && !(_cullingMask & (1u << layer))) continue;
        _visible.push_back(w);
    }
    // Insertion sort keeps the order stable and allocation-free; renderers mostly arrive sorted.
    for (std::size_t i = 1; i < _visible.size(); ++i) {
        WorldRenderer* w = _visible[i];
        std::size_t j = i;
        for (; j > 0 && DrawsBefore(w, _visible[j - 1]); --j) _visible[j] = _visible[j - 1];
        _visible[j] = w;
    }
    for (WorldRenderer* w : _visible) w->Draw(list, *this);
}

uint64_t Camera::TargetStamp() const {
    uint64_t h = SignatureMix(Signature(), WorldRenderer::ContentStamp(_cullingMask));
    if (!_target) return h;
    // A target made anew by the backend (a new display) starts empty.
    const GpuSlot& slot = _target->gpuSlot();
    h = SignatureMix(h, reinterpret_cast<uintptr_t>(slot.handle.get()));
    return SignatureMix(h, slot.owner);
}

bool Camera::TargetStale() const {
    return _target && TargetStamp() != _targetStamp;
}

void Camera::RenderInto(RenderDevice& device, DrawList& list) {
    if (!_target) return;
    list.Clear();
    DrawView(list);
    std::optional<Color> clear;
    // Other clear flags leave this empty. The background keeps its own alpha here, while the
    // screen path forces it to 1.
    if (_clearFlags == CameraClearFlags::SolidColor) clear = _background;
    // On failure the old stamp remains, so a target that was stale still counts as stale.
    if (!device.DrawToTarget(*_target, list, clear)) return;
    _target->MarkRendered();
    // Taken after the render: a sprite showing this very target has just changed with it.
    _targetStamp = TargetStamp();
}

void Camera::Render() {
    if (!_target) {
        Renderer::Invalidate();
        return;
    }
    RenderDevice* device = RenderDevice::Current();
    if (!device) {
        Log("Camera: cannot render without a display");
        return;
    }
    // Shared by all cameras; RenderInto empties it before use.
    static DrawList list;
    RenderInto(*device, list);
}

Camera* Camera::main() {
    Camera* lowest = nullptr;
    for (DrawSource* s : DrawSource::All()) {
        auto* c = dynamic_cast<Camera*>(s);
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // Strict comparison keeps the first registered camera when depths are equal.
        if (!lowest || c->depth() < lowest->depth()) lowest = c;
    }
    return lowest;
}

// Includes disabled cameras, unlike main.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (DrawSource* s : DrawSource::All())
        if (auto* c = dynamic_cast<Camera*>(s)) out.push_back(c);
    return out;
}

}  // namespace zv
