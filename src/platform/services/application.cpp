/*
 * Holds one process-wide record of configuration and run flags behind static accessors, and routes
 * requests to open an address to a replaceable opener. At startup the folders and language are
 * resolved into a config, which Configure then installs. Configure also resets the flags, so the
 * mobile, automated, frame rate and sleep setters have to be called after it. An address passes
 * the empty and automated-run checks before it reaches the opener.
 */
#include "platform/services/application.h"

#include "platform/core/log.h"
#include "platform/services/language.h"
#include "platform/services/process.h"

namespace zv {
namespace {

struct ApplicationState {
    ApplicationConfig config;
    bool mobile = false;
    bool automated = false;
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SYSTEM_SETTING;
    // Configure leaves the opener alone, so one set earlier survives a new configuration.
    std::shared_ptr<IUrlOpener> opener = std::make_shared<DesktopUrlOpener>();
};

// Built on first use, so code that runs during static initialisation in other files can call it
// too.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

}  // namespace

bool DesktopUrlOpener::Open(std::string_view url) {
    // A leading dash would reach the opener as an option rather than an address.
    if (url.empty() || url.front() == '-' || url.find('\0') != std::string_view::npos) {
        Log("Application: refusing to open address \"" + std::string(url) + "\"");
        return false;
    }
    // The program and the address are separate list entries, so spaces or shell characters in the
    // address need no quoting.
    if (SpawnDetached({_program, std::string(url)})) return true;
    Log("Application: cannot open " + std::string(url) + " with " + _program);
    return false;
}

ApplicationConfig DesktopApplicationConfig(const EnvLookup& env, std::string_view dataDir,
                                           std::string_view cacheDir, std::string_view language) {
    AppFolders folders = PrepareAppFolders(env, dataDir, cacheDir);
    ApplicationConfig config;
    config.persistentDataPath = folders.persistentData.string();
    config.temporaryCachePath = folders.temporaryCache.string();
    config.statePath = folders.state.string();
    config.systemLanguage = SystemLanguage(env, language);
    return config;
}

void Application::Configure(ApplicationConfig config) {
    ApplicationState& state = State();
    state.config = std::move(config);
    state.mobile = false;
    state.automated = false;
    state.targetFrameRate = -1;
    state.sleepTimeout = SleepTimeout::SYSTEM_SETTING;
}

// The reference points into the shared state: a later Configure changes the text behind it, so
// copy it to keep the old value.
const std::string& Application::persistentDataPath() {
    return State().config.persistentDataPath;
}
const std::string& Application::temporaryCachePath() {
    return State().config.temporaryCachePath;
}
const std::string& Application::statePath() {
    return State().config.statePath;
}
const std::string& Application::systemLanguage() {
    return State().config.systemLanguage;
}
const std::string& Application::identifier() {
    return State().config.identifier;
}

bool Application::isMobilePlatform() {
    return State().mobile;
}
void Application::SetMobilePlatform(bool mobile) {
    State().mobile = mobile;
}
bool Application::isAutomatedRun() {
    return State().automated;
}
void Application::SetAutomatedRun(bool automated) {
    State().automated = automated;
}
int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
int Application::sleepTimeout() {
    return State().sleepTimeout;
}
void Application::SetSleepTimeout(int timeout) {
    State().sleepTimeout = timeout;
}

bool Application::OpenURL(std::string_view url) {
    if (url.empty()) {
        Log("Application: no address to open");
        return false;
    }
    // Tested before the opener is touched, so a replaced opener gets no address in an automated
    // run either.
    if (State().automated) {
        Log("Application: automated run, would have opened " + std::string(url));
        return true;
    }
    return State().opener->Open(url);
}

void Application::SetUrlOpener(std::shared_ptr<IUrlOpener> opener) {
    State().opener = opener ? std::move(opener) : std::make_shared<DesktopUrlOpener>();
}

}  // namespace zv
