/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle around the pivot and a
 * local position inside the parent's rectangle. The setters store their value and go through
 * Changed() to Relayout(), which recomputes this node and then walks down its RectTransform
 * children. LocalPositionMoved() runs the same equation backwards when the position is what
 * changed. Parents must be computed before children, because a child reads the parent's finished
 * rectangle.
 */
#include "platform/ui/rect_transform.h"

namespace zv {

void RectTransform::set_anchorMin(Vector2 v) {
    _anchorMin = v;
    Changed();
}
void RectTransform::set_anchorMax(Vector2 v) {
    _anchorMax = v;
    Changed();
}
void RectTransform::set_pivot(Vector2 v) {
    _pivot = v;
    Changed();
}
void RectTransform::set_anchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    Changed();
}
void RectTransform::set_sizeDelta(Vector2 v) {
    _sizeDelta = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}

// With a parent 200 wide, left 10, right 30 and a centred pivot, sizeDelta.x is -40, so the width
// is 160, and anchoredPosition.x is 5 - 15 = -10.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {-(left + right), -(bottom + top)};
    // With stretched anchors the pivot's offset is the insets weighted by the pivot.
    _anchoredPosition = {left * (1.f - _pivot.x) - right * _pivot.x,
                         bottom * (1.f - _pivot.y) - top * _pivot.y};
    Changed();
}

// Solves ComputeRect() for sizeDelta: a wanted width of 150 across a parent 200 wide with anchors
// 0 and 1 stores -50.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    Rect pr = parentRect();
    if (horizontal)
        _sizeDelta.x = size - pr.width * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - pr.height * (_anchorMax.y - _anchorMin.y);
    Changed();
}

Rect RectTransform::parentRect() const {
    Transform* p = parent();
    if (auto* rp = dynamic_cast<RectTransform*>(p)) return rp->rect();
    return {};
}

void RectTransform::ComputeRect(Rect pr) {
    Vector2 psize = pr.size();
    Vector2 size{_sizeDelta.x + psize.x * (_anchorMax.x - _anchorMin.x),
                 _sizeDelta.y + psize.y * (_anchorMax.y - _anchorMin.y)};
    _rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(Rect pr) const {
    Vector2 psize = pr.size();
    return {pr.x + psize.x * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
            pr.y + psize.y * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
}

void RectTransform::Relayout() {
    Rect pr = parentRect();
    ComputeRect(pr);
    // The anchors are read after ComputeRect(), and z keeps its value because a layout has no
    // depth.
    Vector2 local = AnchorReference(pr) + _anchoredPosition;
    _localPosition.x = local.x;
    _localPosition.y = local.y;
    MarkDirty();
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->Relayout();
}

void RectTransform::LocalPositionMoved(Vector3 delta) {
    // A new parent has another rectangle: the anchors now measure from it, and a stretched
    // rectangle takes its size from it.
    Rect pr = parentRect();
    Vector2 before = _rect.size();
    ComputeRect(pr);
    _anchoredPosition = Vector2(_localPosition + delta) - AnchorReference(pr);
    // The rectangle's origin follows from pivot and size alone, so an unchanged size leaves the
    // children's layout valid.
    if (_rect.size() == before) return;
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->Relayout();
}

void RectTransform::Changed() {
    Relayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Matrix4x4& m = localToWorldMatrix();
    Rect r = _rect;
    return {m.MultiplyPoint({r.xMin(), r.yMin(), 0}), m.MultiplyPoint({r.xMin(), r.yMax(), 0}),
            m.MultiplyPoint({r.xMax(), r.yMax(), 0}), m.MultiplyPoint({r.xMax(), r.yMin(), 0})};
}

}  // namespace zv
