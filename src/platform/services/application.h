// App-wide facts the rest of the app reads (folders, language, identifier, frame and sleep
// settings) and opening an address. Leaves out screen size and safe area, and input.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/paths.h"

namespace zv {

// Opens an address with the system.
class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    virtual bool Open(std::string_view url) = 0;
};

// Starts `program url` (xdg-open by default) with the address as one argument, no shell.
class DesktopUrlOpener : public IUrlOpener {
  public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    bool Open(std::string_view url) override;

  private:
    std::string _program;
};

// Test double: keeps every address it was asked to open.
class RecordingUrlOpener : public IUrlOpener {
  public:
    bool Open(std::string_view url) override {
        urls.emplace_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

// Values for Application::SetSleepTimeout, as the usual engines number them.
struct SleepTimeout {
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;
};

struct ApplicationConfig {
    // An empty folder means there is none to trust: nothing is kept on disk there.
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string systemLanguage = "English";
    std::string identifier = "com.zorvani.kids";
    std::string statePath;  // the log file's folder
};

// Resolves and creates the folders and reads the language for a desktop start; the
// arguments are the --data-dir, --cache-dir and --lang values (empty when not given).
ApplicationConfig DesktopApplicationConfig(const EnvLookup& env, std::string_view dataDir = {},
                                           std::string_view cacheDir = {},
                                           std::string_view language = {});

class Application {
  public:
    // Replaces every configured value; frame rate, sleep and platform flags go back to defaults.
    static void Configure(ApplicationConfig config);

    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    static const std::string& statePath();
    static const std::string& systemLanguage();
    static const std::string& identifier();

    static bool isMobilePlatform();
    static void SetMobilePlatform(bool mobile);
    // The one switch for every way out of the app, on for every headless run (scripts and the
    // monkey): addresses are not opened and the share sheet starts no program; a diagnostic
    // line says what would have been opened or shared.
    static bool isAutomatedRun();
    static void SetAutomatedRun(bool automated);
    // -1 means the platform's own pace.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Recorded only: the desktop build never dims the screen, so nothing is called; a mobile
    // backend applies the value to its window.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);

    // Hands the address to the current opener and says whether it was opened; empty
    // addresses are refused with a line. In an automated run nothing is started and the
    // answer is true: the run carries on as if the address had been opened, so a scripted
    // path through the app is the same as a real one.
    static bool OpenURL(std::string_view url);
    // Null restores the desktop opener.
    static void SetUrlOpener(std::shared_ptr<IUrlOpener> opener);
};

}  // namespace zv
