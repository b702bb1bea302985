/*
 * Runs SettingsStore and the static PlayerPrefs calls against real SQLite files in a temporary
 * folder. A typical test writes through one store, lets the end of a scope close it, alters the
 * file or its folder, then opens the path again and compares values, set-aside files and log
 * lines. Damaged and foreign files go through one parameterised test, fed by functions that each
 * leave a different bad file. The last test forks a writer, kills it and compares what it reported
 * over a pipe with what the reopened file holds.
 */
#include "platform/services/settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/files.h"
#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so no test sees another's folder or log
// lines. Members are destroyed in reverse order: the log sink is removed first, then the folder is
// deleted.
class SettingsStoreTest : public ::testing::Test {
  protected:
    fs::path StorePath() const { return dir / "settings.db"; }

    // Paths in the folder other than the store and its SQLite side files.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            // The match is on this part of the name, so settings.db and its -wal and -shm files
            // are left out. The counts in the tests depend on the store using exactly this
            // spelling when it moves a file aside.
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Goes round SettingsStore to plant rows its setters would not write. A failed ASSERT here
    // returns from this helper alone: the failure is recorded, but the calling test runs on.
    void ExecOnRawDatabase(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    test::TempDir dir;
    test::LogCapture log;
};

TEST_F(SettingsStoreTest, EveryKindSurvivesCloseAndReopen) {
    // The explicit length keeps the zero byte and the b after it; built from the literal alone,
    // the string would end after the a.
    const std::string withNul("a\0b", 3);
    {
        // This store has to be destroyed before the next one opens, so that the values below come
        // from the file and not from a live object.
        SettingsStore store;
        ASSERT_TRUE(store.Open(StorePath()));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.SetInt("max", INT_MAX));
        EXPECT_TRUE(store.SetInt("min", INT_MIN));
        EXPECT_TRUE(store.SetFloat("third", 1.f / 3.f));
        EXPECT_TRUE(store.SetFloat("negative", -2.5e-7f));
        EXPECT_TRUE(store.SetString("CURRENTLANG", "Spanish"));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetString("unicode", "ñandú 日本"));
        EXPECT_TRUE(store.SetString(withNul, withNul));
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    // Compared exactly, not with a tolerance: 1/3 has no short decimal form, so rounding on the
    // way to the file would show here.
    EXPECT_EQ(store.GetFloat("third"), 1.f / 3.f);
    EXPECT_EQ(store.GetFloat("negative"), -2.5e-7f);
    EXPECT_EQ(store.GetString("CURRENTLANG"), "Spanish");
    // The default differs from the stored value, which tells a stored empty string from a missing
    // key.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("unicode"), "ñandú 日本");
    EXPECT_EQ(store.GetString(withNul), withNul);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsStoreTest, MissingKeyAndOtherKindGiveTheDefault) {
    // Never opened: getters and setters work in memory before any Open.
    SettingsStore store;
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "none"), "none");

    store.SetInt("int", 3);
    store.SetFloat("float", 2.5f);
    store.SetString("string", "12");
    // Kinds are not converted. The int 3 could pass for 3.0 and the string "12" for 12, yet each
    // mismatch gives the caller's default.
    EXPECT_EQ(store.GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("string", -1), -1);
    EXPECT_EQ(store.GetFloat("string", -1.f), -1.f);
}

TEST_F(SettingsStoreTest, WritingAnotherKindReplacesTheValue) {
    SettingsStore store;
    store.SetInt("key", 4);
    store.SetString("key", "four");
    // A key holds one value whatever its kind, so the string has removed the int rather than being
    // stored beside it.
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key"), "four");
}

TEST_F(SettingsStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("a", 1);
    // An empty string is a valid key like any other.
    store.SetString("", "empty key");
    store.SetFloat("c", 1.f);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey(""));
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    EXPECT_TRUE(store.DeleteKey(""));
    EXPECT_FALSE(store.HasKey(""));
    // By now "c" is the one key left, so its absence below is the work of DeleteAll.
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("c"));
    store.Save();
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsStoreTest, NotANumberIsRefusedWithALine) {
    SettingsStore store;
    store.SetFloat("volume", 0.5f);
    // SQLite stores a bound NaN as NULL, which could not be read back as a number. The refusal
    // leaves the earlier 0.5 in place and names the key in the log.
    EXPECT_FALSE(store.SetFloat("volume", NAN));
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_TRUE(log.Contains("volume"));
}

TEST_F(SettingsStoreTest, OddStoredRowsReadAsTheDefault) {
    {
        // Opening once creates the prefs table that the raw inserts below need.
        SettingsStore store;
        ASSERT_TRUE(store.Open(StorePath()));
    }
    // Each row is wrong in its own way: 9000000000 is above INT_MAX (2147483647), text sits under
    // the int kind, NULL under the float kind, and the last kind is unknown. SQLite accepts them
    // all.
    ExecOnRawDatabase(
        "INSERT INTO prefs VALUES ('huge', 'int', 9000000000);"
        "INSERT INTO prefs VALUES ('textint', 'int', 'seven');"
        "INSERT INTO prefs VALUES ('nullfloat', 'float', NULL);"
        "INSERT INTO prefs VALUES ('strange', 'colour', 1);");
    SettingsStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    EXPECT_EQ(store.GetInt("textint", -1), -1);
    EXPECT_EQ(store.GetFloat("nullfloat", -1.f), -1.f);
    EXPECT_EQ(store.GetInt("strange", -1), -1);
    // An unreadable kind affects typed reads but not presence: the row still counts as a key.
    EXPECT_TRUE(store.HasKey("strange"));
}

// Each case leaves something that is not a usable store at the path.
struct CorruptCase {
    // Used as the last part of the test's name, so it must be unique and hold just letters, digits
    // or underscores.
    const char* name;
    // Called while nothing is at the path. It must leave a closed file there, since the test reads
    // the bytes straight afterwards.
    void (*make)(const fs::path& path);
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CorruptCase. Failures then show the case name instead of raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) {
    *out << c.name;
}

void WriteGarbage(const fs::path& path) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anyone opens it.
    std::ofstream(path, std::ios::binary) << "this is not a database, just some bytes\x01\x02";
}

// Stores 400 values of 100 characters, about 40,000 bytes, so the table spans many pages and later
// damage lands in used ones. The store closes on return, leaving the file free to be cut or
// overwritten.
void WriteFilledStore(const fs::path& path) {
    SettingsStore store;
    store.Open(path);
    for (int i = 0; i < 400; ++i) {
        store.SetString("key" + std::to_string(i),
                        std::string(100, static_cast<char>('a' + i % 26)));
    }
}

void WriteTruncatedStore(const fs::path& path) {
    WriteFilledStore(path);
    // The header at the front survives and still gives the full page count, which no longer agrees
    // with the file's length.
    fs::resize_file(path, fs::file_size(path) / 2);
}

void WriteHeaderOnlyStore(const fs::path& path) {
    WriteFilledStore(path);
    // An SQLite header is 100 bytes long, so 60 bytes keep its opening signature but not the whole
    // header.
    fs::resize_file(path, 60);
}

void WriteDamagedPages(const fs::path& path) {
    WriteFilledStore(path);
    // Opening for both input and output keeps the existing contents; output alone would empty the
    // file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // With 4096-byte pages this is offset 8202, ten bytes into the third page. The first page
    // stays whole, so the header gives no hint of the damage.
    file.seekp(2 * 4096 + 10);
    file << std::string(48, 'X');
}

// A healthy database as far as SQLite is concerned; only the lack of a prefs table shows that it
// is not a settings store.
void WriteForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE photos (id INTEGER, name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The table has the right name but not the three columns the store's own table has, so a check by
// table name alone would accept it.
void WriteWrongColumns(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, number INTEGER)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

class CorruptStoreTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStoreTest, IsMovedAsideKeptAndReplacedByAFreshStore) {
    GetParam().make(StorePath());
    // Read before Open, so that the file set aside can be compared with it byte for byte.
    auto original = ReadFile(StorePath());
    ASSERT_TRUE(original);
    // Some of the make functions open a store themselves. Clearing here makes the count below
    // cover just the Open under test.
    log.lines.clear();

    SettingsStore store;
    EXPECT_TRUE(store.Open(StorePath()));
    EXPECT_TRUE(store.IsPersistent());

    std::vector<fs::path> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), original);
    ASSERT_EQ(log.lines.size(), 1u);
    // One line must name both the store and the place its old file went to, so that the file can
    // be found again.
    EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(StorePath().string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(aside[0].string()), std::string::npos) << log.lines[0];

    // WriteFilledStore puts "key1" into the damaged files, so this shows that no rows were carried
    // over.
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_TRUE(store.SetInt("after", 5));
    // Closing and opening again proves that the replacement is itself a valid store on disk.
    store.Close();
    ASSERT_TRUE(store.Open(StorePath()));
    EXPECT_EQ(store.GetInt("after"), 5);
}

// A new kind of damage needs a function that writes it and an entry here. The lambda turns the
// entry's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Kinds, CorruptStoreTest,
                         ::testing::Values(CorruptCase{"Garbage", WriteGarbage},
                                           CorruptCase{"Truncated", WriteTruncatedStore},
                                           CorruptCase{"HeaderOnly", WriteHeaderOnlyStore},
                                           CorruptCase{"DamagedPages", WriteDamagedPages},
                                           CorruptCase{"ForeignDatabase", WriteForeignDatabase},
                                           CorruptCase{"WrongColumns", WriteWrongColumns}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, SecondCorruptionGetsItsOwnAsideName) {
    WriteGarbage(StorePath());
    {
        SettingsStore store;
        store.Open(StorePath());
    }
    // Replaces the fresh store left by the first round. The second move follows at once, so a name
    // that repeated would overwrite the first file and leave a count of one.
    WriteGarbage(StorePath());
    {
        SettingsStore store;
        store.Open(StorePath());
    }
    EXPECT_EQ(AsideFiles().size(), 2u);
}

TEST_F(SettingsStoreTest, UnopenableFileFallsBackToMemory) {
    SettingsStore store;
    // SQLite creates a missing file but not a missing folder, so this Open fails. The store stays
    // usable in memory afterwards.
    EXPECT_FALSE(store.Open(dir / "missing-folder" / "settings.db"));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(log.Contains("missing-folder"));
    EXPECT_TRUE(store.SetInt("still", 1));
    EXPECT_EQ(store.GetInt("still"), 1);
    EXPECT_TRUE(AsideFiles().empty());
}

// A link at the store's name (planted in a shared folder) would have its target opened
// read-write: the link and its target stay as they are and the run uses defaults.
TEST_F(SettingsStoreTest, AStoreThatIsASymbolicLinkIsNeverOpened) {
    // The target is a valid store, so the refusal can come only from the link. Its stored 0 also
    // differs from the default 1 asked for below, which would reveal a read through the link.
    const fs::path target = dir / "elsewhere.db";
    {
        SettingsStore real;
        ASSERT_TRUE(real.Open(target));
        ASSERT_TRUE(real.SetInt("MusicSetting", 0));
    }
    auto before = ReadFile(target);
    fs::create_symlink(target, StorePath());
    log.lines.clear();

    SettingsStore store;
    EXPECT_FALSE(store.Open(StorePath()));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("MusicSetting", 1), 1);
    EXPECT_TRUE(store.SetInt("MusicSetting", 0));
    store.Close();

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(StorePath().string() + " is a symbolic link"), std::string::npos)
        << log.lines[0];
    // symlink_status looks at the link itself, where status would follow it to the target.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(StorePath())));
    EXPECT_EQ(ReadFile(target), before);
    EXPECT_FALSE(fs::exists(dir / "elsewhere.db-wal"));
    EXPECT_TRUE(AsideFiles().empty());
}

// A store that opens but cannot be written (read-only folder, full disk) still gives the saved
// values. Permissions do not bind root, so the write fails another way: SQLite cannot make its
// write-ahead log or shared-memory file because a folder has that name.
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsReadAndChangesStayInMemory) {
    for (const char* blocked : {"-wal", "-shm"}) {
        SCOPED_TRACE(blocked);
        fs::remove_all(StorePath().string() + "-wal");
        fs::remove_all(StorePath().string() + "-shm");
        {
            SettingsStore saved;
            ASSERT_TRUE(saved.Open(StorePath()));
            // The second round reuses the first round's file, so the contents are reset to the
            // same start.
            ASSERT_TRUE(saved.DeleteAll());
            ASSERT_TRUE(saved.SetInt("MusicSetting", 0));
            ASSERT_TRUE(saved.SetString("CURRENTLANG", "French"));
        }
        // The folder can take this name only if closing the saved store removed the side file.
        ASSERT_FALSE(fs::exists(StorePath().string() + blocked));
        fs::create_directory(StorePath().string() + blocked);
        auto before = ReadFile(StorePath());
        log.lines.clear();

        SettingsStore store;
        EXPECT_FALSE(store.Open(StorePath()));
        EXPECT_FALSE(store.IsPersistent());
        // The default is 1, so a 0 must have come from the file.
        EXPECT_EQ(store.GetInt("MusicSetting", 1), 0);
        EXPECT_EQ(store.GetString("CURRENTLANG"), "French");
        // True here means the change was accepted for this run, not that it reached the disk.
        EXPECT_TRUE(store.SetInt("MusicSetting", 1));
        EXPECT_EQ(store.GetInt("MusicSetting", 0), 1) << "a change lasts for the run";
        store.Save();
        // Open, the change and Save together give a single line; the warning is not repeated on
        // each write.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("changes will not be kept"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(StorePath().string()), std::string::npos) << log.lines[0];
        store.Close();

        EXPECT_EQ(ReadFile(StorePath()), before);
        EXPECT_TRUE(AsideFiles().empty());
        fs::remove_all(StorePath().string() + blocked);
        SettingsStore again;
        ASSERT_TRUE(again.Open(StorePath()));
        EXPECT_EQ(again.GetInt("MusicSetting", 1), 0) << "the in-memory change was not written";
    }
}

TEST_F(SettingsStoreTest, PlayerPrefsWorksInMemoryUntilOpenedAndAfterClose) {
    // PlayerPrefs is shared by the whole process, so the test starts by dropping whatever an
    // earlier one left in it.
    PlayerPrefs::OpenInMemory();
    EXPECT_FALSE(PlayerPrefs::HasKey("WasRated"));
    PlayerPrefs::SetInt("WasRated", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("WasRated"), 1);

    ASSERT_TRUE(PlayerPrefs::Open(StorePath()));
    // Values set in memory are not carried into the store that is opened next.
    EXPECT_FALSE(PlayerPrefs::HasKey("WasRated"));
    PlayerPrefs::SetString("MonsterSelectedFilename", "Monster3");
    PlayerPrefs::SetFloat("MusicSetting", 0.25f);
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
    // Close leaves an empty store in memory: the saved name is out of reach until the file is
    // opened again.
    EXPECT_EQ(PlayerPrefs::GetString("MonsterSelectedFilename", "none"), "none");

    ASSERT_TRUE(PlayerPrefs::Open(StorePath()));
    EXPECT_EQ(PlayerPrefs::GetString("MonsterSelectedFilename"), "Monster3");
    EXPECT_EQ(PlayerPrefs::GetFloat("MusicSetting"), 0.25f);
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    PlayerPrefs::Close();
}

// The child commits SetInt(key<i>, i) in a loop and reports each i on the pipe once it is
// committed; the parent kills it mid-loop and checks every reported value is in the file.
void WriteUntilKilled(const fs::path& path, const std::string& prefix, int reportFd) {
    SettingsStore store;
    // _exit skips the exit handlers and static destructors the child inherited from the test
    // process. The codes differ by failure, though the parent reports each of them as -1.
    if (!store.Open(path)) _exit(2);
    for (int i = 1;; ++i) {
        if (!store.SetInt(prefix + std::to_string(i), i)) _exit(3);
        // Sent after SetInt has returned, so a reported value is already committed. A kill between
        // the two calls leaves a committed value unreported, which does no harm. Writes this small
        // are atomic on a pipe, so no value arrives in part.
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(4);
    }
}

// Returns the last value the child reported, or -1 if the pipe failed or the child ended by
// anything but SIGKILL.
int LastReportedBeforeKill(const fs::path& path, const std::string& prefix, int killAfter) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteUntilKilled(path, prefix, fds[1]);
    }
    // The parent must drop its own writing end, or the reads after the kill would never reach end
    // of file and would hang.
    close(fds[1]);
    int last = 0;
    int value = 0;
    while (last < killAfter && read(fds[0], &value, sizeof value) == sizeof value) last = value;
    // Values still in the pipe were committed too, so they are drained after the kill. The result
    // can therefore exceed killAfter, say 31 for 25.
    kill(child, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    close(fds[0]);
    int status = 0;
    // Waiting also ensures that the child is gone, and its file locks with it, before the caller
    // opens the store.
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? last : -1;
}

TEST_F(SettingsStoreTest, EveryReportedWriteSurvivesSigkill) {
    for (int killAfter : {25, 140, 333}) {
        // All rounds write to the same file, so later rounds open one that has already been
        // through a kill. The prefix keeps their keys apart, as in "round25-1" and "round140-1".
        std::string prefix = "round" + std::to_string(killAfter) + "-";
        int last = LastReportedBeforeKill(StorePath(), prefix, killAfter);
        ASSERT_GE(last, killAfter) << "the child did not run until it was killed";

        SettingsStore store;
        ASSERT_TRUE(store.Open(StorePath()));
        for (int i = 1; i <= last; ++i) {
            ASSERT_EQ(store.GetInt(prefix + std::to_string(i), -1), i) << prefix << i;
        }
    }
    // An interrupted run must not be taken for corruption: nothing is moved aside and nothing is
    // logged.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace zv
