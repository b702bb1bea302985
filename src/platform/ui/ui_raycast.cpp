/*
 * Hit-tests UI by replaying the order in which canvases draw, and converts between screen pixels
 * and rectangles. RaycastAll sorts the canvases back to front, walks each one's object tree with a
 * shared Walk, and tags hits with the canvas rank so that a last sort can put the topmost first.
 * Point tests go through LocalPoint, which inverts a rectangle's transform to the screen. The
 * lists and the walk are static to keep their storage between calls, so one call must finish
 * before the next begins.
 */
#include "platform/ui/ui_raycast.h"

#include <algorithm>
#include <iterator>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zv {

namespace {

// Sort key of a canvas, smallest drawn first; a later field counts only when the earlier ones are
// equal. An overlay (layer 1) with order 0 therefore still lies above a camera-drawn canvas (layer
// 0) with order 50.
struct CanvasOrder {
    int layer = 0;
    float cameraDepth = 0.f;
    int sortingLayer = 0;
    int sortingOrder = 0;
    std::size_t tie = 0;
    bool operator<(const CanvasOrder& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (cameraDepth != o.cameraDepth) return cameraDepth < o.cameraDepth;
        if (sortingLayer != o.sortingLayer) return sortingLayer < o.sortingLayer;
        if (sortingOrder != o.sortingOrder) return sortingOrder < o.sortingOrder;
        return tie < o.tie;
    }
};

// Mirrors the draw order: overlays after every camera, overlays by order then registration,
// camera-drawn canvases by camera depth, then sorting layer and order.
CanvasOrder OrderOf(Canvas* c) {
    CanvasOrder o;
    o.sortingOrder = c->sortingOrder;
    const auto& sources = DrawSource::All();
    auto at = std::find(sources.begin(), sources.end(), static_cast<DrawSource*>(c));
    // Registration position separates canvases that are equal in everything else; one not found in
    // the list gets the list's size and so sorts after its equals.
    o.tie = static_cast<std::size_t>(at - sources.begin());
    // Overlays return with camera depth and sorting layer still 0, so only order and registration
    // rank them among themselves.
    if (!c->DrawnByCamera()) {
        o.layer = 1;
        return o;
    }
    Camera* cam = c->eventCamera();
    o.cameraDepth = cam ? cam->depth() : 0.f;
    o.sortingLayer = c->sortingLayerID;
    return o;
}

// Exact comparison is enough: a matrix off by a rounding error just takes the general path in
// LocalPoint.
bool IsIdentity(const Matrix4x4& m) {
    const Matrix4x4 identity;
    return std::equal(std::begin(m.m), std::end(m.m), std::begin(identity.m));
}

// Maps a screen point into the local space of `t`. Returns false and leaves `local` alone when the
// transform has no inverse, as with a scale of zero.
bool LocalPoint(const Matrix4x4& worldToScreen, const Transform* t, Vector2 screen,
                Vector2& local) {
    Affine2D inverse;
    // Overlays see world space as pixels: no product needed.
    const Matrix4x4& toScreen = IsIdentity(worldToScreen) ? t->localToWorldMatrix()
                                                          : worldToScreen * t->localToWorldMatrix();
    if (!Affine2D::From(toScreen).Invert(inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

struct Walk {
    Vector2 point;
    Canvas* start = nullptr;
    Matrix4x4 worldToScreen;
    MeshContext context;
    Vector3 viewForward{0, 0, 1};
    bool overlay = true;
    int depth = 0;
    std::size_t rank = 0;
    // Works as a stack: the filtering graphics of the object being visited and of its ancestors.
    // Visit cuts it back to its old length on every way out, so siblings do not inherit them.
    std::vector<const Graphic*> filters;
    std::vector<std::pair<std::size_t, RaycastResult>>* out = nullptr;

    bool Inside(const RectTransform* rt) const {
        Vector2 local;
        return LocalPoint(worldToScreen, rt, point, local) && rt->rect().Contains(local);
    }

    bool FiltersPass() const {
        // Each filter judges the point in its own local space, and one refusal is enough; a filter
        // without an inverse transform refuses too.
        for (const Graphic* img : filters) {
            Vector2 local;
            if (!LocalPoint(worldToScreen, img->transform(), point, local)) return false;
            if (!img->IsRaycastLocationValid(local, context)) return false;
        }
        return true;
    }

    bool Facing(const Transform* t) const {
        Vector3 forward = t->rotation() * Vector3(0, 0, 1);
        float d = Vector3::Dot(viewForward, forward);
        // Edge-on graphics (d of 0) count only for camera canvases. One turned 180 degrees about y
        // gives -1 under an unrotated view and is dropped in both cases.
        return overlay ? d > 0.f : d >= 0.f;
    }

    // Goes over the components twice, so that masks, groups and filters take effect whatever their
    // place among the graphics of the same object. `blocks` is passed by value, so a group changes
    // it for its own object and descendants only.
    void Visit(GameObject* go, bool blocks) {
        if (!go->activeInHierarchy()) return;
        UIComponents ui(go);
        std::size_t mark = filters.size();
        for (std::size_t i = 0; i < ui.size(); ++i) {
            UIBehaviour* u = ui[i];
            switch (u->uiKind()) {
                case UIKind::Canvas:
                    // A nested canvas with its own sorting takes its whole subtree out of this
                    // walk. `start` is exempt, or a root that overrides sorting would end its own
                    // walk at once.
                    if (u != start && u->isActiveAndEnabled() &&
                        static_cast<Canvas*>(u)->overrideSorting) {
                        filters.resize(mark);
                        return;
                    }
                    break;
                case UIKind::CanvasGroup:
                    if (u->enabled()) {
                        auto* g = static_cast<CanvasGroup*>(u);
                        // With a parent that does not block, a blocking group still yields false
                        // unless it ignores parent groups, in which case its own flag decides
                        // alone.
                        blocks =
                            g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
                    }
                    break;
                case UIKind::RectMask2D:
                    // A point outside the mask ends the subtree here, so none of the graphics
                    // below are tested or counted in `depth`.
                    if (u->isActiveAndEnabled() && u->rectTransform() &&
                        !Inside(u->rectTransform())) {
                        filters.resize(mark);
                        return;
                    }
                    break;
                case UIKind::Graphic:
                    if (static_cast<Graphic*>(u)->filtersRaycasts())
                        filters.push_back(static_cast<Graphic*>(u));
                    break;
                default:
                    break;
            }
        }
        for (std::size_t i = 0; i < ui.size(); ++i) {
            if (ui[i]->uiKind() != UIKind::Graphic || !ui[i]->isActiveAndEnabled()) continue;
            auto* g = static_cast<Graphic*>(ui[i]);
            // The number is used up before the tests: if the second of three graphics is no
            // raycast target, the others still get 0 and 2.
            int d = depth++;
            RectTransform* rt = g->rectTransform();
            // The null test on `rt` has to stay ahead of Inside and Facing, which dereference it;
            // the filters run last, only for points that passed all else.
            if (!g->raycastTarget || !blocks || !rt || !Inside(rt) || !Facing(rt) || !FiltersPass())
                continue;
            Hit(go, g, rt, d);
        }
        const auto& children = go->children();
        // Children come after the object's own graphics and in sibling order, so later siblings
        // and descendants get higher depths and end up on top.
        for (std::size_t i = 0; i < children.size(); ++i) Visit(children[i].get(), blocks);
        filters.resize(mark);
    }

    void Hit(GameObject* go, Graphic* g, RectTransform* rt, int d) {
        RaycastResult r;
        r.gameObject = go;
        r.graphic = g;
        r.canvas = start;
        r.depth = d;
        r.sortingLayer = start->sortingLayerID;
        r.sortingOrder = start->sortingOrder;
        r.screenPosition = point;
        Vector2 local;
        // The result needs no check, since Inside has just succeeded with the same matrix and
        // point.
        LocalPoint(worldToScreen, rt, point, local);
        r.worldPosition = rt->TransformPoint(local);
        out->emplace_back(rank, std::move(r));
    }
};

}  // namespace

namespace UIRaycast {

void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    static std::vector<std::pair<CanvasOrder, Canvas*>> canvases;
    static std::vector<std::pair<std::size_t, RaycastResult>> hits;
    static Walk walk;
    canvases.clear();
    hits.clear();
    for (Canvas* c : Canvas::allCanvases())
        if (c->isActiveAndEnabled() && c->drawsItself()) canvases.emplace_back(OrderOf(c), c);
    std::sort(canvases.begin(), canvases.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i].second;
        Camera* cam = c->eventCamera();
        // Without its camera such a canvas cannot be mapped to pixels. Past this line a null `cam`
        // means an overlay.
        if (c->DrawnByCamera() && !cam) continue;
        walk.point = screenPoint;
        walk.start = c;
        walk.worldToScreen = c->worldToScreenMatrix();
        walk.context = c->meshContext();
        walk.overlay = cam == nullptr;
        walk.viewForward = cam ? cam->transform()->rotation() * Vector3(0, 0, 1) : Vector3(0, 0, 1);
        walk.depth = 0;
        walk.rank = i;
        walk.filters.clear();
        walk.out = &hits;
        walk.Visit(c->gameObject(), true);
    }
    // Canvas rank and depth are unique per hit, so a plain sort (which allocates nothing) is stable
    // enough.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        // Both keys descend: (rank 1, depth 0), (0, 5), (1, 2) come out as (1, 2), (1, 0), (0, 5).
        if (a.first != b.first) return a.first > b.first;
        return a.second.depth > b.second.depth;
    });
    for (auto& h : hits) {
        h.second.index = static_cast<int>(out.size());
        out.push_back(std::move(h.second));
    }
}

// A null rectangle gives a default Rect; with no canvas above it, world units are taken as pixels.
Rect ScreenRectOf(const RectTransform* rect) {
    if (!rect) return {};
    Canvas* canvas = rect->gameObject()->GetComponentInParent<Canvas>();
    Matrix4x4 toScreen = canvas ? canvas->worldToScreenMatrix() : Matrix4x4::identity();
    Affine2D m = Affine2D::From(toScreen * rect->localToWorldMatrix());
    return m.Bounds(rect->rect());
}

}  // namespace UIRaycast

namespace {
Matrix4x4 CameraMatrix(const Camera* cam) {
    return cam ? cam->worldToScreenMatrix() : Matrix4x4::identity();
}
}  // namespace

// Succeeds for points outside the rectangle too, as drag code needs; false means a null rectangle
// or no inverse.
bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector2& localPoint) {
    return rect && LocalPoint(CameraMatrix(cam), rect, screenPoint, localPoint);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              const Camera* cam,
                                                              Vector3& worldPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    // Reached only after a successful conversion, so `worldPoint` keeps its old value on failure.
    worldPoint = rect->TransformPoint(local);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint, const Camera* cam) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) &&
           rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    return CameraMatrix(cam).MultiplyPoint(worldPoint);
}

}  // namespace zv
