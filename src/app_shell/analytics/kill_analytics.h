// The engine's built-in usage-statistics switches, kept off until a consent screen decides.
// Leaves out collecting: this desktop engine gathers none; a backend that does reads these.
#pragma once

namespace zorvani {

struct UsageStatisticsSettings {
    bool autoStart = true;  // start by themselves with the engine
    bool started = false;
    bool statistics = true;
    bool deviceStatistics = true;
    bool performanceReporting = true;
    bool limitUserTracking = false;
};

class KillAnalytics {
  public:
    // Once at process start, before the first scene loads.
    static void InitStepOne();
    static const UsageStatisticsSettings& Settings();
    // Tests and a fresh start of the process state.
    static void ResetSettings();

    void EnableAnonymizingData();
    void UserHasOptedIntoDataCollection_LetsResumeAnalyticsInitialization();
    void UserHasOptedIntoLimitedDataCollection_LetsResumeAnalyticsInitialization();
    void UserHasOptedOutOfAllDataCollection();
    void DisableAnalyticsCompletely();
};

}  // namespace zorvani
