/*
 * Reads an input script line by line into timed commands. Each line loses its comment, must start
 * with "at" and a time, and is then matched by name in a table that gives the command's kind and
 * how many arguments it takes. Text arguments are kept as they are, while numeric ones go through
 * FillNumbers, which checks and places them. The first bad line ends the parse with its number and
 * a reason, so a caller gets either the full list, sorted by time, or no commands.
 */
#include "platform/runner/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace zv {
namespace {

// Accepts a word only if all of it is a finite number; one too large for a float, such as "1e39",
// is refused as well.
bool ToFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Used for times. A float would move in steps of about 0.008 s at 100000 s, while a double keeps
// far finer fractions.
bool ToDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

constexpr float MAX_COORDINATE = 1e6f;

// FillNumbers indexes its arguments without checking their number, so the count here must match
// what it reads: an id first for touch commands, then at least two coordinates.
struct Shape {
    ScriptCommand::Kind kind;
    int args;  // -1: the rest of the line as one text argument
};

const std::map<std::string, Shape>& Commands() {
    using K = ScriptCommand::Kind;
    // Built on the first call and then shared, so an iterator from one call can be compared with
    // end() from another.
    static const std::map<std::string, Shape> table = {
        {"down", {K::Down, 2}},
        {"move", {K::Move, 2}},
        {"up", {K::Up, 2}},
        {"tap", {K::Tap, 2}},
        {"drag", {K::Drag, 5}},
        {"tap-object", {K::TapObject, -1}},
        {"touch-down", {K::TouchDown, 3}},
        {"touch-move", {K::TouchMove, 3}},
        {"touch-up", {K::TouchUp, 3}},
        {"dump-tree", {K::DumpTree, -1}},
        {"screenshot", {K::Screenshot, -1}},
        {"quit", {K::Quit, 0}},
    };
    return table;
}

std::string Trim(const std::string& s) {
    // The carriage return is in the set because getline cuts only at the newline, so scripts with
    // Windows line ends would keep it.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Fills the numeric fields of a command from its arguments.
bool FillNumbers(ScriptCommand& c, const std::vector<std::string>& a, std::string& why) {
    using K = ScriptCommand::Kind;
    std::vector<float> f(a.size());
    // Index of the first coordinate. In "touch-move 2 100 50" the 2 becomes the touch id, first is
    // 1 and the position is (100, 50).
    std::size_t first = 0;
    if (c.kind == K::TouchDown || c.kind == K::TouchMove || c.kind == K::TouchUp) {
        if (!ToInt(a[0], c.touchId) || c.touchId < 0) {
            why = "bad touch id: " + a[0];
            return false;
        }
        first = 1;
    }
    for (std::size_t i = first; i < a.size(); ++i)
        if (!ToFloat(a[i], f[i])) {
            why = "bad number: " + a[i];
            return false;
        }
    // Far off-screen is allowed, but a drag between two huge coordinates would step through
    // infinity. Every argument is a coordinate but a drag's duration.
    std::size_t coordinates = c.kind == K::Drag ? 4 : a.size();
    for (std::size_t i = first; i < coordinates; ++i)
        if (std::fabs(f[i]) > MAX_COORDINATE) {
            why = "position out of range: " + a[i];
            return false;
        }
    c.from = {f[first], f[first + 1]};
    if (c.kind == K::Drag) {
        // "drag 10 20 300 40 0.5" goes from (10, 20) to (300, 40) in half a second; a duration of
        // 0 is allowed.
        c.to = {f[2], f[3]};
        c.duration = f[4];
        if (c.duration < 0) {
            why = "drag duration must not be negative";
            return false;
        }
    }
    return true;
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> ParseInputScript(const std::string& source) {
    std::vector<ScriptCommand> out;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so errors give the line number an
        // editor shows.
        ++lineNo;
        // With no # in the line, find returns npos and substr takes all of it. The cut comes
        // before any word is read, so a # ends a text argument too.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string at, time, name;
        words >> at >> time >> name;
        ScriptCommand c;
        c.line = lineNo;
        if (at != "at" || !ToDouble(time, c.at) || c.at < 0)
            return ScriptError{lineNo, "expected 'at SECONDS COMMAND'"};
        auto shape = Commands().find(name);
        if (shape == Commands().end()) return ScriptError{lineNo, "unknown command: " + name};
        c.kind = shape->second.kind;
        if (shape->second.args < 0) {
            std::string rest;
            // Takes the rest of the line rather than one word, so "tap-object Play Button" keeps
            // the space inside the name; Trim drops the one before it.
            std::getline(words, rest);
            c.text = Trim(rest);
            if (c.text.empty()) return ScriptError{lineNo, name + " needs an argument"};
        } else {
            std::vector<std::string> args;
            for (std::string w; words >> w;) args.push_back(w);
            // Extra words are refused as well as missing ones, which is what makes the indexing in
            // FillNumbers valid.
            if (static_cast<int>(args.size()) != shape->second.args)
                return ScriptError{
                    lineNo, name + " takes " + std::to_string(shape->second.args) + " arguments"};
            std::string why;
            // A command without arguments must skip FillNumbers, which reads at least two
            // coordinates.
            if (!args.empty() && !FillNumbers(c, args, why)) return ScriptError{lineNo, why};
        }
        out.push_back(std::move(c));
    }
    // Lines may come in any time order. The sort has to be stable so that a down and an up at the
    // same time stay in the order written.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return out;
}

}  // namespace zv
