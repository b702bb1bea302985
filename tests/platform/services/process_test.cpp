/*
 * Runs small standard programs through RunAndWait and SpawnDetached and checks exit status,
 * captured output, log lines and whether any child is left behind. NoChildrenLeft supplies that
 * last check by polling, since a detached program ends at its own pace.
 */
#include "platform/services/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/services/files.h"
#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Text that a shell would split, expand and run; it must arrive as one plain argument.
const std::string HOSTILE = "x; rm -rf ~ $(id) `id` | && > out * 'q\" \\";

// True once every child of this process has exited and been reaped, without reaping any.
bool NoChildrenLeft(std::chrono::milliseconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
        siginfo_t info{};
        // WNOWAIT leaves a finished child in place, so one the tested code did not reap keeps
        // counting as left. While a child remains the call returns 0 at once, thanks to WNOHANG;
        // ECHILD means there are none.
        if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

class ProcessTest : public ::testing::Test {
  protected:
    // Declared before home, whose initialiser reads its path.
    test::TempDir dir;
    // Even a shell that slipped in could not reach the real home folder.
    test::ScopedEnv home{"HOME", dir.path().string()};
    test::LogCapture log;
};

TEST_F(ProcessTest, RunAndWaitReturnsTheExitStatus) {
    EXPECT_EQ(RunAndWait({"true"}, 5s), 0);
    EXPECT_EQ(RunAndWait({"false"}, 5s), 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ProcessTest, ArgumentsArriveUnchangedWithoutAShell) {
    std::string output;
    EXPECT_EQ(RunAndWait({"printf", "%s|%s", HOSTILE, ""}, 5s, &output), 0);
    EXPECT_EQ(output, HOSTILE + "|");
}

TEST_F(ProcessTest, OutputIsCappedButTheProgramStillFinishes) {
    std::string output;
    // 100000 bytes are more than a default Linux pipe holds (64 KiB), so the rest must still be
    // read after the first 1000 are kept; otherwise head would block or die of SIGPIPE.
    EXPECT_EQ(RunAndWait({"head", "-c", "100000", "/dev/zero"}, 5s, &output, 1000), 0);
    EXPECT_EQ(output.size(), 1000u);
}

TEST_F(ProcessTest, ProgramThatCannotStartIsALine) {
    EXPECT_EQ(RunAndWait({"zv-no-such-program"}, 5s), PROCESS_FAILED);
    EXPECT_FALSE(SpawnDetached({"zv-no-such-program"}));
    EXPECT_FALSE(SpawnDetached({}));
    EXPECT_EQ(RunAndWait({}, 5s), PROCESS_FAILED);
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_TRUE(log.Contains("zv-no-such-program"));
}

TEST_F(ProcessTest, ProgramThatOverrunsIsStopped) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunAndWait({"sleep", "30"}, 100ms), PROCESS_FAILED);
    // The bound has to stay below the 30 seconds of sleep and is otherwise loose for slow
    // machines.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
    EXPECT_TRUE(log.Contains("sleep"));
    EXPECT_TRUE(NoChildrenLeft(5s));
}

TEST_F(ProcessTest, DetachedSpawnPassesOneArgumentAndIsReaped) {
    fs::path sandbox = dir / "sandbox";
    fs::create_directory(sandbox);
    fs::path marker = sandbox / "x; rm -rf ~ $(id) `id` | &&";
    ASSERT_TRUE(SpawnDetached({"touch", marker.string()}));
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(SpawnDetached({"true"}));
    // Comes before the marker check because SpawnDetached may return before touch has run.
    EXPECT_TRUE(NoChildrenLeft(10s));
    EXPECT_TRUE(FileExists(marker));
    EXPECT_EQ(ListFiles(sandbox).size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace zv
