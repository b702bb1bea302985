/*
 * Checks the analytics service from its start-up check to the lines in its record, and the consent
 * switches. The service checks its record on a worker thread and takes the answer in a later
 * frame, so tests wait for the worker and then step the world before they send anything. Most
 * results are read back from the record file, one JSON object per line, or from the log. Game
 * tests load a small scene with a timer and leave it by the back action or by quitting.
 */
#include "app_shell/analytics/analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_shell/analytics/kill_analytics.h"
#include "app_shell/analytics/time_controller.h"
#include "platform/services/files.h"
#include "shell_fixture.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ShellTest {
  protected:
    fs::path Record() const { return data.path() / ANALYTICS_RECORD_FILE; }

    AnalyticsInstance* Start(
        std::function<DependencyStatus(const fs::path&)> check = CheckAnalyticsDependencies) {
        zv::World::BuildGuard guard(world);
        auto* analytics =
            zv::GameObject::Create("AnalyticsInstance")->AddComponent<AnalyticsInstance>();
        // The check is assigned after AddComponent returns, while the build guard is still in
        // scope, so the component must not have begun its check before this point.
        analytics->dependencyCheck = std::move(check);
        return analytics;
    }
    // Waits for the worker's answer, then lets a frame take it.
    void AwaitAnswer(AnalyticsInstance* analytics) {
        // The worker runs in real time, not in world time, so the wait uses the steady clock. The
        // 10 s limit turns a stuck worker into a failure instead of a hang.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!analytics->dependencyCheckDone() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A failed ASSERT leaves only this helper: the Step is skipped, but the calling test goes
        // on.
        ASSERT_TRUE(analytics->dependencyCheckDone());
        Step();
    }
    AnalyticsInstance* StartReady() {
        AnalyticsInstance* analytics = Start();
        AwaitAnswer(analytics);
        return analytics;
    }
    // A missing record gives an empty list. Parsing throws on a malformed line, so this suits only
    // tests that leave the record well formed.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::ifstream in(Record());
        for (std::string line; std::getline(in, line);)
            events.push_back(nlohmann::json::parse(line));
        return events;
    }
    std::vector<nlohmann::json> EndGameEvents() const {
        std::vector<nlohmann::json> out;
        for (const nlohmann::json& e : Events())
            if (e["event"].get<std::string>().starts_with(END_GAME_EVENT_PREFIX)) out.push_back(e);
        return out;
    }

    // A game scene: its controller with a timer named `game`, and a menu to go back to.
    void OpenGame(const std::string& game) {
        zv::SceneManager::Register("Game", [game] {
            zv::GameObject* go = zv::GameObject::Create("SceneManager");
            // The name is set while the scene is being built, so the timer has it before any frame
            // runs.
            go->AddComponent<TimeController>()->GameName = game;
            go->AddComponent<SceneManagerController>()->_backScene = "Menu";
        });
        RegisterScene("Menu");
        CreateOverlay();
        world.LoadNow("Game");
    }
};

TEST_F(AnalyticsTest, TheServiceLogsInOnceTheRecordIsWritable) {
    AnalyticsInstance* analytics = StartReady();
    EXPECT_TRUE(analytics->isSafe());
    const std::vector<nlohmann::json> events = Events();
    // An ASSERT, because the next line indexes the first event and must not run on an empty list.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], EVENT_LOGIN);
}

TEST_F(AnalyticsTest, AnEventBeforeTheServiceAnsweredIsDroppedNotQueued) {
    std::promise<void> release;
    // The check is stored in a std::function, which needs a copyable callable; a shared_future can
    // be copied into the lambda, a plain future cannot.
    std::shared_future<void> released = release.get_future().share();
    AnalyticsInstance* analytics = Start([released](const fs::path& record) {
        released.wait();
        return CheckAnalyticsDependencies(record);
    });
    // This frame passes while the worker is still blocked, so the service has no answer yet when
    // the event below is sent.
    Step();
    AnalyticsInstance::SendEndGameEvent("Puzzles", 2.f);
    EXPECT_TRUE(Logged("Analytics is not ready: MiniGame_Close_Puzzles was not sent"));
    release.set_value();
    AwaitAnswer(analytics);
    EXPECT_TRUE(analytics->isSafe());
    AnalyticsInstance::SendEndGameEvent("Xylophone", 1.f);
    // A queued Puzzles event would have been written once the service was ready and made this two.
    const std::vector<nlohmann::json> ends = EndGameEvents();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["event"], "MiniGame_Close_Xylophone");
}

TEST_F(AnalyticsTest, AFailedCheckKeepsTheServiceClosedWithTheStatusInALine) {
    struct Case {
        std::function<DependencyStatus(const fs::path&)> check;
        std::string status;
    };
    // A plain file stands where a folder would be needed, so nothing can be created beneath it.
    const fs::path blocker = data.path() / "not-a-folder";
    ASSERT_TRUE(zv::WriteFileAtomic(blocker, std::string_view("x")));
    const Case cases[] = {
        {[](const fs::path&) { return DependencyStatus::UnavailablePermission; },
         "UnavailablePermission"},
        // The data folder is a file: the record cannot be made.
        {[blocker](const fs::path&) {
             return CheckAnalyticsDependencies(blocker / "analytics.jsonl");
         },
         "UnavailableMissing"},
        {[](const fs::path&) { return CheckAnalyticsDependencies({}); }, "UnavailableMissing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Lines from the previous case would otherwise satisfy the log checks of this one.
        logs.clear();
        AnalyticsInstance* analytics = Start(c.check);
        AwaitAnswer(analytics);
        EXPECT_FALSE(analytics->isSafe());
        EXPECT_TRUE(Logged("could not resolve all dependencies: " + c.status));
        AnalyticsInstance::SendEndGameEvent("Puzzles", 1.f);
        EXPECT_TRUE(Logged("was not sent"));
        // Removes this service, or the next case's Start would create a second copy beside it.
        world.Clear();
    }
    EXPECT_FALSE(fs::exists(Record()));
}

TEST_F(AnalyticsTest, ASecondCopyIsRemovedAndWithoutAnyCopyNothingIsSent) {
    // No service exists yet, so the call must return without creating the record.
    AnalyticsInstance::SendEndGameEvent("Puzzles", 1.f);
    EXPECT_FALSE(fs::exists(Record()));
    AnalyticsInstance* first = StartReady();
    // The returned pointer is not kept, as this copy is due to be removed.
    Start();
    Step();
    EXPECT_EQ(AnalyticsInstance::Instance.get(), first);
}

TEST_F(AnalyticsTest, NinetySecondsOfPlayThenBackSendOneAndAHalfMinutes) {
    StartReady();
    OpenGame("Puzzles");
    // The value is sent in minutes: 90 s / 60 = 1.5. The tolerance of 0.001 minutes is 0.06 s,
    // which leaves room for frame rounding.
    StepSeconds(90.f);
    Controller().ChangeBack();
    const std::vector<nlohmann::json> ends = EndGameEvents();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["event"], "MiniGame_Close_Puzzles");
    const nlohmann::json& parameters = ends[0]["parameters"];
    EXPECT_EQ(parameters.begin().key(), PARAMETER_LEVEL_NAME) << "level name first, then the value";
    EXPECT_EQ(parameters[PARAMETER_LEVEL_NAME], "Puzzles");
    EXPECT_NEAR(parameters[PARAMETER_VALUE].get<double>(), 1.5, 0.001);
    EXPECT_TRUE(Logged("Analytics: Puzzles played for 1.50 minutes"));
}

TEST_F(AnalyticsTest, BackTwiceDuringTheFadeSendsTwoEventsFromTheSameStart) {
    StartReady();
    OpenGame("Puzzles");
    StepSeconds(60.f);
    Controller().ChangeBack();
    StepSeconds(0.1f);
    // The scene is still open during the fade, so the second call finds the same timer, now at
    // 60.1 s.
    Controller().ChangeBack();
    const std::vector<nlohmann::json> ends = EndGameEvents();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0]["parameters"][PARAMETER_VALUE].get<double>(), 1.0, 0.001);
    // 60.1 / 60 is about 1.0017, so a repeat of the first value, 1.0, would miss by more than the
    // tolerance. A timer restarted by the first call would give about 0.0017.
    EXPECT_NEAR(ends[1]["parameters"][PARAMETER_VALUE].get<double>(), 1.0 + 0.1 / 60.0, 0.001);
}

TEST_F(AnalyticsTest, ClosingTheAppInsideAGameSendsOnceWithTheTimeSinceTheSceneStarted) {
    StartReady();
    StepSeconds(5.f);  // time in other screens does not count
    OpenGame("Xylophone");
    StepSeconds(30.f);
    world.NotifyQuit();
    // The second notice must add no event, which the size of 1 below confirms.
    world.NotifyQuit();
    const std::vector<nlohmann::json> ends = EndGameEvents();
    ASSERT_EQ(ends.size(), 1u);
    // 30 s / 60 = 0.5. Counting the 5 s before the scene as well would give about 0.583.
    EXPECT_NEAR(ends[0]["parameters"][PARAMETER_VALUE].get<double>(), 0.5, 0.001);
}

TEST_F(AnalyticsTest, PlayMinutesAddUpPerGameAndSkipUnreadableLines) {
    StartReady();
    AnalyticsInstance::SendEndGameEvent("Puzzles", 2.f);
    AnalyticsInstance::SendEndGameEvent("Build game", 1.25f);
    AnalyticsInstance::SendEndGameEvent("Puzzles", 0.5f);
    {
        // The inner block closes the stream, so the lines are on disk before the record is read.
        std::ofstream out(Record(), std::ios::app);
        // Two of these lines are unreadable: one is broken JSON, the other has text where the
        // minutes belong. The third is valid but ends no game, so it is neither added up nor
        // counted as skipped.
        out << "{broken\n"
            << R"({"event":"MiniGame_Close_X","parameters":{"level_name":"X","value":"lots"}})"
            << '\n'
            << R"({"event":"other","parameters":{}})" << '\n';
    }
    // The record moved aside earlier is read as well and brings 10 more minutes for Puzzles.
    ASSERT_TRUE(zv::WriteFileAtomic(
        data.path() / ANALYTICS_PREVIOUS_RECORD_FILE,
        std::string_view(
            R"({"event":"MiniGame_Close_Puzzles","parameters":{"level_name":"Puzzles","value":10}})"
            "\n")));
    const std::map<std::string, double> minutes = PlayMinutesByGame(Record());
    // Puzzles adds up to 2 + 0.5 + 10 = 12.5. These values are exact in binary, so the doubles can
    // be compared for equality.
    EXPECT_EQ(minutes, (std::map<std::string, double>{{"Build game", 1.25}, {"Puzzles", 12.5}}));
    EXPECT_TRUE(Logged("Analytics record: 2 unreadable lines skipped"));
    EXPECT_TRUE(PlayMinutesByGame(data.path() / "missing" / ANALYTICS_RECORD_FILE).empty());
}

TEST_F(AnalyticsTest, AnOversizedRecordIsMovedAsideBeforeTheServiceOpensIt) {
    // Ten bytes over the limit is enough to have the record moved.
    const std::string big(MAX_ANALYTICS_RECORD_BYTES + 10, '\n');
    ASSERT_TRUE(zv::WriteFileAtomic(Record(), std::string_view(big)));
    EXPECT_EQ(CheckAnalyticsDependencies(Record()), DependencyStatus::Available);
    // The old content is kept whole under the previous record's name, and an empty record takes
    // its place.
    EXPECT_EQ(fs::file_size(data.path() / ANALYTICS_PREVIOUS_RECORD_FILE), big.size());
    EXPECT_EQ(fs::file_size(Record()), 0u);
}

TEST(KillAnalyticsTest, TheConsentChoicesSetTheStatisticsSwitches) {
    // The settings are shared by all KillAnalytics objects, so the test resets them at its start
    // and its end.
    KillAnalytics::ResetSettings();
    KillAnalytics::InitStepOne();
    EXPECT_FALSE(KillAnalytics::Settings().autoStart);
    EXPECT_FALSE(KillAnalytics::Settings().started);

    KillAnalytics consent;
    consent.UserHasOptedIntoLimitedDataCollection_LetsResumeAnalyticsInitialization();
    EXPECT_TRUE(KillAnalytics::Settings().started);
    // The limited choice starts the statistics but keeps tracking limited; the full choice further
    // down lifts that limit.
    EXPECT_TRUE(KillAnalytics::Settings().limitUserTracking);

    consent.UserHasOptedOutOfAllDataCollection();
    const UsageStatisticsSettings& off = KillAnalytics::Settings();
    EXPECT_FALSE(off.started || off.statistics || off.deviceStatistics || off.performanceReporting);
    EXPECT_TRUE(off.limitUserTracking);

    // Without this reset the full choice would begin from the switches that the opt-out has just
    // turned off.
    KillAnalytics::ResetSettings();
    consent.UserHasOptedIntoDataCollection_LetsResumeAnalyticsInitialization();
    EXPECT_TRUE(KillAnalytics::Settings().started);
    EXPECT_FALSE(KillAnalytics::Settings().limitUserTracking);
    KillAnalytics::ResetSettings();
}

}  // namespace
}  // namespace zorvani::testing
