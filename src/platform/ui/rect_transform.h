// The layout rectangle of UI objects: anchors in the parent's rectangle, a pivot, a size.
// Canvases, scalers and layout groups drive it from outside; it only does the geometry.
#pragma once

#include <array>

#include "platform/core/gameobject.h"

namespace zv {

class RectTransform : public Transform {
  public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 anchoredPosition() const { return _anchoredPosition; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    void set_anchorMin(Vector2 v);
    void set_anchorMax(Vector2 v);
    void set_pivot(Vector2 v);
    void set_anchoredPosition(Vector2 v);
    void set_sizeDelta(Vector2 v);
    // Anchors both at `anchor`, so sizeDelta is the size.
    void SetAnchors(Vector2 anchor) { SetAnchors(anchor, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    // Stretches over the parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // The rectangle in local space, relative to the pivot.
    Rect rect() const { return _rect; }
    Vector2 size() const { return _rect.size(); }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Recomputes this rectangle and its children's after the parent's rectangle changed.
    void Relayout();

    Rect parentRect() const;

  protected:
    // Also runs when the object changes parent, so the anchored position is re-derived from the
    // current parent's rectangle rather than shifted by the delta.
    void LocalPositionMoved(Vector3 delta) override;

  private:
    friend class Transform;
    void Changed();
    void ComputeRect(Rect parent);
    Vector2 AnchorReference(Rect parent) const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.f, 100.f};
    Rect _rect{-50.f, -50.f, 100.f, 100.f};
};

}  // namespace zv
