// Raw pointer and key events as the backends and the input script produce them.
// Interpretation (polled state, UI dispatch) belongs to Input and the event system.
#pragma once

#include "platform/core/math.h"

namespace zv {

struct InputEvent {
    enum class Type {
        MouseDown,
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        Quit,
        Wheel
    };
    Type type = Type::MouseMove;
    int id = -1;        // touch finger id; the mouse is -1
    Vector2 position;   // screen pixels, origin at the TOP-left as on a screenshot
    int key = 0;        // key code for KeyDown (SDL keycode values)
    float wheel = 0.f;  // Wheel: notches turned, positive away from the user
};

}  // namespace zv
