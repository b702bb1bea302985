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
    std::string scene;        // empty: the app's start scene
    float seconds = 10.f;     // headless runs stop after this much game time
    bool secondsGiven = false;
    std::string script;
    long long monkey = 0;     // headless: random pointer events to send (0: no monkey run)
    std::string screenshot;   // taken at the end of the run
    std::string dumpTree;     // written at the end of the run
    std::string dataDir;
    std::string cacheDir;
    std::string lang;
    std::optional<unsigned long long> seed;
    int width = 1280;
    int height = 720;
    bool mobile = false;
    bool render = false;      // headless: draw every frame
    bool stats = false;
    bool listScenes = false;
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

std::variant<AppOptions, UsageError> ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace zv
