/*
 * Decides whether the screen needs a new frame, builds that frame from the registered draw
 * sources, and draws into render targets. World renderers register themselves on construction, and
 * version counters and signatures are compared with the values stored at the last build to detect
 * changes. BuildFrame stores those values, AnythingDirty compares against them, and NoteFrame
 * decides whether the answer may be reused without asking the sources again. Cameras with a target
 * texture are refreshed separately, each when its own target is stale.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace zv {

namespace {

RenderDevice* g_device = nullptr;

// `version` starts ahead of `drawnVersion`, so AnyNeedsRedraw is true until the first
// MarkAllDrawn, even with no renderers.
struct Registry {
    std::vector<WorldRenderer*> renderers;
    uint64_t version = 1;
    uint64_t drawnVersion = 0;
    uint64_t nextSerial = 1;
};
// The function-local static is built on first use, so a renderer constructed during static
// initialisation still finds the registry ready.
Registry& Renderers() {
    static Registry r;
    return r;
}

struct FrameState {
    bool invalidated = true;
    // Checked: the screen matched the sources when last built or asked. Settled: and only
    // quiet frames ran since, so it still does.
    enum class Sync { Unknown, Checked, Settled } sync = Sync::Unknown;
    uint64_t drawnSources = 0;
    // Kept between frames so that its capacity is reused.
    std::vector<DrawSource*> order;
};
FrameState& Frame() {
    static FrameState f;
    return f;
}

bool DrawsBefore(const DrawSource* a, const DrawSource* b) {
    if (a->drawLayer() != b->drawLayer()) return a->drawLayer() < b->drawLayer();
    return a->drawSortOrder() < b->drawSortOrder();
}

// Insertion sort: stable, and no scratch allocation on a frame with few sources.
void SortSources(std::vector<DrawSource*>& v) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        DrawSource* s = v[i];
        std::size_t j = i;
        // The strict comparison stops at an equal element, which keeps ties in registered order.
        // Layers 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
        for (; j > 0 && DrawsBefore(s, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = s;
    }
}

}  // namespace

RenderDevice* RenderDevice::Current() {
    return g_device;
}
void RenderDevice::SetCurrent(RenderDevice* device) {
    g_device = device;
    Renderer::Invalidate();
}

WorldRenderer::WorldRenderer() : _serial(Renderers().nextSerial++) {
    Renderers().renderers.push_back(this);
    ++Renderers().version;
}

WorldRenderer::~WorldRenderer() {
    auto& all = Renderers().renderers;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // A destroyed renderer leaves no signature to compare, so only this count shows that its
    // picture must go.
    ++Renderers().version;
}

void WorldRenderer::set_sortingLayerID(int layer) {
    if (layer == _sortingLayer) return;
    _sortingLayer = layer;
    Touch();
}

void WorldRenderer::set_sortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    Touch();
}

// Mixes the exact bits, so 0.0 and -0.0 count as different values although they compare equal.
uint64_t SignatureMixFloat(uint64_t h, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return SignatureMix(h, uint64_t{bits});
}

uint64_t WorldRenderer::CurrentSignature() const {
    uint64_t h = SignatureMix(0, transform()->version());
    h = SignatureMix(h, _propertyVersion);
    return SignatureMix(h, ContentSignature());
}

// Changes to a renderer that was hidden at the last draw and still is do not count; showing or
// hiding it does.
bool WorldRenderer::NeedsRedraw() const {
    bool visible = isActiveAndEnabled();
    if (visible != _drawnVisible) return true;
    if (!visible) return false;
    return Animating() || CurrentSignature() != _drawnSignature;
}

const std::vector<WorldRenderer*>& WorldRenderer::All() {
    return Renderers().renderers;
}

bool WorldRenderer::AnyNeedsRedraw() {
    Registry& r = Renderers();
    if (r.version != r.drawnVersion) return true;
    return std::any_of(r.renderers.begin(), r.renderers.end(),
                       [](const WorldRenderer* w) { return w->NeedsRedraw(); });
}

void WorldRenderer::MarkAllDrawn() {
    Registry& r = Renderers();
    r.drawnVersion = r.version;
    for (WorldRenderer* w : r.renderers) {
        w->_drawnVisible = w->isActiveAndEnabled();
        // A hidden renderer keeps its old signature, which does no harm: once shown, the
        // visibility test in NeedsRedraw reports it first.
        if (w->_drawnVisible) w->_drawnSignature = w->CurrentSignature();
    }
}

uint64_t WorldRenderer::ContentStamp(uint32_t cullingMask) {
    static uint64_t animationTick = 0;
    Registry& r = Renderers();
    uint64_t h = SignatureMix(r.version, Material::globalVersion());
    for (const WorldRenderer* w : r.renderers) {
        int layer = w->gameObject() ? w->gameObject()->layer : 0;
        // Layers outside 0 to 31 have no mask bit, and shifting by them would be undefined, so
        // they are not culled. Layer 5 is tested against bit value 32.
        if (layer >= 0 && layer < 32 && !(cullingMask & (1u << layer))) continue;
        if (!w->isActiveAndEnabled()) {
            // A hidden renderer adds a constant, so its property changes leave the stamp alone
            // while hiding or showing it alters the stamp.
            h = SignatureMix(h, 1);
            continue;
        }
        h = SignatureMix(h, w->CurrentSignature());
        // The tick is shared by all calls and keeps growing, so an animating renderer feeds in a
        // new value each time, even if its signature stands still.
        if (w->Animating()) h = SignatureMix(h, ++animationTick);
    }
    return h;
}

void Renderer::BuildFrame(DrawList& list) {
    FrameState& f = Frame();
    list.Clear();
    f.order.assign(DrawSource::All().begin(), DrawSource::All().end());
    SortSources(f.order);
    for (DrawSource* s : f.order) s->Draw(list);
    // Runs after the sources have drawn, so versions that moved while drawing are stored as drawn
    // and do not ask for another frame.
    WorldRenderer::MarkAllDrawn();
    f.drawnSources = DrawSource::RegistrationVersion();
    f.invalidated = false;
    f.sync = FrameState::Sync::Checked;
}

namespace {

// One scratch list serves both the stale cameras and the camera overload of DrawInto, so its
// contents last only until the next use.
DrawList& TargetList() {
    static DrawList list;
    return list;
}

// A null `only` selects every active camera with a target texture; otherwise only those rendering
// into that texture are considered.
void RenderStaleCameras(RenderDevice& device, const RenderTexture* only) {
    for (DrawSource* s : DrawSource::All()) {
        auto* camera = dynamic_cast<Camera*>(s);
        if (!camera || !camera->isActiveAndEnabled() || !camera->targetTexture()) continue;
        if (only && camera->targetTexture().get() != only) continue;
        if (camera->TargetStale()) camera->RenderInto(device, TargetList());
    }
}

}  // namespace

void Renderer::RenderTargetCameras(RenderDevice& device) {
    RenderStaleCameras(device, nullptr);
}

void Renderer::RefreshTarget(RenderDevice& device, const RenderTexture& target) {
    RenderStaleCameras(device, &target);
}

bool Renderer::DrawInto(RenderTexture& target, const DrawList& list, std::optional<Color> clear) {
    RenderDevice* device = RenderDevice::Current();
    if (!device) {
        Log("Renderer: cannot draw into a render target without a display");
        return false;
    }
    if (!device->DrawToTarget(target, list, clear)) return false;
    // Reached only when the device has drawn, so a failed draw does not mark the target as
    // rendered.
    target.MarkRendered();
    return true;
}

bool Renderer::DrawInto(RenderTexture& target, Camera& camera,
                        std::span<WorldRenderer* const> renderers, std::optional<Color> clear) {
    DrawList& list = TargetList();
    list.Clear();
    camera.DrawRenderers(list, renderers);
    return DrawInto(target, list, clear);
}

// Tests the cheap flags first. Once settled it answers without asking any source; otherwise each
// source is asked until one is dirty, and a clean answer is recorded as Checked.
bool Renderer::AnythingDirty() {
    FrameState& f = Frame();
    if (f.invalidated || f.drawnSources != DrawSource::RegistrationVersion()) return true;
    if (f.sync == FrameState::Sync::Settled) return false;
    const auto& all = DrawSource::All();
    bool dirty =
        std::any_of(all.begin(), all.end(), [](const DrawSource* s) { return s->IsDirty(); });
    if (!dirty) f.sync = FrameState::Sync::Checked;
    return dirty;
}

// After BuildFrame leaves Checked, a quiet frame moves it to Settled, and a later busy frame drops
// it to Unknown. A quiet frame cannot lift Unknown, because nothing has yet confirmed that the
// screen matches.
void Renderer::NoteFrame(bool quiet) {
    FrameState& f = Frame();
    if (!quiet)
        f.sync = FrameState::Sync::Unknown;
    else if (f.sync == FrameState::Sync::Checked)
        f.sync = FrameState::Sync::Settled;
}

void Renderer::Invalidate() {
    // Stays set until BuildFrame clears it, so AnythingDirty keeps returning true however many
    // frames pass in between.
    Frame().invalidated = true;
    Frame().sync = FrameState::Sync::Unknown;
}

}  // namespace zv
