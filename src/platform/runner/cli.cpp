/*
 * Turns the program's arguments into an AppOptions, or into a UsageError for the first problem
 * met. Two tables drive one left-to-right pass: plain flags map to a bool in the options, and
 * valued options map to a setter that stores the next argument and says whether it is acceptable.
 * Limits on the run length and on options that need another option are checked after the pass, so
 * the order of arguments does not matter to them. Nothing is run or printed here: even --help only
 * sets a flag, and a bad argument beside it still gives an error.
 */
#include "platform/runner/cli.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace zv {
namespace {

// from_chars takes "nan" and "inf" as numbers; a run can end only after a finite time.
bool ParseSeconds(const std::string& s, double& out) {
    // The whole text must be the number. from_chars skips no leading blanks and stops at the first
    // character that does not fit, so "10s" leaves p short of end and is refused, as are an empty
    // string and "0".
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out) && out > 0;
}

// T sets the accepted range, since a number too big for it comes back as an error code. With an
// unsigned T a minus sign is no part of a number, so "-1" is refused rather than wrapped to a huge
// value.
template <class T>
bool ParseInt(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

bool ParseSize(const std::string& s, int& w, int& h) {
    // Splits at the first x: "1280x720" gives 1280 and 720. In "1280x720x2" the second half is
    // "720x2", which ParseInt refuses because of the text left over; a missing half is empty and
    // fails too.
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    if (!ParseInt(s.substr(0, x), w) || !ParseInt(s.substr(x + 1), h)) return false;
    return w >= 320 && h >= 200 && w <= 8192 && h <= 8192;
}

// Arguments are echoed in the one-line usage error: control characters (a newline pasted
// into a quoted argument) would split it, and a huge argument would bury it.
std::string Shown(const std::string& arg) {
    constexpr std::size_t MAX_SHOWN = 80;
    std::string out;
    // The cast matters where char is signed: bytes of non-ASCII text would be negative there,
    // compare below 0x20 and all turn into question marks.
    for (char c : arg.substr(0, MAX_SHOWN))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (arg.size() > MAX_SHOWN) out += "...";
    return out;
}

// A billion events is days of running; more is a typo.
constexpr long long MAX_MONKEY_EVENTS = 1'000'000'000;

}  // namespace

std::string UsageText() {
    // The limits and defaults in this text are typed by hand. They have to change together with
    // MAX_RUN_SECONDS, the bounds in ParseSize and the initial values in AppOptions.
    return "usage: zorvani [--headless] [--scene NAME] [--seconds S] [--script FILE]\n"
           "               [--screenshot FILE] [--dump-tree FILE] [--audio-log FILE]\n"
           "               [--data-dir DIR] [--cache-dir DIR]\n"
           "               [--lang NAME] [--seed N] [--size WxH] [--mobile] [--render] [--stats]\n"
           "               [--monkey N] [--verbose] [--list-scenes] [--help] [--version]\n"
           "\n"
           "  --headless         no window and no sound device; fixed 1/60 s frames, as fast as possible;\n"
           "                     no address is opened and nothing shared (the log file says what)\n"
           "  --scene NAME       start on this scene instead of the splash\n"
           "  --seconds S        stop after S seconds of game time: headless default 10, in a window\n"
           "                     only when given; more than 0 and at most 35000000\n"
           "  --script FILE      play an input script (see docs/automation.md)\n"
           "  --screenshot FILE  save a PNG of the last frame at the end of the run (window or headless)\n"
           "  --dump-tree FILE   write the object tree at the end of the run (window or headless)\n"
           "                     for both: - is standard output; a device or FIFO is written in\n"
           "                     place, a symbolic link is refused\n"
           "  --audio-log FILE   headless: write every sound started, stopped or changed, one a line\n"
           "                     (seconds, event, clip, source), at the end of the run\n"
           "  --data-dir DIR     persistent data folder (default: XDG data home); holds the log file\n"
           "  --cache-dir DIR    temporary cache folder (default: XDG cache home)\n"
           "  --lang NAME        device language, e.g. English, Spanish, French\n"
           "  --seed N           seed of the game's random generator\n"
           "  --size WxH         window or headless screen size in pixels, 320x200 to 8192x8192\n"
           "                     (default 1280x720)\n"
           "  --mobile           behave as on a phone: the mouse is a touch\n"
           "  --render           headless: draw every frame (for timing)\n"
           "  --stats            print frame-time figures per scene at exit\n"
           "  --monkey N         headless: send N random pointer events across every scene\n"
           "  --verbose          print every diagnostic line on standard error, not only those\n"
           "                     a user can act on (all of them go to the log file,\n"
           "                     $XDG_STATE_HOME/zorvani/zorvani.log or the --data-dir folder)\n"
           "  --list-scenes      print every scene name, one a line\n";
}

std::variant<AppOptions, UsageError> ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions o;
    // The value as typed, kept for the length error below, which is reported only after the loop.
    std::string secondsText;
    using Setter = std::function<bool(const std::string&)>;
    // The tables point into or capture the local options, so they are built on each call and must
    // not outlive it.
    const std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--mobile", &o.mobile},          {"--render", &o.render},
        {"--stats", &o.stats},       {"--list-scenes", &o.listScenes}, {"--help", &o.help},
        {"--version", &o.version},   {"--verbose", &o.verbose},
    };
    // A setter may store a value and then refuse it. That does no harm, because a refusal makes
    // the whole parse return an error and the half-filled options are dropped. When an option is
    // repeated, the last value stays.
    const std::map<std::string, Setter> valued = {
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--seconds",
         [&](const std::string& v) {
             // Tells an explicit "--seconds 10" from the default of 10, which the number alone
             // cannot do.
             o.secondsGiven = true;
             secondsText = v;
             return ParseSeconds(v, o.seconds);
         }},
        {"--script",
         [&](const std::string& v) {
             o.script = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--dump-tree",
         [&](const std::string& v) {
             o.dumpTree = v;
             return !v.empty();
         }},
        {"--audio-log",
         [&](const std::string& v) {
             o.audioLog = v;
             return !v.empty();
         }},
        {"--data-dir",
         [&](const std::string& v) {
             o.dataDir = v;
             return !v.empty();
         }},
        {"--cache-dir",
         [&](const std::string& v) {
             o.cacheDir = v;
             return !v.empty();
         }},
        {"--lang",
         [&](const std::string& v) {
             o.lang = v;
             return !v.empty();
         }},
        {"--monkey",
         [&](const std::string& v) {
             // Zero is the field's default for no monkey run, so it is refused as a given value.
             return ParseInt(v, o.monkey) && o.monkey > 0 && o.monkey <= MAX_MONKEY_EVENTS;
         }},
        {"--seed",
         [&](const std::string& v) {
             unsigned long long s;
             // The comma expression stores the seed and yields true, so a seed of 0 is accepted.
             // Without the option the optional stays empty, which keeps "no seed" apart from "seed
             // 0".
             return ParseInt(v, s) && (o.seed = s, true);
         }},
        {"--size", [&](const std::string& v) { return ParseSize(v, o.width, o.height); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Flags take no value, so the next argument is read as an option of its own.
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto v = valued.find(a);
        if (v == valued.end()) return UsageError{"unknown option: " + Shown(a)};
        // The name is echoed without Shown because it matched a table key, so it is short and
        // printable.
        if (i + 1 >= args.size()) return UsageError{"missing value for " + a};
        // Moves past the value so that it is not read as an option. It is taken whatever it looks
        // like, which lets "--dump-tree -" through.
        const std::string& value = args[++i];
        if (!v->second(value)) return UsageError{"bad value for " + a + ": " + Shown(value)};
    }
    // Apart from the setter's check so that the message can name the limit: 40000000 parses as a
    // valid number and is refused only here. The cast prints the limit as 35000000, without the
    // decimals to_string gives a double.
    if (o.seconds > MAX_RUN_SECONDS)
        return UsageError{"--seconds " + Shown(secondsText) +
                          " is longer than a run can last (at most " +
                          std::to_string(static_cast<long long>(MAX_RUN_SECONDS)) + ")"};
    // Checked once all arguments are read, so "--monkey 50 --headless" works as well as the
    // reverse order.
    if (o.monkey > 0 && !o.headless) return UsageError{"--monkey needs --headless"};
    if (!o.audioLog.empty() && !o.headless) return UsageError{"--audio-log needs --headless"};
    return o;
}

}  // namespace zv
