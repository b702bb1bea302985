/*
 * Records analytics events as JSON lines in a local file and sums play time back out of them.
 * Awake claims the single instance and starts a worker thread that runs the dependency check and,
 * on success, builds the app handle. The main thread picks that answer up in TakeAnswer, from
 * Update or just before an end-of-game event, and from then on events go to the record. _answered
 * is the hand-over point: the main thread reads the worker's fields only after seeing it set.
 */
#include "app_shell/analytics/analytics.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "scene_flow/app_service.h"

namespace zorvani {
namespace {

namespace fs = std::filesystem;

// A missing file makes file_size fail and is left alone, as is one of exactly 1048576 bytes; one
// byte more gets it renamed. A failed rename is ignored, so the record keeps growing.
void MoveAsideWhenOversized(const fs::path& record) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(record, ec);
    if (ec || size <= MAX_ANALYTICS_RECORD_BYTES) return;
    fs::rename(record, record.parent_path() / ANALYTICS_PREVIOUS_RECORD_FILE, ec);
}

std::string Minutes(float minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(minutes));
    return text;
}

// Adds the end-of-game events of one record file to `minutes`; returns the lines it could not read.
int AddPlayMinutes(const fs::path& file, std::map<std::string, double>& minutes) {
    if (!zv::FileExists(file)) return 0;
    std::optional<std::string> text = zv::ReadTextFile(file, 2 * MAX_ANALYTICS_RECORD_BYTES);
    if (!text) return 0;
    int unreadable = 0;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        // With exceptions turned off, malformed text gives a discarded value, which is no object
        // and so counts as unreadable below.
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        const nlohmann::json* name =
            event.is_object() && event.contains("event") ? &event["event"] : nullptr;
        if (!name || !name->is_string()) {
            ++unreadable;
            continue;
        }
        if (!name->get<std::string>().starts_with(END_GAME_EVENT_PREFIX)) continue;
        const nlohmann::json parameters = event.value("parameters", nlohmann::json::object());
        // Each key is checked with contains first, because operator[] on a const json must not be
        // given a missing key. A line without parameters gets the empty object and counts as
        // unreadable.
        if (!parameters.is_object() || !parameters.contains(PARAMETER_LEVEL_NAME) ||
            !parameters[PARAMETER_LEVEL_NAME].is_string() ||
            !parameters.contains(PARAMETER_VALUE) || !parameters[PARAMETER_VALUE].is_number()) {
            ++unreadable;
            continue;
        }
        minutes[parameters[PARAMETER_LEVEL_NAME].get<std::string>()] +=
            parameters[PARAMETER_VALUE].get<double>();
    }
    return unreadable;
}

}  // namespace

fs::path AnalyticsRecordPath() {
    const std::string& folder = zv::Application::persistentDataPath();
    if (folder.empty()) return {};
    return fs::path(folder) / ANALYTICS_RECORD_FILE;
}

bool LocalAnalyticsApp::LogEvent(std::string_view name,
                                 const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json line;
    line["time"] = static_cast<long long>(std::time(nullptr));
    line["event"] = name;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters)
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    line["parameters"] = std::move(values);
    std::ofstream out(_record, std::ios::app | std::ios::binary);
    // Invalid UTF-8 is replaced instead of making dump throw, and line breaks inside strings are
    // escaped, so one event stays on one line.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed before the test, since a failed write may show only when the buffer is emptied.
    out.flush();
    if (out) return true;
    zv::Log("Analytics: cannot write to " + _record.string());
    return false;
}

std::string_view NameOf(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
    }
    return "Unknown";
}

DependencyStatus CheckAnalyticsDependencies(const fs::path& record) {
    if (record.empty() || !record.has_parent_path()) return DependencyStatus::UnavailableMissing;
    std::error_code ec;
    fs::create_directories(record.parent_path(), ec);
    if (!fs::is_directory(record.parent_path(), ec)) return DependencyStatus::UnavailableMissing;
    // Moved aside before the probe, whose append mode then creates a fresh, empty record.
    MoveAsideWhenOversized(record);
    std::ofstream probe(record, std::ios::app | std::ios::binary);
    return probe ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
}

void AnalyticsInstance::Awake() {
    if (!ClaimAppService(Instance, this)) return;
    if (recordPath.empty()) recordPath = AnalyticsRecordPath();
    _check = std::thread([this, check = dependencyCheck, record = recordPath] {
        const DependencyStatus status =
            check ? check(record) : DependencyStatus::UnavailableMissing;
        if (status == DependencyStatus::Available)
            _answerApp = std::make_unique<LocalAnalyticsApp>(record);
        _answerStatus = status;
        // Raised last: the release store makes the two fields written above visible to a main
        // thread that loads true with acquire.
        _answered.store(true, std::memory_order_release);
    });
}

void AnalyticsInstance::Update() {
    TakeAnswer();
}

void AnalyticsInstance::OnDestroy() {
    StopCheck();
    ReleaseInstance(Instance, this);
}

// Blocks until a running check returns; a copy that never started one, or a thread already joined,
// is left alone.
void AnalyticsInstance::StopCheck() {
    if (_check.joinable()) _check.join();
}

void AnalyticsInstance::TakeAnswer() {
    if (_answerTaken || !_answered.load(std::memory_order_acquire)) return;
    _answerTaken = true;
    StopCheck();
    if (_answerStatus != DependencyStatus::Available || !_answerApp) {
        _isSafe = false;
        zv::Log("Analytics: could not resolve all dependencies: " +
                std::string(NameOf(_answerStatus)));
        return;
    }
    _app = std::move(_answerApp);
    // Set only after _app holds the handle, because SendEndGameEvent tests this flag and then
    // dereferences _app.
    _isSafe = true;
    _app->LogEvent(EVENT_LOGIN);
}

void AnalyticsInstance::SendEndGameEvent(const std::string& gameName, float timeInMinits) {
    if (!Instance) return;
    AnalyticsInstance& analytics = *Instance;
    // The answer may have come since the last Update, so it is taken here rather than dropping the
    // event.
    analytics.TakeAnswer();
    const std::string event = END_GAME_EVENT_PREFIX + gameName;
    if (!analytics._isSafe) {
        zv::Log("Analytics is not ready: " + event + " was not sent");
        return;
    }
    analytics._app->LogEvent(event, {{PARAMETER_LEVEL_NAME, gameName},
                                     {PARAMETER_VALUE, static_cast<double>(timeInMinits)}});
    zv::Log("Analytics: " + gameName + " played for " + Minutes(timeInMinits) + " minutes");
}

std::map<std::string, double> PlayMinutesByGame(const fs::path& record) {
    std::map<std::string, double> minutes;
    if (record.empty()) return minutes;
    // Both files add into one map: 2.5 minutes in the previous record and 1.5 in the current one
    // give 4 for that game.
    const int unreadable =
        AddPlayMinutes(record.parent_path() / ANALYTICS_PREVIOUS_RECORD_FILE, minutes) +
        AddPlayMinutes(record, minutes);
    if (unreadable > 0)
        zv::Log("Analytics record: " + std::to_string(unreadable) + " unreadable lines skipped");
    return minutes;
}

}  // namespace zorvani
