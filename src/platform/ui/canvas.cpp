/*
 * Lays out and draws UI trees. ForceUpdateCanvases sizes the root canvases, syncs their world
 * renderers, then walks each tree for layout and interactability. Drawing goes through Build,
 * which visits the objects parents first and collects vertices, indices and items in scratch
 * buffers; AppendTo and Digest read whatever the latest Build left there. A canvas draws either as
 * an overlay, through Draw and IsDirty, or through a camera, by way of CanvasWorldRenderer and
 * BuildDrawList.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// Lets cameras draw camera- and world-space canvases among their world renderers, sorted by
// the canvas's layer and order, and into their render targets as well.
class CanvasWorldRenderer : public WorldRenderer {
  public:
    void Draw(DrawList& list, const Camera& camera) override {
        Canvas* c = GetComponent<Canvas>();
        if (!c || !c->isActiveAndEnabled() || !c->DrawnByCamera()) return;
        Canvas* root = c->rootCanvas();
        // A camera-space canvas belongs to one camera; the others skip it. World-space canvases
        // pass for whichever camera is drawing.
        if (root->renderMode == RenderMode::ScreenSpaceCamera && root->worldCamera.get() != &camera)
            return;
        c->BuildDrawList(camera.worldToScreenMatrix(), list);
    }

  protected:
    uint64_t ContentSignature() const override {
        Canvas* c = GetComponent<Canvas>();
        // Built with the identity matrix, so the signature follows the canvas's content and
        // placement in the world and not the camera's view.
        return c ? c->DrawDigest(Matrix4x4::identity()) : 0;
    }
};

namespace {

// Non-owning list of enabled canvases. Both OnDisable and the destructor take a canvas out, so no
// dangling pointer is left behind.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}

// Tests the component's own switch, not whether its object is active in the hierarchy.
Canvas* EnabledCanvasOn(const GameObject* go) {
    for (auto& c : go->components()) {
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (ui && ui->uiKind() == UIKind::Canvas && static_cast<Canvas*>(ui)->enabled())
            return static_cast<Canvas*>(ui);
    }
    return nullptr;
}

// Compares squared lengths, so the tolerance is 1e-4 of b's length, with b counted as at least 1
// long. For b of length 100, points up to 0.01 apart are near. This keeps rounding noise from
// moving the transform every frame.
bool Near(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() <= 1e-8f * std::max(1.f, b.sqrMagnitude());
}

// Setting a rectangle property re-lays out the subtree; skip it when nothing changes so idle
// frames stay idle.
void SetRect(RectTransform* rt, Vector2 anchor, Vector2 pivot, Vector2 size) {
    if (rt->anchorMin() != anchor || rt->anchorMax() != anchor) rt->SetAnchors(anchor);
    if (rt->pivot() != pivot) rt->set_pivot(pivot);
    if (rt->sizeDelta() != size) rt->set_sizeDelta(size);
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give zero size instead of a negative one: spans 0 to 10 and 20
    // to 30 give an empty span at 20.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Rounds outward so that partly covered pixels stay inside the clip: 10.2 to 20.5 becomes 10 to
// 21, a width of 11.
RectInt ToPixels(Rect r) {
    int x0 = static_cast<int>(std::floor(r.xMin())), y0 = static_cast<int>(std::floor(r.yMin()));
    int x1 = static_cast<int>(std::ceil(r.xMax())), y1 = static_cast<int>(std::ceil(r.yMax()));
    return {x0, y0, x1 - x0, y1 - y0};
}

Color VertexColor(const UIVertex& v, const Graphic& g) {
    switch (v.mode) {
        case VertexColorMode::Fixed:
            return v.color;
        case VertexColorMode::FixedGraphicAlpha:
            return v.color.WithAlpha(v.color.a * g.color.a);
        case VertexColorMode::Graphic:
            break;
    }
    return g.color * v.color;
}

}  // namespace

// False for a matrix too flat to invert, with out left untouched. The determinant is judged
// against the squared entries, so a small uniform scale passes: at 0.001 it is 1e-6 against a norm
// of 2e-6. The negated test also turns away NaN. Pass a separate object as out, because the fields
// are still read after out.a is written.
bool Affine2D::Invert(Affine2D& out) const {
    float det = a * d - b * c;
    float norm = a * a + b * b + c * c + d * d;
    if (!(std::fabs(det) > 1e-9f * norm) || norm == 0.f) return false;
    float inv = 1.f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.b * ty);
    out.ty = -(out.c * tx + out.d * ty);
    return true;
}

Rect Affine2D::Bounds(Rect r) const {
    // A rotation or skew can make any corner the extreme one, so all four are mapped.
    Vector2 p[4] = {Apply(r.min()), Apply({r.xMin(), r.yMax()}), Apply(r.max()),
                    Apply({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (Vector2 q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// ---- Canvas ----

Canvas::Canvas() : UIBehaviour(UIKind::Canvas) {}

Canvas::~Canvas() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Registry();
}

void Canvas::OnEnable() {
    auto& all = Registry();
    // The search keeps a canvas from being listed twice, which would update it twice per pass.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    DrawSource::Register(this);
    UpdateRoot();
    UpdateWorldRenderer();
}

void Canvas::OnDisable() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    DrawSource::Unregister(this);
    if (auto* w = _worldRenderer.get()) w->set_enabled(false);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root->_scaleFactor;
}

void Canvas::set_scaleFactor(float factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors. An
    // enabled CanvasScaler can replace the value at once, in UpdateRoot.
    if (!(factor > 0.f)) return;
    _scaleFactor = factor;
    UpdateRoot();
}

// Disabled canvases above do not count, so switching an ancestor canvas on or off can change which
// canvas is the root.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (EnabledCanvasOn(g)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    auto* root = const_cast<Canvas*>(this);  // handed out like GetComponent hands out components
    // Keeps climbing after a match, so the topmost enabled canvas wins, not the nearest.
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (Canvas* c = EnabledCanvasOn(g)) root = c;
    return root;
}

bool Canvas::drawsItself() const {
    return overrideSorting || isRootCanvas();
}

// Null means that canvas coordinates are already pixels, and worldToScreenMatrix then returns
// identity. That covers overlays and camera-space canvases with no camera set.
Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera.get();
        case RenderMode::WorldSpace:
            return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

// A camera-space canvas without a camera counts as not drawn by one, so OverlayDrawn picks it up
// and it still appears.
bool Canvas::DrawnByCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return false;
    return root->renderMode == RenderMode::WorldSpace || root->worldCamera;
}

bool Canvas::OverlayDrawn() const {
    return isActiveAndEnabled() && drawsItself() && !DrawnByCamera();
}

Matrix4x4 Canvas::worldToScreenMatrix() const {
    Camera* cam = eventCamera();
    return cam ? cam->worldToScreenMatrix() : Matrix4x4::identity();
}

float Canvas::pixelsPerCanvasUnit() const {
    const Canvas* root = rootCanvas();
    Matrix4x4 m = worldToScreenMatrix() * root->transform()->localToWorldMatrix();
    // The length of the matrix's first column is the number of pixels one canvas unit along x
    // covers, whatever the rotation: scale 2 turned by 90 degrees gives (0, 2), still 2. A
    // collapsed matrix falls back to 1.
    float ppu = std::sqrt(m.at(0, 0) * m.at(0, 0) + m.at(1, 0) * m.at(1, 0));
    return ppu > 1e-6f ? ppu : 1.f;
}

MeshContext Canvas::meshContext() const {
    const Canvas* root = rootCanvas();
    return {pixelsPerCanvasUnit(), root->referencePixelsPerUnit};
}

void Canvas::UpdateRoot() {
    // Nested canvases take their size from their own layout. The gameObject test covers a canvas
    // that is not attached to an object.
    if (!gameObject() || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    Vector2 pixels =
        cam ? cam->pixelRect().size()
            : Vector2{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    if (auto* scaler = GetComponent<CanvasScaler>();
        scaler && scaler->enabled() && renderMode != RenderMode::WorldSpace) {
        float s = scaler->ScaleFor(pixels);
        // An unusable result keeps the previous factor, as the code below divides by it.
        if (s > 0.f && std::isfinite(s)) _scaleFactor = s;
        referencePixelsPerUnit = scaler->referencePixelsPerUnit;
    }
    if (!rt || renderMode == RenderMode::WorldSpace || pixels.x <= 0.f || pixels.y <= 0.f) return;
    float s = _scaleFactor;
    // The size is in canvas units and the scale restores the pixels: 1920x1080 at factor 2 becomes
    // a 960x540 rectangle scaled by 2. For an overlay it is centred at (960, 540), so it covers
    // the screen exactly.
    SetRect(rt, {0, 0}, {0.5f, 0.5f}, pixels / s);
    if (!cam) {
        if (rt->anchoredPosition() != pixels * 0.5f) rt->set_anchoredPosition(pixels * 0.5f);
        if (rt->localRotation() != Quaternion::identity())
            rt->set_localRotation(Quaternion::identity());
        if (rt->localScale() != Vector3(s, s, s)) rt->set_localScale({s, s, s});
        return;
    }
    Transform* ct = cam->transform();
    // Sits planeDistance along the camera's own z axis and turns with the camera, so it keeps
    // facing it.
    Vector3 position = ct->position() + ct->rotation() * Vector3(0, 0, planeDistance);
    // World size of one canvas unit: s pixels divided by the camera's pixels per world unit.
    // Factor 2 at 100 pixels per unit gives 0.02.
    float unit = s / cam->pixelsPerUnit();
    if (!Near(rt->position(), position)) rt->set_position(position);
    if (rt->rotation() != ct->rotation()) rt->set_rotation(ct->rotation());
    if (!Near(rt->lossyScale(), Vector3(unit, unit, unit))) rt->set_localScale({unit, unit, unit});
}

void Canvas::UpdateWorldRenderer() {
    // The renderer is made the first time it is needed, then switched on and off. Nested canvases
    // without overrideSorting get none of their own, because the canvas above draws them.
    bool needed = isActiveAndEnabled() && drawsItself() && DrawnByCamera();
    CanvasWorldRenderer* w = _worldRenderer.get();
    if (!w && !needed) return;
    if (!w) {
        w = gameObject()->AddComponent<CanvasWorldRenderer>();
        _worldRenderer = w;
    }
    if (w->sortingOrder() != sortingOrder) w->set_sortingOrder(sortingOrder);
    if (w->sortingLayerID() != sortingLayerID) w->set_sortingLayerID(sortingLayerID);
    if (w->enabled() != needed) w->set_enabled(needed);
}

void Canvas::ForceUpdateCanvases() {
    auto& all = Registry();
    // Three separate passes: each root has its size before any layout reads it. Indexing with a
    // fresh size() stays valid if the list grows during a pass.
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->UpdateRoot();
    for (std::size_t i = 0; i < all.size(); ++i) all[i]->UpdateWorldRenderer();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i]->isRootCanvas()) UpdateTree(all[i]->gameObject(), true);
}

// Parents before children: layout groups that changed lay out again (their children's sizes
// feed the groups below), and every UI component learns whether the canvas groups above it
// allow interaction.
void Canvas::UpdateTree(GameObject* go, bool allow) {
    if (!go->activeInHierarchy()) return;
    UIComponents ui(go);
    bool blocked = false, ignoreParents = false;
    for (std::size_t i = 0; i < ui.size(); ++i) {
        if (ui[i]->uiKind() != UIKind::CanvasGroup) continue;
        auto* g = static_cast<CanvasGroup*>(ui[i]);
        blocked = blocked || (g->enabled() && !g->interactable);
        ignoreParents = ignoreParents || g->ignoreParentGroups;
    }
    // ignoreParentGroups drops the verdict from above but not a block on the same object: with
    // allow false above, an unblocked group that ignores its parents gives true.
    allow = !blocked && (ignoreParents || allow);
    for (std::size_t i = 0; i < ui.size(); ++i) {
        // Stored on each component before its layout runs; Selectable reads this verdict to choose
        // its state.
        ui[i]->_groupsAllowInteraction = allow;
        if (ui[i]->uiKind() == UIKind::LayoutGroup && ui[i]->isActiveAndEnabled())
            static_cast<LayoutGroup*>(ui[i])->LayoutIfChanged();
    }
    const auto& children = go->children();
    for (std::size_t i = 0; i < children.size(); ++i) UpdateTree(children[i].get(), allow);
}

// ---- building ----

Canvas::DrawState Canvas::InheritedState() const {
    // A nested canvas that draws itself starts its walk at its own object, so the alpha of the
    // groups above must be gathered here: 0.5 and 0.8 give 0.4. Clipping is not carried over from
    // masks above.
    DrawState st;
    if (isRootCanvas()) return st;
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject()) {
        bool stop = false;
        ForEachComponent<CanvasGroup>(g, [&](CanvasGroup& group) {
            // The stop test also skips later groups on the same object once one has cut off its
            // parents.
            if (!group.enabled() || stop) return;
            st.alpha *= group.alpha;
            stop = group.ignoreParentGroups;
        });
        if (stop) break;
    }
    return st;
}

void Canvas::Build(const Matrix4x4& worldToPixels) const {
    // The buffers are shared scratch, so each Build discards the last one's result. Call AppendTo
    // or Digest before building again with another matrix.
    _vertices.clear();
    _indices.clear();
    _items.clear();
    _drawnGraphics = 0;
    if (!isActiveAndEnabled()) return;
    const Matrix4x4 identity;
    // An exact comparison is enough, since overlays pass the identity itself; Emit uses the flag
    // to save a matrix product per graphic.
    _identityMapping =
        std::equal(std::begin(worldToPixels.m), std::end(worldToPixels.m), std::begin(identity.m));
    Visit(gameObject(), InheritedState(), worldToPixels, meshContext());
}

void Canvas::Visit(GameObject* go, DrawState state, const Matrix4x4& worldToPixels,
                   const MeshContext& context) const {
    if (!go->activeInHierarchy()) return;
    UIComponents ui(go);
    // own applies to the graphics on this object and below to its children. A mask therefore clips
    // the children but not the graphic beside it, while a group's alpha reaches both.
    DrawState own = state;
    DrawState below = state;
    for (std::size_t i = 0; i < ui.size(); ++i) {
        UIBehaviour* u = ui[i];
        if (!u->isActiveAndEnabled()) continue;
        switch (u->uiKind()) {
            case UIKind::Canvas:
                // A nested canvas that overrides sorting draws its subtree itself; going on here
                // would draw it twice.
                if (u != this && static_cast<Canvas*>(u)->overrideSorting) return;
                break;
            case UIKind::CanvasGroup: {
                auto* g = static_cast<CanvasGroup*>(u);
                // Ignoring the parents starts over from the group's own alpha: under 0.5, a group
                // at 0.8 gives 0.8 instead of 0.4.
                own.alpha = g->ignoreParentGroups ? g->alpha : own.alpha * g->alpha;
                break;
            }
            case UIKind::RectMask2D: {
                Rect r = static_cast<RectMask2D*>(u)->ScreenRect(worldToPixels);
                below.clip = below.clipped ? Intersect(below.clip, r) : r;
                below.clipped = true;
                break;
            }
            default:
                break;
        }
    }
    // Copied after the loop, because a group may come later in the component list than a mask.
    below.alpha = own.alpha;
    for (std::size_t i = 0; i < ui.size(); ++i)
        if (ui[i]->uiKind() == UIKind::Graphic && ui[i]->isActiveAndEnabled())
            Emit(*static_cast<Graphic*>(ui[i]), own, worldToPixels, context, ui);
    const auto& children = go->children();
    for (std::size_t i = 0; i < children.size(); ++i)
        Visit(children[i].get(), below, worldToPixels, context);
}

void Canvas::Emit(Graphic& g, const DrawState& state, const Matrix4x4& worldToPixels,
                  const MeshContext& context, const UIComponents& onObject) const {
    RectTransform* rt = g.rectTransform();
    if (!rt || state.alpha <= 0.f) return;
    // Overlays map world space to pixels as is; skip the product.
    Affine2D m = Affine2D::From(_identityMapping ? rt->localToWorldMatrix()
                                                 : worldToPixels * rt->localToWorldMatrix());
    bool clipped = state.clipped && g.maskable;
    // Tested before the mesh is requested, so a graphic wholly outside the clip costs no mesh
    // work.
    if (clipped && !m.Bounds(rt->rect()).Overlaps(state.clip)) return;
    const UIMesh& mesh = g.Mesh(context, &onObject);
    if (mesh.empty()) return;
    // Text is rasterised at the on-screen size; whole-pixel placement keeps it sharp.
    Vector2 origin = m.Apply({0, 0});
    // One shift for the whole graphic, so the spacing between snapped vertices is kept. An origin
    // at (10.3, 20.6) moves by (-0.3, 0.4) to (10, 21).
    Vector2 snap{std::round(origin.x) - origin.x, std::round(origin.y) - origin.y};
    auto base = static_cast<uint32_t>(_vertices.size());
    for (const UIVertex& v : mesh.vertices) {
        Color col = VertexColor(v, g) * g.tint;
        col.a *= state.alpha;
        Vector2 p = m.Apply(v.position);
        if (v.snap) p += snap;
        _vertices.push_back({p, Color32::From(col), v.uv});
    }
    DrawState itemState = state;
    // A graphic that is not maskable goes out unclipped, even under a mask.
    itemState.clipped = clipped;
    for (const UIMesh::Part& part : mesh.parts)
        AddPart(part.texture.get(), itemState, base, mesh, part);
    ++_drawnGraphics;
}

void Canvas::AddPart(const Texture2D* texture, const DrawState& state, uint32_t base,
                     const UIMesh& mesh, const UIMesh::Part& part) const {
    if (part.indexCount == 0) return;
    // Finds the span of vertices this part uses, so that an item covers those and not the whole
    // mesh.
    uint32_t lo = UINT32_MAX, hi = 0;
    for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
        lo = std::min(lo, mesh.indices[i]);
        hi = std::max(hi, mesh.indices[i]);
    }
    // Unclipped parts share one default rectangle, which lets the merge test compare clips
    // directly.
    RectInt clip = state.clipped ? ToPixels(state.clip) : RectInt{};
    uint64_t version = texture ? texture->version() : 0;
    uint32_t first = base + lo;
    // Joins the previous item only if texture, version and clip match and the vertices follow on
    // directly. Testing the last item alone preserves the painting order.
    bool merge = !_items.empty() && _items.back().texture == texture &&
                 _items.back().textureVersion == version &&
                 _items.back().clipped == state.clipped && _items.back().clip == clip &&
                 _items.back().firstVertex + _items.back().vertexCount == first;
    if (!merge)
        _items.push_back({texture, version, first, 0, static_cast<uint32_t>(_indices.size()), 0,
                          state.clipped, clip});
    Item& item = _items.back();
    // Indices are stored relative to the item's first vertex. With base 100 and mesh vertices 4 to
    // 7, a new item starts at 104 with 4 vertices, and index 5 is stored as 1. A matching part
    // using 8 to 11 then merges: index 8 becomes 4 and the count grows to 8.
    for (uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i)
        _indices.push_back(base + mesh.indices[i] - item.firstVertex);
    item.vertexCount = first + (hi - lo + 1) - item.firstVertex;
    item.indexCount += part.indexCount;
}

uint64_t Canvas::Digest() const {
    uint64_t h = HashBytes(HASH_SEED, _vertices.data(), _vertices.size() * sizeof(DrawVertex));
    h = HashBytes(h, _indices.data(), _indices.size() * sizeof(uint32_t));
    for (const Item& it : _items) {
        // The pointer tells textures apart and the version catches new content in the same
        // texture.
        h = HashValue(h, it.texture);
        h = HashValue(h, it.textureVersion);
        h = HashValue(h, it.clip);
        h = HashValue(h, it.clipped);
    }
    return h;
}

void Canvas::AppendTo(DrawList& list) const {
    for (const Item& it : _items) {
        if (it.clipped) list.PushClip(it.clip);
        // The vertex pointer is moved to the item's first vertex to match the relative indices
        // that AddPart stored.
        list.AddTriangles(it.texture, BlendMode::Alpha, _vertices.data() + it.firstVertex,
                          it.vertexCount, _indices.data() + it.firstIndex, it.indexCount);
        if (it.clipped) list.PopClip();
    }
}

void Canvas::Draw(DrawList& list) {
    // Recorded before the early return, so that a switch between overlay and camera drawing makes
    // IsDirty true until the next Draw.
    _drawnAsOverlay = OverlayDrawn();
    if (!_drawnAsOverlay) return;
    Build(Matrix4x4::identity());
    AppendTo(list);
    _drawnDigest = Digest();
}

bool Canvas::IsDirty() const {
    bool overlay = OverlayDrawn();
    if (overlay != _drawnAsOverlay) return true;
    if (!overlay) return false;
    // Finds changes by building the canvas again and comparing digests, so graphics need not
    // report their edits. The cost is a full build per check.
    Build(Matrix4x4::identity());
    return Digest() != _drawnDigest;
}

void Canvas::BuildDrawList(const Matrix4x4& worldToPixels, DrawList& list) {
    // Leaves _drawnDigest alone; that value belongs to the overlay path.
    Build(worldToPixels);
    AppendTo(list);
}

uint64_t Canvas::DrawDigest(const Matrix4x4& worldToPixels) const {
    Build(worldToPixels);
    return Digest();
}

// ---- scaler, mask ----

float CanvasScaler::ScaleFor(Vector2 size) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f || size.x <= 0.f ||
        size.y <= 0.f)
        return 1.f;
    // With a reference of 800x600 and a size of 1600x600, sx is 2 and sy is 1. Expand gives 1, so
    // the whole reference area fits; Shrink gives 2; an even match gives 2 to the power 0.5, about
    // 1.41.
    float sx = size.x / referenceResolution.x, sy = size.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps the factor symmetric: 2x wider and 2x taller average to 1.
    float w = Mathf::Lerp(std::log2(sx), std::log2(sy), matchWidthOrHeight);
    return std::pow(2.f, w);
}

void CanvasScaler::Handle() {
    if (Canvas* c = GetComponent<Canvas>()) c->UpdateRoot();
}

Rect RectMask2D::ScreenRect(const Matrix4x4& worldToScreen) const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    // The result is the upright box around the mapped rectangle, so a mask turned by 45 degrees
    // clips to a larger area: 100x100 becomes about 141x141.
    return Affine2D::From(worldToScreen * rt->localToWorldMatrix()).Bounds(rt->rect());
}

}  // namespace zv
