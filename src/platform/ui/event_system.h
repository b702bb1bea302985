// Pointer events for UI objects: per-pointer state, the handler interfaces, and the dispatch
// of enter, exit, down, up, click, drag and drop to the first handler up the hierarchy.
// Leaves out keyboard navigation and selection; hit testing lives in ui_raycast.h.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/ui_raycast.h"

namespace zv {

class Camera;
class World;

class PointerEventData {
  public:
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;  // the mouse is -1; each finger has its own id
    Vector2 position;    // pixels, bottom-left origin
    Vector2 delta;       // since the previous frame
    Vector2 pressPosition;
    InputButton button = InputButton::Left;

    Ref<GameObject> pointerEnter;     // the object the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> lastPress;        // the previous pressed object (for click counts)
    Ref<GameObject> rawPointerPress;  // what was under the press, handler or not
    Ref<GameObject> pointerDrag;      // the object that receives drag events
    Ref<GameObject> pointerClick;     // the object that would receive the click
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    bool eligibleForClick = false;
    bool dragging = false;
    // Set by the drop handler that received the dragged object when it took it; cleared before
    // each drop is delivered, so the end of the drag can tell a taken drop from a missed one.
    bool dropHandled = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.f;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
    // The cameras the current hit and the press hit were measured with (null for overlays).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    void SetPointerPress(GameObject* go);
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

// Delivery of one event kind to the components of an object that implement its interface
// (active and enabled ones only).
namespace ExecuteEvents {

template <class H>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

// The first object from `root` up that can handle H.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* g = root; g; g = g->parentObject())
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

// Calls `fn(handler)` on every H of `target`; true when there was one.
template <class H, class F>
bool Execute(GameObject* target, F&& fn) {
    if (!CanHandle<H>(target)) return false;
    // Handlers may add or remove components: collect handles first.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        Component* c = h.get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    }
    return !handlers.empty();
}

// Executes on the first object from `root` up that handles H; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* root, F&& fn) {
    GameObject* target = GetEventHandler<H>(root);
    if (!target) return nullptr;
    Ref<GameObject> alive(target);
    Execute<H>(target, fn);
    return alive.get();  // null when a handler destroyed it
}

}  // namespace ExecuteEvents

// Turns the frame's touches and mouse into pointer events on UI objects. One per world,
// made by InstallUI.
class EventSystem {
  public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    // Screen pixels a press must travel before it becomes a drag.
    int pixelDragThreshold = 10;

    // Dispatches this frame's pointer events (the UI events phase calls it).
    void Process();

    // Everything under the point, topmost first.
    void RaycastAll(Vector2 position, std::vector<RaycastResult>& out) const;
    std::vector<RaycastResult> RaycastAll(Vector2 position) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
        RaycastAll(data.position, out);
    }
    // True while that pointer is over a UI object (mouse: -1).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The live state of a pointer; null when it is not tracked (a finger that lifted).
    const PointerEventData* GetPointerData(int pointerId) const;

  private:
    PointerEventData& DataFor(int id, bool& created);
    RaycastResult FirstHit(Vector2 position);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch);
    void Press(PointerEventData& data);
    void ReleaseMouse(PointerEventData& data);
    void ReleaseTouch(PointerEventData& data);
    void ReleaseCommon(PointerEventData& data);
    void ProcessMove(PointerEventData& data);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);

    std::map<int, std::unique_ptr<PointerEventData>> _pointers;
    std::vector<RaycastResult> _hits;
};

// Creates the world's event system and the UI passes: canvases and layouts are brought up to
// date before pointer dispatch (UI events phase) and again before drawing (render phase).
// Install Input (InstallInput) as well for pointer events to arrive.
void InstallUI(World& world);

}  // namespace zv
