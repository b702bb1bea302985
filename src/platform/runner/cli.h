// The command line of the zorvani program: parsed into options or a one-line usage error.
// Running the options is the app's job; this only reads and checks them.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zv {

struct AppOptions {
    bool headless = false;
    std::string scene;          // empty: the app's start scene
    double seconds = 10.0;      // headless runs stop after this much game time; windowed ones
    bool secondsGiven = false;  // only when it is given
    std::string script;
    long long monkey = 0;    // headless: random pointer events to send (0: no monkey run)
    std::string screenshot;  // taken at the end of the run
    std::string dumpTree;    // written at the end of the run
    std::string audioLog;    // headless: every recorded sound event, written at the end
    std::string dataDir;
    std::string cacheDir;
    std::string lang;
    std::optional<unsigned long long> seed;
    int width = 1280;
    int height = 720;
    bool mobile = false;
    bool render = false;  // headless: draw every frame
    bool stats = false;
    bool verbose = false;  // every diagnostic line on the terminal, not only the log file
    bool listScenes = false;
    bool help = false;
    bool version = false;
};

// The longest --seconds a run can reach: the frame counter is an int counting 1/60 s frames,
// and stops at 2^31 frames (about 35.8 million seconds).
inline constexpr double MAX_RUN_SECONDS = 35'000'000.0;

struct UsageError {
    std::string message;
};

std::variant<AppOptions, UsageError> ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace zv
