/*
 * Turns the frame's touch or mouse state into pointer events on game objects. Process brings the
 * canvases up to date, finds the object under each pointer, then handles press and release, hover
 * and drag in that order. What must last between frames sits in one PointerEventData per pointer
 * id: the press fills it, later frames compare against it, and the release clears it. Handlers run
 * in the middle of these steps and may change the scene, so objects are held as Refs and read
 * again after events. InstallUI hooks this into the world's frame phases.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"

namespace zv {

namespace {

// The system constructed last. Destroying that one leaves null, even if an older one is still
// alive.
EventSystem* g_current = nullptr;
// Presses closer together than this on the same object count as one multi-click.
constexpr float CLICK_INTERVAL = 0.3f;

// Returns the nearest object that is a or an ancestor of a and also b or an ancestor of b. The
// result is null when either is null or they share no ancestor.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parentObject())
        for (GameObject* y = b; y; y = y->parentObject())
            if (x == y) return x;
    return nullptr;
}

// Compares squared lengths, and reaching the threshold exactly is enough: with a threshold of 10,
// a move of (6, 8) gives 36 + 64 = 100 >= 100 and starts the drag.
bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useThreshold) {
    return !useThreshold || (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

GameObject* Over(const PointerEventData& d) {
    return d.pointerCurrentRaycast.gameObject.get();
}

// Null has two meanings here: the hit has no canvas, or its canvas is an overlay.
Camera* CameraOf(const RaycastResult& r) {
    Canvas* c = r.canvas.get();
    return c ? c->eventCamera() : nullptr;
}

}  // namespace

Camera* PointerEventData::enterEventCamera() const {
    return CameraOf(pointerCurrentRaycast);
}
Camera* PointerEventData::pressEventCamera() const {
    return CameraOf(pointerPressRaycast);
}

// Releasing passes null, which moves the pressed object into lastPress, where the next Press looks
// for a multi-click. The early return keeps a second null, such as a release after a drag
// cancelled the press, from wiping lastPress.
void PointerEventData::SetPointerPress(GameObject* go) {
    if (pointerPress.get() == go) return;
    lastPress = pointerPress;
    pointerPress = go;
}

EventSystem::EventSystem() {
    g_current = this;
}

EventSystem::~EventSystem() {
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() {
    return g_current;
}

void EventSystem::RaycastAll(Vector2 position, std::vector<RaycastResult>& out) const {
    UIRaycast::RaycastAll(position, out);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 position) const {
    std::vector<RaycastResult> out;
    RaycastAll(position, out);
    return out;
}

// Answers from the hover state of the last processing, without a new raycast. Unknown ids give
// false, and so do lifted fingers, whose data is erased.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = GetPointerData(pointerId);
    return d && d->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.get();
}

// The data is allocated on its own, so its address holds while other pointers are added. The
// created flag lets callers seed the position, so that the first delta is not measured from a
// default one.
PointerEventData& EventSystem::DataFor(int id, bool& created) {
    auto it = _pointers.find(id);
    created = it == _pointers.end();
    if (created) {
        it = _pointers.emplace(id, std::make_unique<PointerEventData>()).first;
        it->second->pointerId = id;
    }
    return *it->second;
}

// Takes the first entry whose object still exists, so it depends on the order RaycastAll delivers.
// An empty result means nothing was hit.
RaycastResult EventSystem::FirstHit(Vector2 position) {
    RaycastAll(position, _hits);
    for (const RaycastResult& r : _hits)
        if (r.gameObject) return r;
    return {};
}

// Canvases update first so that hits are tested against the current layout. While there are
// touches the mouse is not processed at all.
void EventSystem::Process() {
    Canvas::ForceUpdateCanvases();
    if (Input::touchCount() > 0) {
        ProcessTouches();
        return;
    }
    if (Input::mousePresent()) ProcessMouse();
}

void EventSystem::ProcessTouches() {
    for (const Touch& t : Input::touches()) {
        bool created = false;
        PointerEventData& data = DataFor(t.fingerId, created);
        // Data is erased on release, so a finger without data is new and counts as pressed even if
        // its Began phase was never seen.
        bool pressed = created || t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (created) data.position = t.position;
        data.delta = pressed ? Vector2{} : t.position - data.position;
        data.position = t.position;
        data.button = PointerEventData::InputButton::Left;
        // A cancelled finger is over nothing, which leaves its release no object to click or drop
        // on. The pressed object still gets its up and a running drag its end.
        data.pointerCurrentRaycast =
            t.phase == TouchPhase::Canceled ? RaycastResult{} : FirstHit(t.position);
        ProcessPress(data, pressed, released, true);
        // The erase destroys what data refers to, so nothing may use it afterwards. Skipping the
        // move also keeps the lifted finger from entering the object below it again.
        if (released) {
            _pointers.erase(t.fingerId);
            continue;
        }
        ProcessMove(data);
        ProcessDrag(data);
    }
}

void EventSystem::ProcessMouse() {
    bool created = false;
    // The mouse uses id -1, and its entry is kept between frames so that hover and press state
    // carry over.
    PointerEventData& data = DataFor(-1, created);
    Vector2 pos = Input::mousePosition();
    if (created) data.position = pos;
    data.delta = pos - data.position;
    data.position = pos;
    data.button = PointerEventData::InputButton::Left;
    data.pointerCurrentRaycast = FirstHit(pos);
    ProcessPress(data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), false);
    ProcessMove(data);
    ProcessDrag(data);
}

// Press comes before release, so a tap that begins and ends within one frame still gets both.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released, bool touch) {
    if (pressed) {
        if (touch && data.pointerEnter.get() != Over(data)) {
            // A finger arrives without hovering first: it enters what it touches.
            HandlePointerExitAndEnter(data, Over(data));
            data.pointerEnter = data.pointerCurrentRaycast.gameObject;
        }
        Press(data);
    }
    if (!released) return;
    if (touch)
        ReleaseTouch(data);
    else
        ReleaseMouse(data);
}

void EventSystem::Press(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    // Reset before any handler of this press runs, so a value set by one of them holds for the
    // drag that follows.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        Over(data), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(Over(data));
    // Without a press handler, what would take the click takes the press.
    if (!pressed) pressed = click;
    float now = Time::unscaledTime;
    // The interval runs from press to press in unscaled time. Presses on one object at 1.0, 1.2
    // and 1.6 s, each released in between, count 1, 2 and 1 again, because the last gap of 0.4 is
    // not below 0.3.
    if (pressed && pressed == data.lastPress.get()) {
        data.clickCount = now - data.clickTime < CLICK_INTERVAL ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.SetPointerPress(pressed);
    data.rawPointerPress = Over(data);
    data.pointerClick = click;
    data.clickTime = now;
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(Over(data));
    if (GameObject* drag = data.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// Shared by mouse and finger releases: up to the pressed object, the click when the release is
// over what would take it, the drop on what is under the pointer, then the end of the drag.
void EventSystem::ReleaseCommon(PointerEventData& data) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Compares handlers, not the objects hit: pressing on one child of a button and releasing on
    // another still clicks when both resolve to the button.
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(Over(data));
    if (data.pointerClick && data.pointerClick.get() == click && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(
            click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Cleared ahead of the drop, so a value left from an earlier release cannot reach OnEndDrag.
    data.dropHandled = false;
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(Over(data),
                                                      [&](IDropHandler& h) { h.OnDrop(data); });
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.rawPointerPress.reset();
    data.pointerClick.reset();
    // The press fields are already empty here, but dragging and pointerDrag are cleared only
    // afterwards, so OnEndDrag still sees them.
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag.reset();
}

void EventSystem::ReleaseMouse(PointerEventData& data) {
    ReleaseCommon(data);
    // Refresh hover: what the pointer was pressed elsewhere over now gets its enter.
    if (Over(data) != data.pointerEnter.get()) {
        // The null call exits everything hovered, so the second call enters the whole chain anew,
        // including ancestors shared by the old and new objects. A single call would leave those
        // untouched.
        HandlePointerExitAndEnter(data, nullptr);
        HandlePointerExitAndEnter(data, Over(data));
    }
}

void EventSystem::ReleaseTouch(PointerEventData& data) {
    ReleaseCommon(data);
    // A lifted finger hovers nothing any more.
    ExecuteEvents::ExecuteHierarchy<IPointerExitHandler>(
        data.pointerEnter.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter.reset();
}

void EventSystem::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag) return;
    // Distance is measured from the press position, not from the last frame, so slow movement adds
    // up until it reaches the threshold.
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, static_cast<float>(pixelDragThreshold),
                        data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(
            data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag taken by another object than the press cancels the press (and its click).
    if (data.pointerPress.get() != data.pointerDrag.get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // When one object takes both the press and the drag, this block is skipped and its release
        // can still click.
        data.eligibleForClick = false;
        data.SetPointerPress(nullptr);
        data.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(),
                                         [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends exits and enters only for the part of the hierarchy that changed. Moving between two
// children of one button exits the first and enters the second, while the button and its ancestors
// stay hovered. Moving from a child to its parent only exits the child.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    Ref<GameObject> target(newEnter);
    if (!newEnter || !data.pointerEnter) {
        // Nothing to enter, or what was entered is gone: leave everything hovered.
        auto hovered = data.hovered;
        // Loops over a copy, so a handler that changes data.hovered cannot invalidate the
        // iteration.
        for (auto& h : hovered)
            ExecuteEvents::Execute<IPointerExitHandler>(
                h.get(), [&](IPointerExitHandler& e) { e.OnPointerExit(data); });
        data.hovered.clear();
        if (!target) {
            data.pointerEnter.reset();
            return;
        }
    }
    // Read again from the Ref, since an exit handler may have destroyed the object.
    newEnter = target.get();
    if (data.pointerEnter.get() == newEnter && newEnter) return;
    GameObject* common = FindCommonRoot(data.pointerEnter.get(), newEnter);
    // Exit handlers may destroy the common ancestor too, so the enter loop compares through this
    // Ref.
    Ref<GameObject> commonRef(common);
    if (GameObject* old = data.pointerEnter.get()) {
        // Exits from the old object up to, not including, the common ancestor.
        std::vector<Ref<GameObject>> chain;
        // The chain is collected before any event goes out, so handlers that reparent or destroy
        // objects cannot break the walk.
        for (GameObject* g = old; g && g != common; g = g->parentObject()) chain.emplace_back(g);
        for (auto& g : chain) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                g.get(), [&](IPointerExitHandler& e) { e.OnPointerExit(data); });
            std::erase(data.hovered, g);
        }
    }
    // Set before the enter events, so their handlers already see the new object.
    data.pointerEnter = target;
    if (!target) return;
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = target.get(); g && g != commonRef.get(); g = g->parentObject())
        chain.emplace_back(g);
    for (auto& g : chain) {
        ExecuteEvents::Execute<IPointerEnterHandler>(
            g.get(), [&](IPointerEnterHandler& e) { e.OnPointerEnter(data); });
        data.hovered.push_back(g);
    }
}

void InstallUI(World& world) {
    // The hook's copy of this pointer keeps the system alive after InstallUI returns.
    auto system = std::make_shared<EventSystem>();
    // A quiet frame has no input and moves nothing: hits, layout and drawing stand as they
    // were, unless the screen itself changed size.
    World* w = &world;
    world.AddPhaseHook(FramePhase::UIEvents, [system, w] {
        if (!w->frameQuiet()) system->Process();
    });
    auto screen = std::make_shared<Vector2Int>();
    world.AddPhaseHook(FramePhase::Render, [w, screen] {
        Vector2Int now{Screen::width, Screen::height};
        // Compared before the new size is stored. A resize makes one otherwise quiet frame count
        // as busy, and the next is quiet again if the size holds.
        bool quiet = w->frameQuiet() && now == *screen;
        *screen = now;
        Renderer::NoteFrame(quiet);
        // Canvases update again here because event handlers and other work since the UIEvents
        // phase may have changed the layout about to be drawn.
        if (!quiet) Canvas::ForceUpdateCanvases();
    });
}

}  // namespace zv
