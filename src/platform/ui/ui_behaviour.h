// The common base of the UI components, tagged by kind so the canvas walks need one cast per
// component. Leaves out behaviour of its own: each kind lives in its own header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/gameobject.h"

namespace zv {

class RectTransform;

// Nine-way placement of text and of laid-out children, rows from the top.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class UIKind : uint8_t {
    Other,
    Canvas,
    CanvasGroup,
    RectMask2D,
    Graphic,
    LayoutGroup,
    LayoutElement,
    MeshEffect
};

class UIBehaviour : public Behaviour {
  public:
    UIKind uiKind() const { return _uiKind; }
    // The layout rectangle of the object; null on objects made without one.
    RectTransform* rectTransform() const {
        if (!_rectKnown) FindRect();
        return _rect;
    }
    // Whether the canvas groups above allow interaction, as of the last canvas update.
    bool groupsAllowInteraction() const { return _groupsAllowInteraction; }

  protected:
    explicit UIBehaviour(UIKind kind = UIKind::Other) : _uiKind(kind) {}

  private:
    friend class Canvas;
    void FindRect() const;

    UIKind _uiKind;
    bool _groupsAllowInteraction = true;
    // The object's own transform: made with the object, destroyed after its components.
    mutable bool _rectKnown = false;
    mutable RectTransform* _rect = nullptr;
};

// The UI components of an object in component order, found with one cast per component (the
// transform, always first, is skipped). Kept on the stack for the usual handful.
class UIComponents {
  public:
    explicit UIComponents(const GameObject* go) {
        const auto& comps = go->components();
        for (std::size_t i = 1; i < comps.size(); ++i) {
            auto* ui = dynamic_cast<UIBehaviour*>(comps[i].get());
            if (!ui) continue;
            if (_count < INLINE) {
                _inline[_count++] = ui;
            } else {
                _more.push_back(ui);
            }
        }
    }
    std::size_t size() const { return _count + _more.size(); }
    UIBehaviour* operator[](std::size_t i) const {
        return i < INLINE ? _inline[i] : _more[i - INLINE];
    }

  private:
    static constexpr std::size_t INLINE = 8;
    UIBehaviour* _inline[INLINE] = {};
    std::size_t _count = 0;
    std::vector<UIBehaviour*> _more;
};

// Visits the components of type T on an object without building a list (per-frame walks
// must not allocate).
template <class T, class F>
void ForEachComponent(const GameObject* go, F&& fn) {
    for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get())) fn(*t);
}

}  // namespace zv
