/*
 * Finds active objects by name, prints the object tree as text and plays timed script commands
 * back as input events. ScriptPlayer::EmitInput takes the commands that have come due, turns
 * pointer commands into events and sets dumps, screenshots and quits aside for TakeActions. The
 * frame loop calls EmitInput before the world runs and TakeActions after it, so an action sees the
 * effect of input sent in the same frame.
 */
#include "platform/runner/automation.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"

namespace zv {
namespace {

std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : mangled;
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Depth first, parent before children; an inactive object hides its whole subtree. This order
// decides which match FindActiveObject falls back on.
void FindAllIn(GameObject* go, const std::string& name, std::vector<GameObject*>& found) {
    if (!go->activeInHierarchy()) return;
    if (go->name() == name) found.push_back(go);
    for (auto& ch : go->children()) FindAllIn(ch.get(), name, found);
}

// The path grows on the way down, so child B of root A prints as "A/B".
void DumpObject(const GameObject* go, const std::string& parentPath, std::ostringstream& out) {
    if (!go->activeInHierarchy()) return;
    std::string path = parentPath.empty() ? go->name() : parentPath + "/" + go->name();
    out << path << " [";
    bool first = true;
    for (auto& c : go->components()) {
        out << (first ? "" : ", ") << TypeName(*c);
        first = false;
    }
    out << "]";
    if (auto r = ScreenRectOf(go)) {
        char buf[96];
        std::snprintf(buf, sizeof buf, " rect=%.0f,%.0f,%.0f,%.0f", r->x, r->y, r->width,
                      r->height);
        out << buf;
    }
    out << "\n";
    for (auto& ch : go->children()) DumpObject(ch.get(), path, out);
}

}  // namespace

GameObject* FindActiveObject(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* root : World::Current().AllRoots()) FindAllIn(root, name, found);
    // Pages of a carousel repeat their buttons' names: the one a finger could reach is the one
    // on screen.
    const Rect screen{0.f, 0.f, static_cast<float>(Screen::width),
                      static_cast<float>(Screen::height)};
    for (GameObject* go : found)
        if (std::optional<Rect> rect = ScreenRectOf(go); rect && screen.Contains(rect->center()))
            return go;
    // With no match centred on the screen, the first in tree order is returned, even one without a
    // rectangle, so callers must still check ScreenRectOf.
    return found.empty() ? nullptr : found.front();
}

std::optional<Rect> ScreenRectOf(const GameObject* obj) {
    auto* rt = dynamic_cast<const RectTransform*>(obj->transform());
    if (!rt) return std::nullopt;
    Rect r = UIRaycast::ScreenRectOf(rt);  // bottom-left origin, any canvas mode
    // Flips to a top-left origin: on a screen 1080 high, y=100 with height 50 has yMax 150 and
    // becomes y=930.
    return Rect{r.x, static_cast<float>(Screen::height) - r.yMax(), r.width, r.height};
}

std::string DumpTree() {
    std::ostringstream out;
    out << "scene: " << World::Current().activeScene().name() << "\n";
    for (GameObject* root : World::Current().AllRoots()) DumpObject(root, "", out);
    return out.str();
}

// ---- ScriptPlayer ----

void ScriptPlayer::EmitInput(double now, std::vector<InputEvent>& out) {
    using K = ScriptCommand::Kind;
    using T = InputEvent::Type;
    // Releases queued by taps in the previous call go out first, so press and release fall in
    // separate frames.
    for (auto& r : _releases) out.push_back(r);
    _releases.clear();

    // Counting stops at the first command still in the future, so a due command queued behind it
    // would wait too; _pending has to be in time order.
    std::size_t due = 0;
    while (due < _pending.size() && _pending[due].at <= now) ++due;
    for (std::size_t i = 0; i < due; ++i) {
        ScriptCommand& c = _pending[i];
        auto ev = [&](T type, Vector2 p, int id = -1) {
            out.push_back(InputEvent{type, id, p, 0});
        };
        switch (c.kind) {
            case K::Down:
                ev(T::MouseDown, c.from);
                break;
            case K::Move:
                ev(T::MouseMove, c.from);
                break;
            case K::Up:
                ev(T::MouseUp, c.from);
                break;
            case K::Tap:
                ev(T::MouseMove, c.from);
                ev(T::MouseDown, c.from);
                _releases.push_back(InputEvent{T::MouseUp, -1, c.from, 0});
                break;
            case K::TapObject: {
                GameObject* go = FindActiveObject(c.text);
                // The object is looked up when the tap falls due, so it may appear during the run.
                // If it is missing, the tap is logged and dropped and the script goes on.
                auto rect = go ? ScreenRectOf(go) : std::nullopt;
                if (!rect) {
                    Log("script line " + std::to_string(c.line) + ": no active UI object named " +
                        c.text);
                    break;
                }
                Vector2 centre = rect->center();
                ev(T::MouseMove, centre);
                ev(T::MouseDown, centre);
                _releases.push_back(InputEvent{T::MouseUp, -1, centre, 0});
                break;
            }
            case K::Drag:
                ev(T::MouseMove, c.from);
                ev(T::MouseDown, c.from);
                // The drag is timed from this frame, not from the command's own time, so a late
                // frame doesn't shorten it.
                _drags.push_back({c, now});
                break;
            case K::TouchDown:
                ev(T::TouchDown, c.from, c.touchId);
                break;
            case K::TouchMove:
                ev(T::TouchMove, c.from, c.touchId);
                break;
            case K::TouchUp:
                ev(T::TouchUp, c.from, c.touchId);
                break;
            case K::DumpTree:
            case K::Screenshot:
            case K::Quit:
                _actions.push_back(c);
                break;
        }
    }
    // Erased only after the loop, since c refers into _pending.
    _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(due));

    // Drags move a step every frame after their press, and release on arrival.
    for (auto it = _drags.begin(); it != _drags.end();) {
        // A 0.5 s drag started at 2.0 has t = 0.5 at 2.25. A duration of zero gives t = 1, so
        // press, move and release all go out in one call.
        float t =
            it->cmd.duration <= 0 ? 1.f : static_cast<float>((now - it->start) / it->cmd.duration);
        // A timed drag added in this call has only just been pressed; its first move waits for the
        // next frame.
        if (now == it->start && it->cmd.duration > 0) {
            ++it;
            continue;
        }
        Vector2 p = Vector2::Lerp(it->cmd.from, it->cmd.to, t);
        out.push_back(InputEvent{T::MouseMove, -1, p, 0});
        if (t >= 1.f) {
            // A late frame can push t past 1, so the release uses the exact end point.
            out.push_back(InputEvent{T::MouseUp, -1, it->cmd.to, 0});
            it = _drags.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<ScriptCommand> ScriptPlayer::TakeActions(double now) {
    std::vector<ScriptCommand> due;
    for (auto it = _actions.begin(); it != _actions.end();) {
        // EmitInput is given the expected end time of the frame, so an action can be queued before
        // this clock reaches it; it then stays for a later call.
        if (it->at <= now) {
            due.push_back(*it);
            it = _actions.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

}  // namespace zv
