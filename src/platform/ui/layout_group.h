// Automatic layout: grid, horizontal and vertical groups that place and size their children,
// and the layout element sizes (min, preferred, flexible) those groups read.
// Leaves out content size fitters and aspect fitters.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_behaviour.h"

namespace zv {

class GameObject;
class RectTransform;

// Sizes a component offers to layout groups; negative values mean "no opinion".
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1.f; }
    virtual float preferredWidth() const { return -1.f; }
    virtual float flexibleWidth() const { return -1.f; }
    virtual float minHeight() const { return -1.f; }
    virtual float preferredHeight() const { return -1.f; }
    virtual float flexibleHeight() const { return -1.f; }
    virtual int layoutPriority() const { return 0; }
};

// Overrides the sizes other components offer, or takes the object out of its group's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement {
  public:
    LayoutElement() : UIBehaviour(UIKind::LayoutElement) {}
    bool ignoreLayout = false;
    float minWidthValue = -1.f, minHeightValue = -1.f;
    float preferredWidthValue = -1.f, preferredHeightValue = -1.f;
    float flexibleWidthValue = -1.f, flexibleHeightValue = -1.f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
};

// The sizes of an object as layout sees them: the highest-priority opinion wins, the largest
// among equals. Axis 0 is horizontal, 1 vertical.
struct LayoutUtility {
    struct Sizes {
        float min[2], preferred[2], flexible[2];
    };
    // All six sizes in one look at the object's components.
    static Sizes GetSizes(const RectTransform* rect);
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// Places the active children of its object. It lays out again when children come, go, change
// order, activity or size, when its own size changes, or when SetDirty is called; a child moved
// by hand stays where it was put until then.
class LayoutGroup : public UIBehaviour, public ILayoutElement {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays out again at the next canvas update.
    void SetDirty() { _dirty = true; }
    // Lays the children out now.
    void Rebuild();

    float minWidth() const override { return Input(0).min; }
    float preferredWidth() const override { return Input(0).preferred; }
    float flexibleWidth() const override { return Input(0).flexible; }
    float minHeight() const override { return Input(1).min; }
    float preferredHeight() const override { return Input(1).preferred; }
    float flexibleHeight() const override { return Input(1).flexible; }

    // Lays out again when anything the layout reads changed (the canvas update calls it).
    void LayoutIfChanged();

  protected:
    LayoutGroup() : UIBehaviour(UIKind::LayoutGroup) {}
    struct AxisInput {
        float min = 0, preferred = 0, flexible = 0;
    };
    void OnEnable() override { _dirty = true; }

    // Children taking part: active, with a rectangle, not ignoring layout.
    const std::vector<RectTransform*>& rectChildren() const;
    virtual AxisInput CalculateInput(int axis) const = 0;
    virtual void SetChildren(int axis) = 0;
    virtual uint64_t ParamsKey() const;
    // Whether the children's own layout sizes (and scales) feed this layout.
    virtual bool readsChildSizes() const { return false; }
    virtual bool readsChildScale() const { return false; }
    AxisInput Input(int axis) const { return CalculateInput(axis); }
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                           float scaleFactor = 1.f) const;
    void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos,
                                   float scaleFactor = 1.f) const;

  private:
    uint64_t Signature() const;

    mutable std::vector<RectTransform*> _children;
    uint64_t _signature = 0;
    bool _dirty = true;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    AxisInput CalculateInput(int axis) const override;
    void SetChildren(int axis) override;
    uint64_t ParamsKey() const override;
    bool readsChildSizes() const override { return childControlWidth || childControlHeight; }
    bool readsChildScale() const override { return childScaleWidth || childScaleHeight; }

  private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Same-sized cells in rows and columns.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100.f, 100.f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

  protected:
    AxisInput CalculateInput(int axis) const override;
    void SetChildren(int axis) override;
    uint64_t ParamsKey() const override;
};

}  // namespace zv
