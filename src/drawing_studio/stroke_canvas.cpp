#include "drawing_studio/stroke_canvas.h"

#include <cmath>

#include "drawing_studio/draw_tool_manager.h"
#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/line.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

namespace {

constexpr uint32_t LIVE_MASK = 1u << StrokeCanvas::LIVE_LAYER;

void SetLayer(zv::GameObject* go, int layer) {
    go->layer = layer;
    for (const auto& child : go->children()) SetLayer(child.get(), layer);
}

}  // namespace

void StrokeCanvas::OnEnable() {
    if (DrawingContents* c = contents.get())
        if (History* h = c->GetHistory())
            _historyToken = h->Changed.Subscribe(this, [this] { _rebuildBaked = true; });
}

void StrokeCanvas::OnDisable() {
    if (DrawingContents* c = contents.get())
        if (History* h = c->GetHistory()) h->Changed.Unsubscribe(_historyToken);
}

void StrokeCanvas::Start() {
    Resize();
}

bool StrokeCanvas::Settled(const zv::GameObject* go) const {
    // A stroke two fingers made the manager forget keeps its Line but takes no more points.
    DrawToolManager* manager = DrawToolManager::Instance.get();
    if (Line* line = go->GetComponent<Line>(); line && manager && manager->CurrentLine() == line)
        return false;
    for (PaintLine* drip : go->GetComponentsInChildren<PaintLine>(true))
        if (drip->isLerping && drip->Settling()) return false;
    return true;
}

void StrokeCanvas::CollectNewChildren() {
    DrawingContents* c = contents.get();
    if (!c) return;
    const auto& children = c->gameObject()->children();
    if (static_cast<int>(children.size()) == _knownChildren) return;
    _knownChildren = static_cast<int>(children.size());
    for (const auto& child : children) {
        zv::GameObject* go = child.get();
        if (go->layer == BAKED_LAYER) continue;
        bool known = false;
        for (const auto& ref : _live) known = known || ref.get() == go;
        if (known) continue;
        SetLayer(go, LIVE_LAYER);
        _live.emplace_back(go);
    }
}

void StrokeCanvas::Resize() {
    zv::RectTransform* rt = page.get();
    if (!rt) return;
    auto corners = rt->GetWorldCorners();
    zv::Vector2Int size{static_cast<int>(std::lround(corners[2].x - corners[0].x)),
                        static_cast<int>(std::lround(corners[2].y - corners[0].y))};
    if (size.x <= 0 || size.y <= 0 || size == _size) return;
    _size = size;
    _baked = std::make_shared<zv::RenderTexture>(size.x, size.y);
    _liveTarget = std::make_shared<zv::RenderTexture>(size.x, size.y);
    if (zv::Camera* cam = bakeCamera.get()) cam->set_targetTexture(_baked);
    if (zv::Camera* cam = liveCamera.get()) cam->set_targetTexture(_liveTarget);
    if (zv::RawImage* image = bakedImage.get()) image->texture = _baked->texture();
    if (zv::RawImage* image = liveImage.get()) image->texture = _liveTarget->texture();
    _rebuildBaked = true;
    _liveStamp = 0;
}

void StrokeCanvas::Bake(zv::GameObject* go) {
    SetLayer(go, BAKED_LAYER);
    ++_bakedCount;
    if (_rebuildBaked || !_baked || !bakeCamera || !zv::RenderDevice::Current()) return;
    _scratch = go->GetComponentsInChildren<zv::WorldRenderer>();
    zv::Renderer::DrawInto(*_baked, *bakeCamera, _scratch);
}

void StrokeCanvas::RebuildBaked() {
    _rebuildBaked = false;
    ++_rebuilds;
    DrawingContents* c = contents.get();
    if (!c || !_baked || !bakeCamera || !zv::RenderDevice::Current()) return;
    _scratch.clear();
    for (const auto& child : c->gameObject()->children()) {
        if (child->layer != BAKED_LAYER) continue;
        for (zv::WorldRenderer* w : child->GetComponentsInChildren<zv::WorldRenderer>())
            _scratch.push_back(w);
    }
    zv::Renderer::DrawInto(*_baked, *bakeCamera, _scratch, zv::Color::clear());
}

void StrokeCanvas::RedrawLive() {
    uint64_t stamp = zv::WorldRenderer::ContentStamp(LIVE_MASK);
    if (stamp == _liveStamp) return;
    _liveStamp = stamp;
    zv::RenderDevice* device = zv::RenderDevice::Current();
    zv::Camera* cam = liveCamera.get();
    if (!device || !cam || !_liveTarget) return;
    static zv::DrawList list;
    cam->RenderInto(*device, list);
}

void StrokeCanvas::Refresh() {
    Resize();
    CollectNewChildren();
    while (!_live.empty()) {
        zv::GameObject* go = _live.front().get();
        if (go && !Settled(go)) break;
        if (go) Bake(go);
        _live.pop_front();
    }
    if (_rebuildBaked) RebuildBaked();
    RedrawLive();
}

void StrokeCanvas::LateUpdate() {
    Refresh();
}

bool StrokeCanvas::Idle() const {
    if (_rebuildBaked) return false;
    if (DrawingContents* c = contents.get())
        if (static_cast<int>(c->gameObject()->children().size()) != _knownChildren) return false;
    if (!_live.empty()) {
        const zv::GameObject* front = _live.front().get();
        if (!front || Settled(front)) return false;
    }
    return zv::WorldRenderer::ContentStamp(LIVE_MASK) == _liveStamp;
}

}  // namespace zorvani
