/*
 * Turns raw pointer, touch, key and wheel events into polled state that holds still for a frame.
 * Feed only appends to a queue; BeginFrame ages the previous frame's state, then replays the
 * events it put off earlier and the new ones through Apply. An event that would hide a press or
 * release is refused and kept, together with the later events of that finger or of the mouse, so
 * each pointer's own order survives. The getters read one shared State and see new events only
 * after the next BeginFrame.
 */
#include "platform/core/input.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"

namespace zv {

namespace {

// The mouse plays this finger when touch is simulated.
constexpr int MOUSE_FINGER = 0;

// An event moves from queue to pending when its frame begins, and from there to deferred if Apply
// refuses it. Outside BeginFrame, pending is empty.
struct State {
    std::vector<InputEvent> queue;
    std::vector<InputEvent> pending;
    std::vector<InputEvent> deferred;
    std::vector<int> deferredIds;  // fingers whose remaining events wait for the next frame
    std::vector<int> ignoredIds;   // fingers dropped while multi-touch is off
    std::vector<Touch> touches;
    std::vector<int> keysDown;
    float wheel = 0.f;
    Vector2 mouse;
    bool mouseHeld = false;
    bool mouseDown = false;
    bool mouseUp = false;
    // Set at the first refused mouse event of a frame; every later mouse event is then refused
    // too, so a release cannot overtake its press.
    bool mouseDeferred = false;
    // Where this frame's press or release happened: the UI judges both at the frame's one
    // pointer position, so nothing may move the mouse away from it until the next frame.
    std::optional<Vector2> mouseTransitionAt;
};

// Built on the first call, so it can be used whatever order static objects are initialised in.
State& S() {
    static State s;
    return s;
}

// Flips y from top-left to bottom-left origin: with a height of 1080, y = 100 becomes 980. The
// height is the one in force when the event is replayed, not when it was fed.
Vector2 ToEngine(Vector2 topLeft) {
    return {topLeft.x, static_cast<float>(Screen::height) - topLeft.y};
}

bool Contains(const std::vector<int>& v, int id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

// The pointer aims into the touches vector, so it must not be kept across a push_back or erase.
Touch* Find(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// False when the event has to wait for the next frame.
bool TouchDown(int id, Vector2 p) {
    State& s = S();
    if (Touch* t = Find(id)) {
        // The ended touch must stay visible for this frame. BeginFrame removes it, and the retried
        // press then starts a new touch.
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
        // A second press of a finger already down counts as a move. Began is kept, so the first
        // phase is still seen.
        t->deltaPosition += p - t->position;
        t->position = p;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        return true;
    }
    // A touch that ended in this frame is still in the list and blocks a new finger as well.
    // Returning true consumes the event instead of retrying it.
    if (!Input::multiTouchEnabled && !s.touches.empty()) {
        if (!Contains(s.ignoredIds, id)) s.ignoredIds.push_back(id);
        return true;
    }
    std::erase(s.ignoredIds, id);
    s.touches.push_back({id, p, {}, Time::unscaledDeltaTime, 1, TouchPhase::Began});
    return true;
}

bool TouchMove(int id, Vector2 p) {
    Touch* t = Find(id);
    // A move for a finger with no touch is consumed, since waiting would not give it one.
    if (!t) return true;
    if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
    // The press is judged where the finger came down; moving on waits for the next frame.
    if (t->phase == TouchPhase::Began && p != t->position) return false;
    // Adds up over the frame: moves from x = 10 to 14 and then 20 leave a delta of 10.
    t->deltaPosition += p - t->position;
    t->position = p;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    return true;
}

bool TouchUp(int id, Vector2 p) {
    Touch* t = Find(id);
    if (!t) {
        // Lifting is what ends the ignoring, so the same finger id can start a touch on its next
        // press.
        std::erase(S().ignoredIds, id);
        return true;
    }
    // A release in the frame of its press waits: the touch reads Began now, BeginFrame turns it
    // Stationary, and the replayed release makes it Ended. A repeated release also waits, and is
    // consumed once the touch is gone.
    if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) return false;
    t->deltaPosition += p - t->position;
    t->position = p;
    t->phase = TouchPhase::Ended;
    return true;
}

// One press and one release at most per frame, each where it happened: a release after a
// press elsewhere, a second press, or a move away from either waits for the next frame.
bool ApplyMouse(const InputEvent& e, Vector2 p) {
    State& s = S();
    bool asTouch = Input::simulateTouchWithMouse();
    bool awayFromTransition = s.mouseTransitionAt && *s.mouseTransitionAt != p;
    switch (e.type) {
        case InputEvent::Type::MouseDown:
            // The touch is tried last and before any mouse field changes, so a refused press
            // leaves both the finger and the mouse as they were.
            if (s.mouseUp || s.mouseDown || (asTouch && !TouchDown(MOUSE_FINGER, p))) return false;
            s.mouse = p;
            s.mouseHeld = s.mouseDown = true;
            s.mouseTransitionAt = p;
            return true;
        case InputEvent::Type::MouseMove:
            if (awayFromTransition) return false;
            if (asTouch && s.mouseHeld && !TouchMove(MOUSE_FINGER, p)) return false;
            s.mouse = p;
            return true;
        case InputEvent::Type::MouseUp:
            // A press at (10,10) followed by a move and release at (50,10) shows the press in one
            // frame and the release in the next. A release at the very point of the press can
            // share its frame, unless the mouse acts as a finger, where TouchUp holds it back.
            if (awayFromTransition) return false;
            if (asTouch && s.mouseHeld && !TouchUp(MOUSE_FINGER, p)) return false;
            s.mouse = p;
            // A release without a held press moves the pointer but reports no button-up.
            if (s.mouseHeld) {
                s.mouseUp = true;
                s.mouseTransitionAt = p;
            }
            s.mouseHeld = false;
            return true;
        default:
            return true;
    }
}

// False when the event waits for the next frame.
bool Apply(const InputEvent& e) {
    State& s = S();
    Vector2 p = ToEngine(e.position);
    switch (e.type) {
        case InputEvent::Type::MouseDown:
        case InputEvent::Type::MouseMove:
        case InputEvent::Type::MouseUp:
            if (s.mouseDeferred) return false;
            return ApplyMouse(e, p);
        case InputEvent::Type::TouchDown:
        case InputEvent::Type::TouchMove:
        case InputEvent::Type::TouchUp:
            if (Contains(s.deferredIds, e.id)) return false;
            // Presses and moves of an ignored finger are swallowed here. The release goes on to
            // TouchUp, which clears the id.
            if (Contains(s.ignoredIds, e.id) && e.type != InputEvent::Type::TouchUp) return true;
            if (e.type == InputEvent::Type::TouchDown) return TouchDown(e.id, p);
            if (e.type == InputEvent::Type::TouchMove) return TouchMove(e.id, p);
            return TouchUp(e.id, p);
        case InputEvent::Type::KeyDown:
            s.keysDown.push_back(e.key);
            return true;
        case InputEvent::Type::Wheel:
            s.wheel += e.wheel;
            return true;
        case InputEvent::Type::Quit:
            return true;
    }
    return true;
}

bool IsMouse(const InputEvent& e) {
    return e.type == InputEvent::Type::MouseDown || e.type == InputEvent::Type::MouseMove ||
           e.type == InputEvent::Type::MouseUp;
}

}  // namespace

void Input::Feed(const std::vector<InputEvent>& events) {
    auto& q = S().queue;
    q.insert(q.end(), events.begin(), events.end());
}

void Input::Feed(const InputEvent& event) {
    S().queue.push_back(event);
}

void Input::BeginFrame() {
    State& s = S();
    // Must run before the phases are reset below, or ended touches would return as Stationary.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = Time::unscaledDeltaTime;
    }
    s.mouseDown = s.mouseUp = s.mouseDeferred = false;
    // Cleared before the replay, so that a move held back by the last frame's press can now go
    // through.
    s.mouseTransitionAt.reset();
    s.keysDown.clear();
    s.wheel = 0.f;
    s.deferredIds.clear();
    // Deferred events come first, then this frame's, in arrival order.
    s.pending.swap(s.deferred);
    s.pending.insert(s.pending.end(), s.queue.begin(), s.queue.end());
    s.queue.clear();
    s.deferred.clear();
    // Apply changes neither pending nor deferred, so both can be used while the loop runs.
    for (const InputEvent& e : s.pending) {
        if (Apply(e)) continue;
        s.deferred.push_back(e);
        if (IsMouse(e)) {
            s.mouseDeferred = true;
            // The simulated finger shares its touch with the mouse, so real events with that id
            // have to wait behind the mouse as well.
            if (simulateTouchWithMouse() && !Contains(s.deferredIds, MOUSE_FINGER))
                s.deferredIds.push_back(MOUSE_FINGER);
        } else if (!Contains(s.deferredIds, e.id)) {
            s.deferredIds.push_back(e.id);
        }
    }
    s.pending.clear();
}

void Input::Reset() {
    State& s = S();
    s.queue.clear();
    s.pending.clear();
    s.deferred.clear();
    s.deferredIds.clear();
    s.ignoredIds.clear();
    s.touches.clear();
    s.keysDown.clear();
    s.mouse = {};
    s.mouseHeld = s.mouseDown = s.mouseUp = s.mouseDeferred = false;
    s.mouseTransitionAt.reset();
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log("Input: no touch at index " + std::to_string(index));
        return {};
    }
    return t[static_cast<std::size_t>(index)];
}

// A reference to the live list: the next BeginFrame or Reset changes what it shows. GetTouch
// returns a copy.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().mouseDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().mouseUp;
}
bool Input::GetMouseButton(int button) {
    // A click that starts and ends within one frame leaves mouseHeld false; mouseDown makes the
    // button still read as held in that frame.
    return button == 0 && (S().mouseHeld || S().mouseDown);
}
Vector3 Input::mousePosition() {
    return S().mouse;
}
bool Input::mousePresent() {
    return !simulateTouchWithMouse();
}
bool Input::GetKeyDown(int key) {
    return Contains(S().keysDown, key);
}
float Input::mouseScrollDelta() {
    return S().wheel;
}
bool Input::simulateTouchWithMouse() {
    return Application::isMobilePlatform();
}

void InstallInput(World& world) {
    Input::Reset();
    world.AddPhaseHook(FramePhase::Input, [] { Input::BeginFrame(); });
    // Events to hand out, fingers or a button held, or a frame's presses still to clear.
    world.AddWakeQuery([] {
        // Presses, keys and wheel turns are cleared only by the next BeginFrame, so they count as
        // busy until one more frame has run.
        const State& s = S();
        bool busy = !s.queue.empty() || !s.pending.empty() || !s.deferred.empty() ||
                    !s.touches.empty() || s.mouseHeld || s.mouseDown || s.mouseUp ||
                    !s.keysDown.empty() || s.wheel != 0.f;
        return busy ? 0.f : std::numeric_limits<float>::infinity();
    });
}

}  // namespace zv
