/*
 * Checks where log lines go: to the log file, to the terminal, or both, and what happens when the
 * file is opened late, grows too big or cannot be used. The log settings are shared by the whole
 * process, so the fixture puts them back after each test. Terminal output is observed by pointing
 * the standard error descriptor at a file for a while and reading that file afterwards.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/files.h"
#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty list, just as an empty file does.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Standard error is sent into a file while alive, so a test can read what the terminal got.
class TerminalCapture {
  public:
    explicit TerminalCapture(const fs::path& file) {
        // Text still buffered belongs to the old target, so it is pushed out before the descriptor
        // changes.
        std::fflush(stderr);
        // Keeps a second descriptor for the real standard error; without it the destructor would
        // have nothing to restore.
        _saved = dup(STDERR_FILENO);
        std::FILE* out = std::fopen(file.c_str(), "w");
        dup2(fileno(out), STDERR_FILENO);
        // The standard error descriptor now refers to the file by itself, so closing this handle
        // does not end the capture.
        std::fclose(out);
    }
    ~TerminalCapture() {
        // Must come before the switch back, or the last buffered text would reach the real
        // terminal instead of the file.
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }

  private:
    int _saved = -1;
};

class LogFileTest : public ::testing::Test {
  protected:
    // The body runs before the dir member is destroyed, so the log file is closed while its folder
    // still exists.
    ~LogFileTest() override {
        CloseLogFile();
        SetLogVerbose(true);
        SetLogToStderr(true);
    }
    fs::path LogPath() const { return dir / "zorvani.log"; }

    test::TempDir dir;
};

TEST_F(LogFileTest, EveryLineGoesToTheFileButOnlyNoticesToAQuietTerminal) {
    {
        // Lives in an inner block so that everything is flushed and standard error restored before
        // the file is read.
        TerminalCapture terminal(dir / "terminal.txt");
        SetLogVerbose(false);
        ASSERT_TRUE(OpenLogFile(LogPath()));
        // With verbose off a Log line goes to the file alone, while a Notice reaches the terminal
        // as well.
        Log("Ads: opportunity OpenScene (1)");
        Notice("Audio: no sound device");
        SetLogVerbose(true);
        Log("Object name: Picture");
    }
    EXPECT_EQ(Lines(LogPath()),
              (std::vector<std::string>{"Ads: opportunity OpenScene (1)", "Audio: no sound device",
                                        "Object name: Picture"}));
    EXPECT_EQ(Lines(dir / "terminal.txt"),
              (std::vector<std::string>{"Audio: no sound device", "Object name: Picture"}));
    EXPECT_EQ(fs::status(LogPath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LogFileTest, LinesBeforeTheFileOpensAreWrittenFirst) {
    SetLogToStderr(false);
    // Makes sure no file is open, so the next line has to be held in memory until OpenLogFile
    // writes it out.
    CloseLogFile();
    Log("Paths: neither XDG_DATA_HOME nor HOME is set");
    ASSERT_TRUE(OpenLogFile(LogPath()));
    Log("Display: offscreen video");
    EXPECT_EQ(Lines(LogPath()),
              (std::vector<std::string>{"Paths: neither XDG_DATA_HOME nor HOME is set",
                                        "Display: offscreen video"}));
}

TEST_F(LogFileTest, ABigLogMovesToDotOneAndBothStayBounded) {
    SetLogToStderr(false);
    constexpr std::size_t LIMIT = 4096;
    ASSERT_TRUE(OpenLogFile(LogPath(), LIMIT));
    const std::string line(99, 'x');  // 100 bytes with its newline
    // About 50,000 bytes against a limit of 4096, so the log moves aside many times over, not just
    // once.
    for (int i = 0; i < 500; ++i) Log(line);
    Log("the last line");
    EXPECT_LE(fs::file_size(LogPath()), LIMIT);
    EXPECT_LE(fs::file_size(dir / "zorvani.log.1"), LIMIT);
    // The file moves only when the next line would not fit: 40 lines make 4000 bytes and a 41st
    // would make 4100. The old file is therefore over 4096 - 100 = 3996.
    EXPECT_GT(fs::file_size(dir / "zorvani.log.1"), LIMIT - line.size() - 1);
    EXPECT_EQ(Lines(LogPath()).back(), "the last line");
    EXPECT_FALSE(fs::exists(dir / "zorvani.log.2"));
}

TEST_F(LogFileTest, ALinkOrAFifoAtTheLogsNameIsRefused) {
    test::LogCapture capture;
    std::ofstream(dir / "theirs.txt") << "theirs\n";
    fs::create_symlink(dir / "theirs.txt", dir / "link.log");
    // Opening a fifo for writing normally blocks until a reader comes, so a log that did not
    // refuse it could hang here.
    ASSERT_EQ(mkfifo((dir / "fifo.log").c_str(), 0600), 0);
    for (const char* name : {"link.log", "fifo.log"}) {
        // Cleared each time so that the second name cannot pass on the message left by the first.
        capture.lines.clear();
        EXPECT_FALSE(OpenLogFile(dir / name)) << name;
        EXPECT_TRUE(LogFilePath().empty());
        EXPECT_TRUE(capture.Contains("cannot write the log file " + (dir / name).string())) << name;
    }
    Log("not for them");
    EXPECT_EQ(Lines(dir / "theirs.txt"), std::vector<std::string>{"theirs"});
    // Looks at the link itself rather than its target, to show that it was not replaced by a
    // regular file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.log")));
}

TEST_F(LogFileTest, WhatALibraryPrintsToStandardErrorBecomesLogLines) {
    test::LogCapture capture;
    {
        TerminalCapture terminal(dir / "terminal.txt");
        LogStandardErrorOf(
            [] {
                // One line goes through the stdio stream and the next straight to the descriptor,
                // so the redirection has to work below stdio to catch both.
                std::fputs("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n", stderr);
                EXPECT_EQ(::write(STDERR_FILENO, "ALSA lib pcm.c:2666: Unknown PCM default\n", 41),
                          41);
            },
            "Audio driver: ");
    }
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"Audio driver: ALSA lib confmisc.c:855:(parse_card) cannot "
                                        "find card '0'",
                                        "Audio driver: ALSA lib pcm.c:2666: Unknown PCM default"}));
    // Neither the raw text nor the finished log lines reached the terminal.
    EXPECT_TRUE(Lines(dir / "terminal.txt").empty());
}

}  // namespace
}  // namespace zv
