/*
 * Checks where the data, cache and state folders are placed and on what terms they may be used.
 * Environments are tables turned into lookup functions, so most tests need no real variables and
 * the Resolve functions can be tried with made-up paths. The Prepare tests then work in temporary
 * folders, where they compare paths, permissions and, when the fallback folder is refused, the
 * empty paths that come back.
 */
#include "platform/services/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/services/files.h"
#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

EnvLookup TableEnv(std::map<std::string, std::string> table) {
    // The table is moved into the function, which therefore stays usable after TableEnv has
    // returned.
    return [table = std::move(table)](std::string_view name) -> std::optional<std::string> {
        auto it = table.find(std::string(name));
        if (it == table.end()) return std::nullopt;
        return it->second;
    };
}

struct FolderCase {
    const char* name;
    std::map<std::string, std::string> env;
    const char* dataOverride;
    const char* cacheOverride;
    std::string data;
    std::string cache;
};

// Builds the fallback folder's name from the effective user id: for user 1000 under /scratch it
// ends in -1000. Two users sharing /tmp thus get different folders.
std::string UserTmp(const std::string& base = "/tmp") {
    return base + "/zorvani-" + std::to_string(geteuid());
}
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class FolderResolution : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderResolution, PicksTheExpectedFolders) {
    const FolderCase& c = GetParam();
    test::LogCapture log;
    EnvLookup env = TableEnv(c.env);
    EXPECT_EQ(ResolveDataDir(env, c.dataOverride), fs::path(c.data));
    EXPECT_EQ(ResolveCacheDir(env, c.cacheOverride), fs::path(c.cache));
}

// Relative and empty XDG values count as unset, so the HOME paths are used. The override
// /opt/data/ keeps its slash in the expected value because fs::path treats a path with a final
// slash as different from one without. The last argument turns name into the test's name, so it
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderResolution,
    ::testing::Values(FolderCase{"Xdg",
                                 {{"XDG_DATA_HOME", "/xdg/data"},
                                  {"XDG_CACHE_HOME", "/xdg/cache"},
                                  {"HOME", "/home/kid"}},
                                 "",
                                 "",
                                 "/xdg/data/zorvani",
                                 "/xdg/cache/zorvani"},
                      FolderCase{"Home",
                                 {{"HOME", "/home/kid"}},
                                 "",
                                 "",
                                 "/home/kid/.local/share/zorvani",
                                 "/home/kid/.cache/zorvani"},
                      FolderCase{
                          "EmptyAndRelativeXdgIgnored",
                          {{"XDG_DATA_HOME", ""}, {"XDG_CACHE_HOME", "rel/cache"}, {"HOME", "/h"}},
                          "",
                          "",
                          "/h/.local/share/zorvani",
                          "/h/.cache/zorvani"},
                      FolderCase{"OverridesWin",
                                 {{"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/h"}},
                                 "/opt/data/",
                                 "/opt/cache",
                                 "/opt/data/",
                                 "/opt/cache"},
                      FolderCase{"NothingSetUsesAFolderOfThisUser",
                                 {},
                                 "",
                                 "",
                                 UserTmp() + "/data",
                                 UserTmp() + "/cache"},
                      FolderCase{"NothingSetHonoursAnAbsoluteTmpdir",
                                 {{"TMPDIR", "/scratch"}},
                                 "",
                                 "",
                                 UserTmp("/scratch") + "/data",
                                 UserTmp("/scratch") + "/cache"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Paths, RelativeOverrideBecomesAbsolute) {
    fs::path resolved = ResolveDataDir(TableEnv({}), "some/data");
    EXPECT_TRUE(resolved.is_absolute());
    EXPECT_EQ(resolved, fs::current_path() / "some/data");
}

TEST(Paths, MissingHomeIsReported) {
    test::LogCapture log;
    ResolveCacheDir(TableEnv({}));
    EXPECT_TRUE(log.Contains("HOME"));
}

TEST(Paths, PrepareCreatesBothFolders) {
    test::TempDir dir;
    // HOME points into the temporary folder too, so what XDG_DATA_HOME does not cover is made
    // there and not in the real home.
    AppFolders folders = PrepareAppFolders(
        TableEnv({{"XDG_DATA_HOME", (dir / "d").string()}, {"HOME", dir.path().string()}}), "", "");
    EXPECT_EQ(folders.persistentData, dir / "d" / "zorvani");
    EXPECT_EQ(folders.temporaryCache, dir / ".cache" / "zorvani");
    EXPECT_TRUE(DirectoryExists(folders.persistentData));
    EXPECT_TRUE(DirectoryExists(folders.temporaryCache));
}

TEST(Paths, TheStateFolderFollowsXdgThenHomeAndStaysInAGivenDataFolder) {
    EXPECT_EQ(ResolveStateDir(TableEnv({{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}})),
              fs::path("/s/zorvani"));
    EXPECT_EQ(ResolveStateDir(TableEnv({{"HOME", "/h"}})), fs::path("/h/.local/state/zorvani"));
    // A given data folder wins over XDG_STATE_HOME and is used as it is, with no subfolder added.
    EXPECT_EQ(ResolveStateDir(TableEnv({{"XDG_STATE_HOME", "/s"}}), "/run/data"),
              fs::path("/run/data"));
}

// Another user can create the per-user folder name in a shared /tmp before we do; only a
// real folder of ours, closed to everybody else, may receive settings and analytics.
TEST(Paths, APrivateFolderIsMadeClosedAndAnythingElseIsRefused) {
    test::TempDir dir;
    std::string reason;
    ASSERT_TRUE(EnsurePrivateFolder(dir / "fresh", reason)) << reason;
    // symlink_status looks at the entry itself, and the mask leaves out special bits, such as a
    // set-group-ID bit inherited from the parent folder.
    EXPECT_EQ(fs::symlink_status(dir / "fresh").permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_TRUE(EnsurePrivateFolder(dir / "fresh", reason)) << "an existing one is fine";

    fs::create_directory(dir / "elsewhere");
    // Closed to others, so that the link to it can only be refused for being a link.
    fs::permissions(dir / "elsewhere", fs::perms::owner_all);
    fs::create_directory_symlink(dir / "elsewhere", dir / "link");
    fs::create_directory(dir / "open");
    fs::permissions(dir / "open", fs::perms::all);
    std::ofstream(dir / "file") << "x";
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c :
         {Case{"link", "it is a symbolic link"}, Case{"open", "others have access to it"},
          Case{"file", "it is not a folder"}}) {
        reason.clear();
        EXPECT_FALSE(EnsurePrivateFolder(dir / c.name, reason)) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));

    // Giving a folder to another user takes root, so this part runs only then. Its mode is 0700,
    // which leaves the owner as the only reason to refuse.
    if (geteuid() == 0) {
        fs::create_directory(dir / "theirs");
        fs::permissions(dir / "theirs", fs::perms::owner_all);
        ASSERT_EQ(chown((dir / "theirs").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(EnsurePrivateFolder(dir / "theirs", reason));
        EXPECT_EQ(reason, "owned by user 65534");
    }
}

TEST(Paths, WithoutHomeTheFoldersLiveInAPrivateFolderOfThisUser) {
    test::TempDir tmp;
    test::LogCapture log;
    AppFolders folders = PrepareAppFolders(TableEnv({{"TMPDIR", tmp.path().string()}}));
    const fs::path root = UserTmp(tmp.path().string());
    EXPECT_EQ(folders.persistentData, root / "data");
    EXPECT_EQ(folders.temporaryCache, root / "cache");
    EXPECT_EQ(folders.state, root / "state");
    // The root is checked as well as its children, because it is the one that keeps other users
    // out of a shared folder.
    for (const fs::path& folder : {root, root / "data", root / "cache", root / "state"})
        EXPECT_EQ(fs::symlink_status(folder).permissions() & fs::perms::all, fs::perms::owner_all)
            << folder;
}

TEST(Paths, APlantedLinkAtTheFallbackKeepsEverythingOffDisk) {
    test::TempDir tmp;
    test::LogCapture log;
    fs::create_directory(tmp / "victim");
    const fs::path root = UserTmp(tmp.path().string());
    // The link takes the exact name the fallback would use and leads to a folder this user owns,
    // so following it would work and leave traces in victim.
    fs::create_directory_symlink(tmp / "victim", root);
    AppFolders folders = PrepareAppFolders(TableEnv({{"TMPDIR", tmp.path().string()}}));
    // An empty path stands for a folder that must not be used.
    EXPECT_TRUE(folders.persistentData.empty());
    EXPECT_TRUE(folders.temporaryCache.empty());
    EXPECT_TRUE(folders.state.empty());
    EXPECT_TRUE(fs::is_empty(tmp / "victim"));
    const std::string refusal = root.string() +
                                " is not a private folder of this user (it is a "
                                "symbolic link); keeping settings in memory";
    // The first count looks for the exact message, the second for any line with the word private,
    // so a further refusal worded differently would also be caught.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [&](const std::string& l) { return l.find(refusal) != l.npos; }),
              1);
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("private") != l.npos; }),
              1)
        << "one line for the three folders";
}

TEST(Paths, ProcessEnvironmentReadsRealVariables) {
    setenv("ZV_PATHS_TEST", "value", 1);
    EnvLookup env = ProcessEnvironment();
    EXPECT_EQ(env("ZV_PATHS_TEST"), "value");
    unsetenv("ZV_PATHS_TEST");
    // The lookup was made before unsetenv and still sees the change, so it reads the variable on
    // each call instead of keeping a copy.
    EXPECT_EQ(env("ZV_PATHS_TEST"), std::nullopt);
}

TEST(Paths, ExecutableDirectoryHoldsThisTestProgram) {
    fs::path dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    // Ties the test to the name of the built program; renaming that program means changing this
    // line.
    EXPECT_TRUE(FileExists(dir / "platform_tests"));
}

}  // namespace
}  // namespace zv
