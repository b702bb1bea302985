// Local, private analytics: events as JSON lines in the data folder, sent once a worker found
// the record writable. Leaves out play timing (time_controller.h); nothing leaves the machine.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/gameobject.h"

namespace zorvani {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// The service's standard names.
inline constexpr const char* EVENT_LOGIN = "login";
inline constexpr const char* PARAMETER_LEVEL_NAME = "level_name";
inline constexpr const char* PARAMETER_VALUE = "value";
inline constexpr const char* END_GAME_EVENT_PREFIX = "MiniGame_Close_";

inline constexpr const char* ANALYTICS_RECORD_FILE = "analytics.jsonl";
// The record is started afresh past this size; the previous one is kept beside it.
inline constexpr const char* ANALYTICS_PREVIOUS_RECORD_FILE = "analytics.previous.jsonl";
inline constexpr std::uintmax_t MAX_ANALYTICS_RECORD_BYTES = 1u << 20;

// The record in the app's persistent data folder; empty when no folder is configured.
std::filesystem::path AnalyticsRecordPath();

// The service's app handle: appends one JSON line per event to its record.
class LocalAnalyticsApp {
  public:
    explicit LocalAnalyticsApp(std::filesystem::path record) : _record(std::move(record)) {}
    // False with a diagnostic line when the line could not be written.
    bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
    const std::filesystem::path& record() const { return _record; }

  private:
    std::filesystem::path _record;
};

enum class DependencyStatus { Available, UnavailableMissing, UnavailablePermission };
std::string_view NameOf(DependencyStatus status);

// The service's dependency check: the record's folder exists (made when missing) and the
// record can be opened for appending; an oversized record is moved aside first. Writes no
// diagnostic lines, so it may run on any thread.
DependencyStatus CheckAnalyticsDependencies(const std::filesystem::path& record);

// App-lifetime: the first copy becomes Instance and survives scene loads; later copies are
// destroyed as soon as they wake.
class AnalyticsInstance : public zv::Behaviour {
  public:
    static inline zv::Ref<AnalyticsInstance> Instance;

    // Set before the component wakes (tests): the check run on the worker thread and the record.
    std::function<DependencyStatus(const std::filesystem::path&)> dependencyCheck =
        CheckAnalyticsDependencies;
    std::filesystem::path recordPath;

    // Sends "MiniGame_Close_" + gameName with the minutes played; dropped, with a diagnostic
    // line, while the service is not ready.
    static void SendEndGameEvent(const std::string& gameName, float timeInMinits);

    bool isSafe() const { return _isSafe; }
    // The worker has answered (whether or not the answer has been taken yet).
    bool dependencyCheckDone() const { return _answered.load(std::memory_order_acquire); }
    const LocalAnalyticsApp* app() const { return _app.get(); }

  protected:
    void Awake() override;
    void Update() override;
    // Nothing to do before the worker answers or after its answer is taken; the loop's
    // periodic wake-up takes it soon after it comes.
    bool Idle() const override {
        return _answerTaken || !_answered.load(std::memory_order_acquire);
    }
    void OnDestroy() override;

  private:
    // Main thread: takes the worker's answer once it is there.
    void TakeAnswer();
    void StopCheck();

    // Written by the worker before it raises _answered, read by the main thread after.
    DependencyStatus _answerStatus = DependencyStatus::UnavailableMissing;
    std::unique_ptr<LocalAnalyticsApp> _answerApp;
    std::atomic<bool> _answered{false};

    bool _answerTaken = false;
    bool _isSafe = false;
    std::unique_ptr<LocalAnalyticsApp> _app;
    // Last, so it is joined before the fields it writes go away.
    std::thread _check;
};

// Minutes played per game, summed from the end-of-game events of the record (and the previous
// record when there is one). Unreadable lines are skipped with one diagnostic line.
std::map<std::string, double> PlayMinutesByGame(const std::filesystem::path& record);

}  // namespace zorvani
