// Polled input state for the frame: touches with phases, the primary mouse button, the
// pointer position and keys, built from the raw events the backend delivered.
// Leaves out UI dispatch (event_system.h) and gestures.
#pragma once

#include <vector>

#include "platform/core/input_event.h"
#include "platform/core/math.h"

namespace zv {

class World;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, bottom-left origin
    Vector2 deltaPosition;  // since the previous frame
    float deltaTime = 0.f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    // Raw events for the coming frame, in arrival order; consumed by the input phase.
    static void Feed(const std::vector<InputEvent>& events);
    static void Feed(const InputEvent& event);
    // Builds this frame's state from what was fed. The input phase hook calls it.
    static void BeginFrame();
    // Forgets every touch, button and queued event.
    static void Reset();

    static int touchCount();
    // Out of range gives a default touch and a diagnostic line.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // A finger that goes down and up within one frame is reported as Began this frame and
    // Ended the next, so every touch shows its first phase. Likewise a press or release is
    // never moved within its frame: what comes after it from elsewhere waits for the next
    // frame, so each is judged where it happened.

    // Only button 0 exists on the desktop; others always read false.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector3 mousePosition();
    // No mouse pointer while the mouse plays finger 0 (the mobile switch).
    static bool mousePresent();
    // Key codes as SDL numbers them.
    static bool GetKeyDown(int key);
    // Wheel notches turned this frame, positive away from the user (zooms in).
    static float mouseScrollDelta();

    // When off, only the first finger down is reported until it lifts.
    static inline bool multiTouchEnabled = true;
    // The mouse also acts as finger 0 while Application::isMobilePlatform() is on.
    static bool simulateTouchWithMouse();
};

// Registers Input::BeginFrame on the input phase and starts from a clean state.
void InstallInput(World& world);

}  // namespace zv
