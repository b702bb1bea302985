// Input scripts for headless runs: one timed command a line ("at T COMMAND ARGS", # comments).
// Parsing only; the app turns the commands into pointer events, screenshots and dumps.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"

namespace zv {

struct ScriptCommand {
    enum class Kind {
        Down,
        Move,
        Up,
        Tap,
        Drag,
        TapObject,
        TouchDown,
        TouchMove,
        TouchUp,
        DumpTree,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Quit;
    double at = 0.0;  // seconds of unscaled time since start
    int line = 0;
    int touchId = 0;
    Vector2 from;          // screen pixels, top-left origin
    Vector2 to;            // drag end
    float duration = 0.f;  // drag
    std::string text;      // object name or file
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Commands come back sorted by time (stable for equal times).
std::variant<std::vector<ScriptCommand>, ScriptError> ParseInputScript(const std::string& source);

}  // namespace zv
