/*
 * Checks the application-wide settings, how desktop folders and language are worked out, and how
 * addresses are handed to an opener. Application's state is static: the fixture configures it
 * before each test and removes the opener afterwards. Most URL tests use an opener that only
 * records, while the desktop ones start a real program with `touch` in place of the browser
 * launcher. Captured log lines show which calls were reported.
 */
#include "platform/services/application.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/services/files.h"
#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Only the two folders are given, so the other settings take the defaults that the first
        // test checks.
        Application::Configure({(dir / "data").string(), (dir / "cache").string()});
    }
    void TearDown() override { Application::SetUrlOpener(nullptr); }

    test::TempDir dir;
    test::LogCapture log;
};

TEST_F(ApplicationTest, ConfigureSetsWhatTheAppReads) {
    EXPECT_EQ(Application::persistentDataPath(), (dir / "data").string());
    EXPECT_EQ(Application::temporaryCachePath(), (dir / "cache").string());
    EXPECT_EQ(Application::systemLanguage(), "English");
    EXPECT_EQ(Application::identifier(), "com.zorvani.kids");
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SYSTEM_SETTING);
}

TEST_F(ApplicationTest, SettingsAreRecordedAndResetByConfigure) {
    Application::SetMobilePlatform(true);
    Application::SetTargetFrameRate(60);
    Application::SetSleepTimeout(SleepTimeout::NEVER_SLEEP);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::NEVER_SLEEP);
    // Configuring again discards what was set after the previous call, so the mobile flag and
    // frame rate return to their defaults.
    Application::Configure({"/d", "/c", "Spanish", "org.example"});
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::systemLanguage(), "Spanish");
    EXPECT_EQ(Application::identifier(), "org.example");
}

TEST_F(ApplicationTest, DesktopConfigResolvesFoldersAndLanguage) {
    std::map<std::string, std::string> table = {{"HOME", dir.path().string()},
                                                {"LANG", "fr_FR.UTF-8"}};
    // Answers from the table alone, so the real environment of the machine can't affect the
    // result.
    EnvLookup env = [&](std::string_view name) -> std::optional<std::string> {
        auto it = table.find(std::string(name));
        return it == table.end() ? std::nullopt : std::optional(it->second);
    };
    // The data folder is passed in and wins over HOME. No cache folder is passed, so it is placed
    // under HOME, and fr_FR.UTF-8 gives French.
    ApplicationConfig config = DesktopApplicationConfig(env, (dir / "mine").string());
    EXPECT_EQ(config.persistentDataPath, (dir / "mine").string());
    EXPECT_EQ(config.temporaryCachePath, (dir / ".cache" / "zorvani").string());
    EXPECT_EQ(config.systemLanguage, "French");
    EXPECT_EQ(config.identifier, "com.zorvani.kids");
    // The test never made these folders, so the call itself must have created them.
    EXPECT_TRUE(DirectoryExists(config.persistentDataPath));
    EXPECT_TRUE(DirectoryExists(config.temporaryCachePath));
    // A language passed in wins over LANG.
    EXPECT_EQ(DesktopApplicationConfig(env, "", "", "German").systemLanguage, "German");
}

TEST_F(ApplicationTest, OpenUrlReachesTheOpenerUnchanged) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    Application::SetUrlOpener(opener);
    const std::string hostile = "x; rm -rf ~ $(id) `id` | &&";
    EXPECT_TRUE(Application::OpenURL("market://details?id=" + Application::identifier()));
    EXPECT_TRUE(Application::OpenURL(hostile));
    EXPECT_FALSE(Application::OpenURL(""));
    // The empty address never reaches the opener: three calls leave two recorded URLs and a single
    // log line.
    EXPECT_EQ(opener->urls,
              (std::vector<std::string>{"market://details?id=com.zorvani.kids", hostile}));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ApplicationTest, AutomatedRunsOpenNothing) {
    auto opener = std::make_shared<RecordingUrlOpener>();
    Application::SetUrlOpener(opener);
    Application::SetAutomatedRun(true);
    // An automated run reports success although nothing opens, so the caller carries on as usual.
    // The log line is the only trace.
    EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
    Application::SetAutomatedRun(false);
    EXPECT_TRUE(opener->urls.empty());
    EXPECT_EQ(log.lines.size(), 1u);
}

// Waits for a detached program to leave its mark.
bool AppearsSoon(const fs::path& path) {
    // Up to 500 waits of 10 ms, so about 5 seconds before giving up.
    for (int i = 0; i < 500 && !FileExists(path); ++i) std::this_thread::sleep_for(10ms);
    return FileExists(path);
}

TEST_F(ApplicationTest, DesktopOpenerPassesTheAddressAsOneArgument) {
    // `touch` stands in for xdg-open: the file it makes is named by exactly what it received.
    test::ScopedEnv home("HOME", dir.path().string());
    fs::create_directory(dir / "sandbox");
    // Has spaces and shell characters but no slash, so it is valid as one file name.
    fs::path marker = dir / "sandbox" / "x; rm -rf ~ $(id) `id` | &&";
    DesktopUrlOpener opener("touch");
    ASSERT_TRUE(opener.Open(marker.string()));
    // Open returns without waiting for the program, so the file may show up a little later.
    EXPECT_TRUE(AppearsSoon(marker));
    // An address split at its spaces or run through a shell would not leave exactly this one file.
    EXPECT_EQ(ListFiles(dir / "sandbox").size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ApplicationTest, DesktopOpenerRefusesWhatItCannotOpen) {
    DesktopUrlOpener missing("zv-no-such-opener");
    EXPECT_FALSE(missing.Open("https://example.org"));
    EXPECT_TRUE(log.Contains("https://example.org"));
    // Cleared so that the count of 2 below covers only the next two refusals.
    log.lines.clear();
    DesktopUrlOpener touch("touch");
    // `touch` would take --version as an option and exit successfully, so the refusal has to come
    // from the opener itself.
    EXPECT_FALSE(touch.Open("--version"));
    EXPECT_FALSE(touch.Open(""));
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace zv
