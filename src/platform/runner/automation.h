// What scripts and tests need to see the running game from outside: object lookup by name,
// screen rectangles in screenshot coordinates, and the object-tree dump.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/input_event.h"
#include "platform/runner/input_script.h"

namespace zv {

// The first active object with this name, depth-first in hierarchy order.
GameObject* FindActiveObject(const std::string& name);
// The object's rectangle on screen in pixels, origin at the top-left (as in a screenshot).
// Layout rectangles only; none for plain objects.
std::optional<Rect> ScreenRectOf(const GameObject* obj);
// Every active object, one a line: path, components, and screen rectangle when it has one.
std::string DumpTree();

// Turns timed script commands into pointer events frame by frame; file and quit commands
// come back to the caller once their time has come (after the frame is drawn).
class ScriptPlayer {
  public:
    explicit ScriptPlayer(std::vector<ScriptCommand> commands) : _pending(std::move(commands)) {}
    // Pointer events due at `now` (seconds of unscaled time).
    void EmitInput(double now, std::vector<InputEvent>& out);
    // Screenshot, dump-tree and quit commands due at `now`.
    std::vector<ScriptCommand> TakeActions(double now);
    bool finished() const { return _pending.empty() && _drags.empty() && _releases.empty(); }

  private:
    struct ActiveDrag {
        ScriptCommand cmd;
        double start;
    };
    std::vector<ScriptCommand> _pending;
    std::vector<ActiveDrag> _drags;
    std::vector<InputEvent> _releases;  // the up half of taps, sent one frame later
    std::vector<ScriptCommand> _actions;
};

}  // namespace zv
