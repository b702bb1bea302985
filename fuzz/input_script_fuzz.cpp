// Input scripts (--script FILE): any text through ParseInputScript, and an accepted script
// played for ten seconds of frames the way the headless app plays it. Every command must be
// well formed, and every pointer event the player emits must be at a finite position.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_support.h"
#include "platform/core/world.h"
#include "platform/runner/automation.h"
#include "platform/runner/input_script.h"

namespace {

using zv::ScriptCommand;
using zv::fuzz::Require;

constexpr float FRAME = 1.f / 60.f;
constexpr int FRAMES = 600;

bool Finite(zv::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void CheckCommands(const std::vector<ScriptCommand>& commands, int lines) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& c = commands[i];
        Require(std::isfinite(c.at) && c.at >= 0.f, "a command time is finite and not negative");
        Require(c.line >= 1 && c.line <= lines, "a command names a line of the script");
        Require(Finite(c.from) && Finite(c.to), "command positions are finite");
        Require(std::isfinite(c.duration) && c.duration >= 0.f,
                "a drag duration is finite and not negative");
        Require(c.touchId >= 0, "a touch id is not negative");
        Require(i == 0 || commands[i - 1].at <= c.at, "commands come sorted by time");
    }
}

void Play(std::vector<ScriptCommand> commands) {
    zv::ScriptPlayer player(std::move(commands));
    std::vector<zv::InputEvent> events;
    for (int frame = 1; frame <= FRAMES && !player.finished(); ++frame) {
        float now = static_cast<float>(frame) * FRAME;
        events.clear();
        player.EmitInput(now, events);
        for (const zv::InputEvent& e : events)
            Require(Finite(e.position), "emitted pointer events are at finite positions");
        player.TakeActions(now);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // Object lookups of tap-object need a current world; an empty one finds nothing.
    static zv::World world;
    std::string source(zv::fuzz::AsText(data, size));
    auto parsed = zv::ParseInputScript(source);
    int lines = 1;
    for (char ch : source) lines += ch == '\n';
    if (auto* error = std::get_if<zv::ScriptError>(&parsed)) {
        Require(error->line >= 1 && error->line <= lines, "an error names a line of the script");
        Require(!error->message.empty(), "an error says what is wrong");
        return 0;
    }
    auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    CheckCommands(commands, lines);
    Play(std::move(commands));
    return 0;
}
