/*
 * Exercises the file helpers on real files in a temporary folder and checks the return value, what
 * is on disk afterwards and the lines logged. Writing gets the most attention: replacing whole
 * files, failing without leftovers, being killed midway, and treating FIFOs, devices and links by
 * what is already at the target. Names lists a folder in full so that a stray temporary shows up.
 * Several tests clear the captured lines between calls so that a count belongs to one step.
 */
#include "platform/services/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Hidden entries are listed too, since directory_iterator leaves out only . and .., so a leftover
// temporary is seen whatever its name. Sorting is needed because the iteration order is
// unspecified.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class FilesTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    test::LogCapture log;
};

TEST_F(FilesTest, AtomicWriteReplacesContentsAndLeavesNoTemporary) {
    fs::path target = dir / "Monster1.png";
    ASSERT_TRUE(WriteFileAtomic(target, std::string_view("first version, longer than the next")));
    // Shorter than the first text, so a write that reused the file without cutting it would leave
    // a tail.
    ASSERT_TRUE(WriteFileAtomic(target, std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(ReadFile(target), (std::vector<std::uint8_t>{1, 2, 3}));
    ASSERT_TRUE(WriteFileAtomic(target, std::string_view()));
    EXPECT_EQ(ReadFile(target)->size(), 0u);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"Monster1.png"});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FilesTest, AtomicWriteKeepsTheUsualFileMode) {
    // A fixed umask makes the expected mode independent of who runs the tests: 0666 without 022 is
    // 0644. A temporary created as 0600, as mkstemp does, and simply renamed would not pass.
    mode_t old = umask(022);
    ASSERT_TRUE(WriteFileAtomic(dir / "a.png", std::string_view("x")));
    umask(old);
    EXPECT_EQ(fs::status(dir / "a.png").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(FilesTest, AtomicWriteFailuresReturnFalseWithALineAndNoTemporary) {
    fs::create_directories(dir / "occupied" / "inside");
    // In turn: the parent folder is missing, the target is a folder that is not empty and so
    // cannot be replaced by a rename, and the path ends in a slash with no file name.
    const fs::path targets[] = {dir / "missing" / "a.png", dir / "occupied", dir.path() / ""};
    for (const fs::path& target : targets) {
        log.lines.clear();
        EXPECT_FALSE(WriteFileAtomic(target, std::string_view("data"))) << target;
        ASSERT_EQ(log.lines.size(), 1u) << target;
        EXPECT_NE(log.lines[0].find(target.string()), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"occupied"});
    EXPECT_EQ(Names(dir / "occupied"), std::vector<std::string>{"inside"});
}

// The temporary file cannot be made beside the target. A plain file where the folder should be
// does that for every user, the superuser included, unlike a read-only folder.
TEST_F(FilesTest, AtomicWriteWhereTheFolderIsAFileFails) {
    ASSERT_TRUE(WriteFileAtomic(dir / "locked", std::string_view("kept")));
    log.lines.clear();
    EXPECT_FALSE(WriteFileAtomic(dir / "locked" / "a.png", std::string_view("data")));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("locked"));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"locked"});
    const auto kept = ReadFile(dir / "locked");
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::string(kept->begin(), kept->end()), "kept");
}

// Blocks whose bytes all equal the round number, so a mixed or short file shows at once.
constexpr std::size_t BLOCK_SIZE = 512 * 1024;

// Runs in the forked child and does not return: it loops until SIGKILL or leaves through _exit.
// Round i fills the block with i % 251, which fits a byte and differs between neighbouring rounds:
// 250 gives 250, 251 gives 0, 252 gives 1.
void WriteBlocksUntilKilled(const fs::path& target, int reportFd) {
    for (int i = 1;; ++i) {
        std::vector<std::uint8_t> block(BLOCK_SIZE, static_cast<std::uint8_t>(i % 251));
        // _exit skips the atexit handlers and stdio buffers inherited from the test program, which
        // would otherwise be run or flushed a second time.
        if (!WriteFileAtomic(target, block)) _exit(3);
        // The number is sent only after the write has returned, so each one the parent reads
        // stands for a finished replacement. An int is far below PIPE_BUF, so it goes into the
        // pipe in one piece.
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

TEST_F(FilesTest, SigkillDuringWritesNeverLeavesAPartialTarget) {
    fs::path target = dir / "drawing.png";
    for (int killAfter : {1, 4, 9, 17}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            WriteBlocksUntilKilled(target, fds[1]);
        }
        // The parent has to drop its own copy of the write end, or the reads below would not see
        // end of file once the child is dead.
        close(fds[1]);
        int last = 0;
        int value = 0;
        while (last < killAfter && read(fds[0], &value, sizeof value) == sizeof value) last = value;
        // The child may have finished more rounds since the last read. Their reports stay in the
        // pipe after the kill, so the next loop drains it to bring last up to date.
        kill(child, SIGKILL);
        while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
        close(fds[0]);
        waitpid(child, nullptr, 0);
        // Fails when the child left early through _exit, because the first loop then ended at end
        // of file short of killAfter.
        ASSERT_GE(last, killAfter);

        auto bytes = ReadFile(target);
        ASSERT_TRUE(bytes);
        ASSERT_EQ(bytes->size(), BLOCK_SIZE);
        // One byte names the round for the whole block. With last at 9, only 9 or 10 is accepted:
        // round 10 may have replaced the target before its report was sent.
        std::uint8_t round = bytes->front();
        EXPECT_TRUE(std::all_of(bytes->begin(), bytes->end(), [&](auto b) { return b == round; }));
        // The last reported write or the one after it, which may have been renamed in time.
        EXPECT_TRUE(round == last % 251 || round == (last + 1) % 251) << int(round) << " " << last;
    }
}

// What is already at the target decides: a FIFO or device is written in place (replacing
// /dev/null with a file would break the machine), a link is refused and left alone.
TEST_F(FilesTest, AFifoWithAReaderIsWrittenInPlaceAndStaysAFifo) {
    fs::path fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // O_NONBLOCK lets the reading end open at once with no writer present; a plain open would wait
    // for one, and the writer is this same thread further down.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(WriteFileAtomic(fifo, std::string_view("tree")));
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 4);
    EXPECT_EQ(std::string(got), "tree");
    close(reader);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"pipe"});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FilesTest, AFifoNobodyReadsFailsAtOnceAndStaysAFifo) {
    fs::path fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing normally blocks until a reader appears, so a false result here
    // shows that the call gives up instead of hanging.
    EXPECT_FALSE(WriteFileAtomic(fifo, std::string_view("tree")));
    EXPECT_TRUE(log.Contains("no program reads this FIFO"));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
}

TEST_F(FilesTest, ACharacterDeviceIsWrittenInPlace) {
    // The same device as /dev/null, made in the test folder so the real one is never at risk.
    fs::path device = dir / "null";
    // Making a device node takes root or CAP_MKNOD, so the test is skipped for ordinary users
    // rather than failed.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    ASSERT_TRUE(WriteFileAtomic(device, std::string_view("tree")));
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"null"});
}

TEST_F(FilesTest, SymbolicLinksAreRefusedAndLeftAlone) {
    std::ofstream(dir / "target.txt") << "mine";
    fs::create_symlink(dir / "target.txt", dir / "link.txt");
    // A writer that followed this link would create nowhere.txt, which is checked for at the end.
    fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
    for (const char* name : {"link.txt", "dangling.txt"}) {
        log.lines.clear();
        EXPECT_FALSE(WriteFileAtomic(dir / name, std::string_view("theirs"))) << name;
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("refusing to write " + (dir / name).string() +
                                    ": it is a symbolic link"),
                  std::string::npos)
            << log.lines[0];
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / name)));
    }
    EXPECT_EQ(ReadTextFile(dir / "target.txt"), "mine");
    EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{"dangling.txt", "link.txt", "target.txt"}));
}

TEST_F(FilesTest, DashAsAnOutputFileIsStandardOutput) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Text already buffered by the test runner must go out before the switch, or a later flush
    // could put it in the pipe.
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[1]);
    bool ok = WriteOutputFile("-", std::string_view("scene: Splash\n"));
    // Putting stdout back also closes the last write end of the pipe, so the read below returns 0
    // instead of waiting if nothing was written. The checks come after this so that their messages
    // reach the real output.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    char got[64] = {};
    ssize_t n = read(fds[0], got, sizeof got - 1);
    close(fds[0]);
    EXPECT_TRUE(ok);
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0), "scene: Splash\n");
    EXPECT_FALSE(fs::exists("-"));
    ASSERT_TRUE(WriteOutputFile(dir / "tree.txt", std::string_view("x")));
    EXPECT_EQ(ReadTextFile(dir / "tree.txt"), "x");
}

TEST_F(FilesTest, ReadFileHonoursTheCap) {
    std::string hundred(100, 'x');
    ASSERT_TRUE(WriteFileAtomic(dir / "data.json", std::string_view(hundred)));
    // The cap is inclusive: 100 bytes pass a cap of 100 and fail one of 99.
    EXPECT_EQ(ReadTextFile(dir / "data.json", 100), hundred);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(ReadFile(dir / "data.json", 99));
    EXPECT_TRUE(log.Contains("larger than 99 bytes"));
}

TEST_F(FilesTest, ReadingWhatIsNotAFileGivesNothingAndALine) {
    fs::create_directory(dir / "folder");
    for (const fs::path& path : {dir / "missing.json", dir / "folder"}) {
        log.lines.clear();
        EXPECT_FALSE(ReadFile(path)) << path;
        EXPECT_FALSE(ReadTextFile(path)) << path;
        EXPECT_EQ(log.lines.size(), 2u);
        EXPECT_TRUE(log.Contains(path.string()));
    }
    std::string error;
    log.lines.clear();
    EXPECT_FALSE(TryReadFile(dir / "missing.json", 10, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FilesTest, MappedFileShowsTheFileOrSaysWhyNot) {
    std::string text = "mapped bytes";
    ASSERT_TRUE(WriteFileAtomic(dir / "data.bin", std::string_view(text)));
    ASSERT_TRUE(WriteFileAtomic(dir / "empty.bin", std::string_view()));
    fs::create_directory(dir / "folder");
    std::string error;
    auto mapped = MappedFile::TryOpen(dir / "data.bin", 100, error);
    ASSERT_NE(mapped, nullptr) << error;
    EXPECT_EQ(std::string(mapped->bytes().begin(), mapped->bytes().end()), text);
    // mmap rejects a length of zero, so an empty file is a case of its own: it must open, with no
    // bytes to show.
    auto empty = MappedFile::TryOpen(dir / "empty.bin", 100, error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_TRUE(empty->bytes().empty());
    struct Case {
        fs::path path;
        std::size_t cap;
        std::string reason;
    };
    // The text has 12 bytes, so a cap of 11 is one too few. An empty reason is found in every
    // string, so for the missing file only the presence of a message is checked.
    for (const Case& c :
         {Case{dir / "data.bin", text.size() - 1, "larger than"},
          Case{dir / "folder", 100, "not a regular file"}, Case{dir / "missing.bin", 100, ""}}) {
        error.clear();
        EXPECT_EQ(MappedFile::TryOpen(c.path, c.cap, error), nullptr) << c.path;
        EXPECT_FALSE(error.empty()) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FilesTest, ExistenceChecksTellFilesFromFolders) {
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "file.png") << "x";
    EXPECT_TRUE(FileExists(dir / "file.png"));
    EXPECT_FALSE(FileExists(dir / "folder"));
    EXPECT_FALSE(FileExists(dir / "nothing"));
    EXPECT_TRUE(DirectoryExists(dir / "folder"));
    EXPECT_FALSE(DirectoryExists(dir / "file.png"));
}

TEST_F(FilesTest, CreateDirectoriesMakesNestedFoldersOrSaysWhy) {
    EXPECT_TRUE(CreateDirectories(dir / "a" / "b" / "c"));
    EXPECT_TRUE(CreateDirectories(dir / "a" / "b" / "c"));
    EXPECT_TRUE(DirectoryExists(dir / "a" / "b" / "c"));
    std::ofstream(dir / "plain") << "x";
    EXPECT_FALSE(CreateDirectories(dir / "plain" / "sub"));
    EXPECT_TRUE(log.Contains("plain"));
}

TEST_F(FilesTest, ListFilesFiltersByExtensionAndSorts) {
    // The extension decides, in either case: png has none and .x.png.7.tmp ends in .tmp, so
    // neither matches. The folder made below has the right ending but is not a file.
    for (const char* name : {"b.png", "a.png", "C.PNG", "notes.txt", "png", ".x.png.7.tmp"}) {
        std::ofstream(dir / name) << "x";
    }
    fs::create_directory(dir / "folder.png");
    auto names = [](const std::vector<fs::path>& paths) {
        std::vector<std::string> out;
        for (const auto& p : paths) out.push_back(p.filename().string());
        return out;
    };
    // Order is by character code, so the capital C comes before a.
    std::vector<std::string> pngs = {"C.PNG", "a.png", "b.png"};
    EXPECT_EQ(names(ListFiles(dir.path(), ".png")), pngs);
    EXPECT_EQ(names(ListFiles(dir.path(), "png")), pngs);
    EXPECT_EQ(names(ListFiles(dir.path())).size(), 6u);
    EXPECT_EQ(ListFiles(dir.path(), ".png").front(), dir / "C.PNG");
    EXPECT_TRUE(ListFiles(dir / "missing", ".png").empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FilesTest, DeleteFileRemovesFilesButNotFolders) {
    std::ofstream(dir / "a.png") << "x";
    fs::create_directory(dir / "folder");
    EXPECT_TRUE(DeleteFile(dir / "a.png"));
    EXPECT_FALSE(FileExists(dir / "a.png"));
    EXPECT_TRUE(DeleteFile(dir / "a.png"));
    EXPECT_TRUE(log.lines.empty());
    // The folder is empty, so std::filesystem::remove would have taken it; DeleteFile has to
    // refuse it by kind.
    EXPECT_FALSE(DeleteFile(dir / "folder"));
    EXPECT_TRUE(DirectoryExists(dir / "folder"));
    EXPECT_TRUE(log.Contains("folder"));
}

}  // namespace
}  // namespace zv
