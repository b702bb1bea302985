/*
 * Keeps one process-wide set of statistics switches and changes it as consent answers come in.
 * KillAnalytics objects hold no data, so calls through different objects change the same flags.
 * InitStepOne clears autoStart; an opt-in later sets started, and a refusal turns the collecting
 * switches off without touching autoStart.
 */
#include "app_shell/analytics/kill_analytics.h"

namespace zorvani {
namespace {

UsageStatisticsSettings& State() {
    static UsageStatisticsSettings settings;
    return settings;
}

}  // namespace

void KillAnalytics::InitStepOne() {
    State().autoStart = false;
}

const UsageStatisticsSettings& KillAnalytics::Settings() {
    return State();
}

void KillAnalytics::ResetSettings() {
    State() = {};
}

void KillAnalytics::EnableAnonymizingData() {
    State().limitUserTracking = true;
}

void KillAnalytics::UserHasOptedIntoDataCollection_LetsResumeAnalyticsInitialization() {
    State().started = true;
}

void KillAnalytics::UserHasOptedIntoLimitedDataCollection_LetsResumeAnalyticsInitialization() {
    // Limits tracking before started is set, so started is not true with tracking still unlimited.
    EnableAnonymizingData();
    UserHasOptedIntoDataCollection_LetsResumeAnalyticsInitialization();
}

void KillAnalytics::UserHasOptedOutOfAllDataCollection() {
    DisableAnalyticsCompletely();
}

void KillAnalytics::DisableAnalyticsCompletely() {
    UsageStatisticsSettings& settings = State();
    settings.started = false;
    settings.statistics = false;
    settings.deviceStatistics = false;
    settings.performanceReporting = false;
    // Goes up while the others go down: here true means less is collected.
    settings.limitUserTracking = true;
}

}  // namespace zorvani
