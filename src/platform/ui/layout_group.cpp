/*
 * Works out how large objects want to be and uses that to size and place the children of row,
 * column and grid groups. LayoutIfChanged hashes a group's parameters, its own size and its
 * children, and calls Rebuild when that hash has moved or the group is dirty. Rebuild runs
 * SetChildren for axis 0, then for axis 1, and stores a fresh hash. A group is a layout element
 * too: its sizes come from CalculateInput at each query, with no cache, so a group that controls
 * its children measures nested groups recursively through LayoutUtility.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace zv {

namespace {

using Property = float (ILayoutElement::*)() const;

// The active layout elements of an object (the transform, always first, is none).
template <class F>
void ForEachLayoutElement(const RectTransform* rect, F&& fn) {
    const auto& comps = rect->gameObject()->components();
    for (std::size_t i = 1; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        // ILayoutElement is not a base of Component, so this is a sideways cast that needs the
        // run-time type; components that offer no sizes yield null and are skipped.
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) fn(*e);
    }
}

// The highest priority with an opinion wins; among equals, the largest value.
struct Vote {
    float value;
    int priority = INT_MIN;
    // A negative value is dropped before it can raise the priority, so a high-priority element
    // without an opinion does not silence lower ones. Offers of 50 at priority 0, then 30 and 40
    // at priority 1, end at 40: the 30 replaces the 50 on priority alone, and the 40 then wins on
    // size.
    void Offer(float v, int p) {
        if (p < priority || v < 0.f) return;
        if (p > priority || v > value) value = v;
        priority = p;
    }
};

// The default stands when no active element offers a value of zero or more; a null rect gives 0
// whatever the default.
float LayoutProperty(const RectTransform* rect, Property property, float defaultValue) {
    if (!rect) return 0.f;
    Vote vote{defaultValue};
    ForEachLayoutElement(
        rect, [&](const ILayoutElement& e) { vote.Offer((e.*property)(), e.layoutPriority()); });
    return vote.value;
}

float& AxisRef(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Unlike the size queries, this does not ask whether the LayoutElement is enabled: a disabled one
// with ignoreLayout set still takes the object out.
bool IgnoresLayout(const GameObject* go) {
    const auto& comps = go->components();
    for (std::size_t i = 1; i < comps.size(); ++i)
        if (auto* e = dynamic_cast<LayoutElement*>(comps[i].get()); e && e->ignoreLayout)
            return true;
    return false;
}

}  // namespace

LayoutUtility::Sizes LayoutUtility::GetSizes(const RectTransform* rect) {
    // One vote per size, in the order min, preferred, flexible, each as a width and height pair; a
    // null rect leaves them all at 0.
    Vote v[6] = {{0.f}, {0.f}, {0.f}, {0.f}, {0.f}, {0.f}};
    if (rect)
        ForEachLayoutElement(rect, [&](const ILayoutElement& e) {
            int p = e.layoutPriority();
            v[0].Offer(e.minWidth(), p);
            v[1].Offer(e.minHeight(), p);
            v[2].Offer(e.preferredWidth(), p);
            v[3].Offer(e.preferredHeight(), p);
            v[4].Offer(e.flexibleWidth(), p);
            v[5].Offer(e.flexibleHeight(), p);
        });
    // Preferred is raised to at least min, as in GetPreferredSize, so both routes give the same
    // answer.
    return {{v[0].value, v[1].value},
            {std::max(v[0].value, v[2].value), std::max(v[1].value, v[3].value)},
            {v[4].value, v[5].value}};
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return LayoutProperty(rect, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight,
                          0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return std::max(
        GetMinSize(rect, axis),
        LayoutProperty(
            rect, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight,
            0.f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return LayoutProperty(
        rect, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0.f);
}

// ---- LayoutGroup ----

const std::vector<RectTransform*>& LayoutGroup::rectChildren() const {
    // The result lives in one buffer per group that the next call refills, so a caller that
    // reorders the list or must keep it across another call takes a copy, as both SetChildren
    // methods do.
    _children.clear();
    for (auto& ch : gameObject()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(ch->transform());
        if (!rt || !ch->activeInHierarchy() || IgnoresLayout(ch.get())) continue;
        _children.push_back(rt);
    }
    return _children;
}

// Subclasses chain their own fields onto this hash. A new field that affects the layout must be
// added to the matching ParamsKey, or changing it goes unnoticed until something else triggers a
// layout.
uint64_t LayoutGroup::ParamsKey() const {
    uint64_t h = HashValue(HASH_SEED, padding);
    return HashValue(h, childAlignment);
}

uint64_t LayoutGroup::Signature() const {
    RectTransform* self = rectTransform();
    uint64_t h = HashValue(ParamsKey(), self ? self->rect().size() : Vector2{});
    for (RectTransform* child : rectChildren()) {
        // Hashing the pointers in sequence makes a reorder, an arrival or a departure change the
        // result. Positions are left out, so moving a child does not trigger a layout.
        h = HashValue(h, child);
        h = HashValue(h, child->sizeDelta());
        // Scales and offered sizes are hashed just for groups that read them; a grid reads neither
        // and so skips the component queries for each child.
        if (readsChildScale()) h = HashValue(h, child->localScale());
        if (readsChildSizes()) h = HashValue(h, LayoutUtility::GetSizes(child));
    }
    return h;
}

// Without a rectangle this returns with the dirty flag still set, so the next LayoutIfChanged
// tries again.
void LayoutGroup::Rebuild() {
    if (!rectTransform()) return;
    // Widths first: preferred heights (wrapped text) depend on them.
    SetChildren(0);
    SetChildren(1);
    // The hash is taken after the children are written because it includes their sizeDelta; taken
    // earlier, the layout's own writes would look like a change at the next check.
    _signature = Signature();
    _dirty = false;
}

void LayoutGroup::LayoutIfChanged() {
    if (!_dirty && Signature() == _signature) return;
    Rebuild();
}

// Gives 0 for left or top, 0.5 for the middle and 1 for right or bottom. It relies on TextAnchor
// running row by row with three values to a row: value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3
// = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Returns the distance from the left or top edge to the content. With a width of 200, padding of
// 10 on each side and 100 required, the slack is 200 - 120 = 80, so centred content starts at 10 +
// 40 = 50. Content that is too large makes the slack negative, and centring then spreads the
// overflow over both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = At(rectTransform()->rect().size(), axis);
    return (axis == 0 ? padding.left : padding.top) +
           (available - required) * AlignmentOnAxis(axis);
}

// Children are anchored at the top-left corner; `pos` runs right along x and down along y.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) const {
    // The size must be written before the position, since SetChildPositionAlongAxis reads
    // sizeDelta back to find the pivot. Values that already match are not written again.
    Vector2 sd = child->sizeDelta();
    if (At(sd, axis) != size) {
        AxisRef(sd, axis) = size;
        child->set_sizeDelta(sd);
    }
    SetChildPositionAlongAxis(child, axis, pos, scaleFactor);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos,
                                            float scaleFactor) const {
    // Both anchors are pinned to the same corner so that sizeDelta is the child's size and
    // anchoredPosition is measured from that corner.
    if (child->anchorMin() != Vector2{0, 1} || child->anchorMax() != Vector2{0, 1})
        child->SetAnchors({0, 1});
    float size = At(child->sizeDelta(), axis);
    Vector2 ap = child->anchoredPosition();
    // Converts the near edge to a pivot position, with the pivot offset scaled. For pos 10 and
    // scale 1, a width of 100 with pivot 0.5 gives x = 60, and a height of 40 gives y = -30,
    // negative because y grows upwards.
    float want = axis == 0 ? pos + size * child->pivot().x * scaleFactor
                           : -pos - size * (1.f - child->pivot().y) * scaleFactor;
    if (At(ap, axis) == want) return;
    AxisRef(ap, axis) = want;
    child->set_anchoredPosition(ap);
}

// ---- horizontal / vertical ----

uint64_t HorizontalOrVerticalLayoutGroup::ParamsKey() const {
    uint64_t h = HashValue(LayoutGroup::ParamsKey(), spacing);
    const bool flags[7] = {childForceExpandWidth, childForceExpandHeight, childControlWidth,
                           childControlHeight,    childScaleWidth,        childScaleHeight,
                           reverseArrangement};
    return HashBytes(h, flags, sizeof flags);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child keeps its own size, so min and preferred are the same and it cannot
    // shrink.
    if (!control) {
        min = preferred = At(child->sizeDelta(), axis);
        flexible = 0.f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expansion also applies to uncontrolled children: their slot grows while they keep their
    // size, and SetChildren aligns them inside it.
    if (expand) flexible = std::max(flexible, 1.f);
}

LayoutGroup::AxisInput HorizontalOrVerticalLayoutGroup::CalculateInput(int axis) const {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    // True across the stacking direction: axis 0 of a vertical group, axis 1 of a horizontal one.
    // There the largest child decides; along the stacking direction the sizes add up.
    bool otherAxis = _vertical ^ (axis == 1);
    AxisInput in{pad, pad, 0.f};
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (useScale) {
            float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (otherAxis) {
            in.min = std::max(min + pad, in.min);
            in.preferred = std::max(preferred + pad, in.preferred);
            in.flexible = std::max(flexible, in.flexible);
        } else {
            in.min += min + spacing;
            in.preferred += preferred + spacing;
            in.flexible += flexible;
        }
    }
    // The loop adds spacing after each child, so the last one is taken back. Padding 10 + 10,
    // spacing 5 and children preferring 50 and 30 give 20 + 55 + 35 - 5 = 105.
    if (!otherAxis && !children.empty()) {
        in.min -= spacing;
        in.preferred -= spacing;
    }
    in.preferred = std::max(in.min, in.preferred);
    return in;
}

void HorizontalOrVerticalLayoutGroup::SetChildren(int axis) {
    AxisInput total = CalculateInput(axis);
    // A copy, so that reversing it leaves the shared buffer in hierarchy order.
    std::vector<RectTransform*> children = rectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    float size = At(rectTransform()->rect().size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    float alignment = AlignmentOnAxis(axis);
    auto scaleOf = [&](RectTransform* c) {
        return useScale ? (axis == 0 ? c->localScale().x : c->localScale().y) : 1.f;
    };

    if (_vertical ^ (axis == 1)) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            float s = scaleOf(child);
            // A child with a flexible size fills the inner space, others stop at their preferred
            // size, and min wins over a lack of room. With inner 180, min 20 and preferred 50, the
            // result is 180 if flexible and 50 if not.
            float required = Mathf::Clamp(inner, min, flexible > 0.f ? size : preferred);
            float start = StartOffset(axis, required * s);
            if (control) {
                SetChildAlongAxis(child, axis, start, required, s);
            } else {
                float inCell = (required - At(child->sizeDelta(), axis)) * alignment;
                SetChildPositionAlongAxis(child, axis, start + inCell, s);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.f;
    float surplus = size - total.preferred;
    // Spare room either shifts the whole block by the alignment, when nothing is flexible, or is
    // shared by flexible weight. A size of 300 with 105 preferred and weights 2 and 1 gives 195 /
    // 3 = 65 per unit, so 130 and 65 extra.
    if (surplus > 0.f) {
        if (total.flexible == 0.f)
            pos = StartOffset(
                axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else if (total.flexible > 0.f)
            flexMultiplier = surplus / total.flexible;
    }
    // Between the two totals, children move from min towards preferred by the same fraction: a
    // size of 80 with min 60 and preferred 100 gives 0.5. Below the total min the fraction stays 0
    // and the children overflow.
    float minMaxLerp = 0.f;
    if (total.min != total.preferred)
        minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float s = scaleOf(child);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize, s);
        } else {
            float inCell = (childSize - At(child->sizeDelta(), axis)) * alignment;
            SetChildPositionAlongAxis(child, axis, pos + inCell, s);
        }
        // The totals were summed from scaled sizes, so the advance is scaled as well, while the
        // child itself is given its unscaled size.
        pos += childSize * s + spacing;
    }
}

// ---- grid ----

uint64_t GridLayoutGroup::ParamsKey() const {
    uint64_t h = HashValue(LayoutGroup::ParamsKey(), cellSize);
    h = HashValue(h, spacing);
    h = HashValue(h, startCorner);
    h = HashValue(h, startAxis);
    h = HashValue(h, constraint);
    return HashValue(h, constraintCount);
}

LayoutGroup::AxisInput GridLayoutGroup::CalculateInput(int axis) const {
    int count = static_cast<int>(rectChildren().size());
    // At least 1, because it is used as a divisor below.
    int n = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = n;
        } else if (constraint == Constraint::FixedRowCount) {
            // Rounds up to whole columns: 7 children in 3 rows need 3. The small subtraction keeps
            // rounding error in an exact division from adding a column.
            minColumns = preferredColumns =
                static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
        } else {
            // Without a constraint the preferred shape is roughly square: 7 children give a root
            // of about 2.65, so 3 columns, while the minimum stays at one.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        float step = cellSize.x + spacing.x;
        return {padding.horizontal() + step * minColumns - spacing.x,
                padding.horizontal() + step * preferredColumns - spacing.x, -1.f};
    }
    int minRows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(n) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = n;
    } else {
        // The row count follows from the current width, so this answer holds only once the width
        // has been set. Spacing is added to the width because the last column has none after it:
        // width 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        float width = rectTransform()->rect().width;
        int cellsX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(cellsX)));
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    return {space, space, -1.f};
}

void GridLayoutGroup::SetChildren(int axis) {
    const std::vector<RectTransform*> children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes go with the horizontal pass; positions need both and come with the vertical one.
        for (RectTransform* child : children) {
            if (child->anchorMin() != Vector2{0, 1} || child->anchorMax() != Vector2{0, 1})
                child->SetAnchors({0, 1});
            if (child->sizeDelta() != cellSize) child->set_sizeDelta(cellSize);
        }
        return;
    }
    // The clamps below have 1 as their lower bound and count as an upper one, and std::clamp is
    // undefined when the bounds cross.
    if (count == 0) return;
    Vector2 size = rectTransform()->rect().size();
    int n = std::max(1, constraintCount);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = n;
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = n;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // A step of zero or less would never fill the width, so the number of columns is treated
        // as unlimited and cut down to the child count further on.
        cellsX = cellSize.x + spacing.x <= 0.f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.x - padding.horizontal() + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
        cellsY = cellSize.y + spacing.y <= 0.f
                     ? INT_MAX
                     : std::max(1, static_cast<int>(std::floor(
                                       (size.y - padding.vertical() + spacing.y + 0.001f) /
                                       (cellSize.y + spacing.y))));
    }
    // Relies on the order of Corner: odd values are the right-hand corners, and values from 2 up
    // are the lower ones.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        // perMainAxis is where a line wraps, while actualX and actualY are the cells the block is
        // taken to occupy. Two children with room for five columns give actualX = 2, so alignment
        // centres two cells and not five.
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY =
            constraint == Constraint::FixedRowCount
                ? std::min(cellsY, count)
                : std::clamp(cellsY, 1,
                             static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX =
            constraint == Constraint::FixedColumnCount
                ? std::min(cellsX, count)
                : std::clamp(cellsX, 1,
                             static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis))));
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        // With three columns filled horizontally, child 3 lands at px 0, py 1; starting from a
        // right-hand corner mirrors px to 3 - 1 - 0 = 2.
        int px = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int py = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize.x + spacing.x) * px, cellSize.x);
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize.y + spacing.y) * py, cellSize.y);
    }
}

}  // namespace zv
