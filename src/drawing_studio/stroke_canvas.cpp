/*
 * Shows the drawing through two textures: settled objects are painted once into a baked page, and
 * those still changing are redrawn into a live one above it. Refresh, run every LateUpdate, moves
 * objects from the live queue to the baked list in drawing order and marks the change by their
 * layer. A history change only raises a flag, and the page is then rebuilt in the next Refresh. To
 * keep rebuilding short, a checkpoint texture holds the oldest baked objects, so often only the
 * latest need drawing again.
 */
#include "drawing_studio/stroke_canvas.h"

#include <algorithm>
#include <cmath>

#include "drawing_studio/draw_tool_manager.h"
#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/line.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

namespace {

constexpr uint32_t LIVE_MASK = 1u << StrokeCanvas::LIVE_LAYER;

// Drips are children with renderers of their own, so the whole tree has to change layer together.
void SetLayer(zv::GameObject* go, int layer) {
    go->layer = layer;
    for (const auto& child : go->children()) SetLayer(child.get(), layer);
}

}  // namespace

void StrokeCanvas::OnEnable() {
    // Several changes before the next Refresh lead to a single rebuild, since each only sets the
    // flag.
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

// An object may be baked once it is not the manager's current line and none of its drips, inactive
// ones included, is still settling. Baking sooner would freeze it half finished.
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
    // The child count is a cheap sign that something was added, and spares the search on most
    // frames.
    if (static_cast<int>(children.size()) == _knownChildren) return;
    _knownChildren = static_cast<int>(children.size());
    for (const auto& child : children) {
        zv::GameObject* go = child.get();
        // Baked objects are known by their layer and waiting ones by their place in the queue, so
        // only newcomers are added.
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
    // An unchanged size leaves here, which lets Refresh call this every frame; a page without area
    // keeps the old targets.
    if (size.x <= 0 || size.y <= 0 || size == _size) return;
    _size = size;
    _baked = std::make_shared<zv::RenderTexture>(size.x, size.y);
    _checkpoint = std::make_shared<zv::RenderTexture>(size.x, size.y);
    // The new checkpoint texture is empty, so nothing counts as held in it until RebuildBaked
    // fills it.
    _checkpointCount = 0;
    _liveTarget = std::make_shared<zv::RenderTexture>(size.x, size.y);
    if (zv::Camera* cam = bakeCamera.get()) cam->set_targetTexture(_baked);
    if (zv::Camera* cam = liveCamera.get()) cam->set_targetTexture(_liveTarget);
    if (zv::RawImage* image = bakedImage.get()) image->texture = _baked->texture();
    if (zv::RawImage* image = liveImage.get()) image->texture = _liveTarget->texture();
    _rebuildBaked = true;
    _checkpointStale = true;
    // The stamp described what the old target showed, so it goes with it.
    _liveStamp = 0;
    // A new target starts transparent.
    _liveBox = {};
    if (zv::RenderDevice* device = zv::RenderDevice::Current())
        device->DrawToTarget(*_liveTarget, _list, zv::Color::clear());
}

// Expects objects in drawing order, since each is painted over the earlier ones.
void StrokeCanvas::Bake(zv::GameObject* go) {
    SetLayer(go, BAKED_LAYER);
    ++_bakedCount;
    _bakedOrder.emplace_back(go);
    // With a rebuild pending, being in the list is enough: RebuildBaked will draw this object with
    // the others.
    if (_rebuildBaked || !_baked || !bakeCamera || !zv::RenderDevice::Current()) return;
    DrawObjects(*_baked, _bakedOrder.size() - 1, _bakedOrder.size(), std::nullopt);
    AdvanceCheckpoint();
}

// Draws the half-open range from..to of the baked list, skipping objects that are gone. Without a
// clear colour the target keeps its pixels and the objects go on top; with one, an empty range
// still wipes it. Callers make sure that bakeCamera is set.
void StrokeCanvas::DrawObjects(zv::RenderTexture& target, std::size_t from, std::size_t to,
                               std::optional<zv::Color> clear) {
    _scratch.clear();
    for (std::size_t i = from; i < to && i < _bakedOrder.size(); ++i)
        if (zv::GameObject* go = _bakedOrder[i].get())
            for (zv::WorldRenderer* w : go->GetComponentsInChildren<zv::WorldRenderer>())
                _scratch.push_back(w);
    if (_scratch.empty() && !clear) return;
    zv::Renderer::DrawInto(target, *bakeCamera, _scratch, clear);
}

// Both textures have the page's size, so one quad covers the target; opaque blending replaces the
// pixels instead of mixing them. The shared _list is overwritten.
void StrokeCanvas::CopyInto(zv::RenderTexture& target, const zv::RenderTexture& source) {
    auto w = static_cast<float>(_size.x), h = static_cast<float>(_size.y);
    const zv::Vector2 corners[4] = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    _list.Clear();
    _list.AddQuad(source.texture().get(), zv::BlendMode::Opaque, corners, zv::Rect{0, 0, 1, 1},
                  zv::Color32{255, 255, 255, 255});
    zv::Renderer::DrawInto(target, _list, zv::Color::clear());
}

// Waits until two spans lie outside the checkpoint, then adds the older one. If the span were 10,
// the first ten would go in at 20 baked objects and the next ten at 30. The latest span always
// stays out, so undoing one of those strokes leaves the checkpoint usable.
void StrokeCanvas::AdvanceCheckpoint() {
    if (!_checkpoint || _bakedOrder.size() < _checkpointCount + 2 * CHECKPOINT_SPAN) return;
    DrawObjects(*_checkpoint, _checkpointCount, _checkpointCount + CHECKPOINT_SPAN, std::nullopt);
    _checkpointCount += CHECKPOINT_SPAN;
}

// Drops objects that are destroyed, inactive or no longer on the baked layer, and tells whether
// the checkpoint's pixels still hold. With A, B, C, D and two in the checkpoint, losing D returns
// true and keeps the count at 2; losing B returns false, because B is painted into it, and the
// count falls to 1.
bool StrokeCanvas::PruneBaked() {
    bool checkpointIntact = true;
    std::size_t kept = 0, keptInCheckpoint = 0;
    for (std::size_t i = 0; i < _bakedOrder.size(); ++i) {
        zv::GameObject* go = _bakedOrder[i].get();
        bool alive = go && go->activeSelf() && go->layer == BAKED_LAYER;
        if (!alive) {
            if (i < _checkpointCount) checkpointIntact = false;
            continue;
        }
        if (i < _checkpointCount) ++keptInCheckpoint;
        // Closing the gaps in place works because kept never passes i, so no unread entry is
        // overwritten.
        _bakedOrder[kept++] = _bakedOrder[i];
    }
    _bakedOrder.resize(kept);
    _checkpointCount = keptInCheckpoint;
    return checkpointIntact;
}

void StrokeCanvas::RebuildBaked() {
    _rebuildBaked = false;
    ++_rebuilds;
    // Pruning comes before the early return, so the list is right even when nothing can be drawn.
    bool intact = PruneBaked();
    if (!_baked || !bakeCamera || !zv::RenderDevice::Current()) return;
    if (!intact || _checkpointStale || !_checkpoint) {
        _checkpointStale = false;
        // Start over: the checkpoint takes all but the last span, the page the rest.
        ++_fullRebuilds;
        // If the span were 10, 35 objects would put 25 into the checkpoint and leave 10 for the
        // page; with 8, the checkpoint stays empty.
        _checkpointCount =
            _bakedOrder.size() > CHECKPOINT_SPAN ? _bakedOrder.size() - CHECKPOINT_SPAN : 0;
        if (_checkpoint) DrawObjects(*_checkpoint, 0, _checkpointCount, zv::Color::clear());
    }
    if (_checkpoint && _checkpointCount > 0)
        CopyInto(*_baked, *_checkpoint);
    else
        DrawObjects(*_baked, 0, 0, zv::Color::clear());
    // The objects after the checkpoint go on top, which keeps the drawing order.
    DrawObjects(*_baked, _checkpointCount, _bakedOrder.size(), std::nullopt);
}

zv::RectInt StrokeCanvas::LiveBounds() const {
    zv::Camera* cam = liveCamera.get();
    if (!cam || _size.x <= 0) return {};
    // The limits start inverted, so the first point sets them all; if no point is found, x1 stays
    // below x0 and the box is empty.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    float ppu = cam->pixelsPerUnit();
    for (const auto& ref : _live) {
        zv::GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        for (zv::LineRenderer* r : go->GetComponentsInChildren<zv::LineRenderer>()) {
            // Points mark the middle of a line, so half its wider end is added, plus 3 pixels to
            // spare: width 0.2 at 100 pixels per unit gives 10 + 3 = 13.
            float pad = 0.5f * std::max(r->startWidth(), r->endWidth()) * ppu + 3.f;
            for (const zv::Vector3& p : r->positions()) {
                zv::Vector3 s = cam->WorldToScreenPoint(p);
                x0 = std::min(x0, s.x - pad);
                y0 = std::min(y0, s.y - pad);
                x1 = std::max(x1, s.x + pad);
                y1 = std::max(y1, s.y + pad);
            }
        }
    }
    if (x1 < x0) return {};
    // Rounding outwards keeps partly covered pixels: 12.3 to 40.1 becomes 12 to 41, 29 wide.
    // Clamping keeps the box inside the target.
    int ix0 = std::clamp(static_cast<int>(std::floor(x0)), 0, _size.x);
    int iy0 = std::clamp(static_cast<int>(std::floor(y0)), 0, _size.y);
    int ix1 = std::clamp(static_cast<int>(std::ceil(x1)), 0, _size.x);
    int iy1 = std::clamp(static_cast<int>(std::ceil(y1)), 0, _size.y);
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

void StrokeCanvas::ShowLiveRegion(zv::RectInt box) {
    zv::RawImage* image = liveImage.get();
    if (!image) return;
    bool any = box.width > 0 && box.height > 0;
    image->set_enabled(any);
    if (!any || _size.x <= 0) return;
    zv::Rect uv{static_cast<float>(box.x) / static_cast<float>(_size.x),
                static_cast<float>(box.y) / static_cast<float>(_size.y),
                static_cast<float>(box.width) / static_cast<float>(_size.x),
                static_cast<float>(box.height) / static_cast<float>(_size.y)};
    image->uvRect = uv;
    if (auto* rt = dynamic_cast<zv::RectTransform*>(image->transform())) {
        rt->set_anchorMin(uv.min());
        rt->set_anchorMax(uv.max());
        // With no extra size or offset the image fills exactly the area between its anchors.
        rt->set_sizeDelta({});
        rt->set_anchoredPosition({});
    }
}

void StrokeCanvas::RedrawLive() {
    uint64_t stamp = zv::WorldRenderer::ContentStamp(LIVE_MASK);
    // An equal stamp means that nothing on the live layer has changed, so the texture still holds.
    if (stamp == _liveStamp) return;
    _liveStamp = stamp;
    zv::RenderDevice* device = zv::RenderDevice::Current();
    zv::Camera* cam = liveCamera.get();
    if (!device || !cam || !_liveTarget) return;
    zv::RectInt box = LiveBounds();
    // Clear what was drawn last time and draw the strokes where they are now.
    zv::RectInt dirty = box;
    // The old box has to be wiped too, or a stroke that moved or left would stay visible there. An
    // old box from x 10 to 50 and a new one from 30 to 80 give 10 to 80.
    if (_liveBox.width > 0 && _liveBox.height > 0) {
        if (dirty.width <= 0 || dirty.height <= 0) {
            dirty = _liveBox;
        } else {
            int x0 = std::min(dirty.x, _liveBox.x), y0 = std::min(dirty.y, _liveBox.y);
            int x1 = std::max(dirty.x + dirty.width, _liveBox.x + _liveBox.width);
            int y1 = std::max(dirty.y + dirty.height, _liveBox.y + _liveBox.height);
            dirty = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    _list.Clear();
    if (dirty.width > 0 && dirty.height > 0) {
        _list.PushClip(dirty);
        auto fx = static_cast<float>(dirty.x), fy = static_cast<float>(dirty.y);
        auto fw = static_cast<float>(dirty.width), fh = static_cast<float>(dirty.height);
        const zv::Vector2 corners[4] = {{fx, fy}, {fx, fy + fh}, {fx + fw, fy + fh}, {fx + fw, fy}};
        // Opaque blending makes this transparent quad erase; blended by its alpha it would change
        // nothing.
        _list.AddQuad(nullptr, zv::BlendMode::Opaque, corners, zv::Rect{0, 0, 1, 1},
                      zv::Color32{0, 0, 0, 0});
        _list.PopClip();
    }
    if (box.width > 0 && box.height > 0) {
        _list.PushClip(box);
        cam->DrawRenderers(_list, zv::WorldRenderer::All());
        _list.PopClip();
    }
    // No clear colour is passed, so pixels outside the dirty box stay, and the target is marked
    // only when drawing succeeded.
    if (!_list.commands().empty() && device->DrawToTarget(*_liveTarget, _list, std::nullopt))
        _liveTarget->MarkRendered();
    _liveBox = box;
    ShowLiveRegion(box);
}

// The order matters: targets get their size before anything is baked, the rebuild comes after
// baking so that it includes this frame's objects, and the live texture is drawn last, when baked
// objects have left its layer.
void StrokeCanvas::Refresh() {
    Resize();
    CollectNewChildren();
    while (!_live.empty()) {
        zv::GameObject* go = _live.front().get();
        // Only the front is tested, so a finished stroke waits behind one that still drips. Baked
        // earlier, it would end up beneath the older stroke.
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

// Looks for the work Refresh would do, without doing it: a pending rebuild, a changed child count,
// a front object ready to leave the queue, or changed live content. A new step in Refresh may need
// its own test here.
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
