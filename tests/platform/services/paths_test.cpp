#include "platform/services/paths.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/services/files.h"
#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

EnvLookup TableEnv(std::map<std::string, std::string> table) {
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
    const char* data;
    const char* cache;
};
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

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderResolution,
    ::testing::Values(
        FolderCase{"Xdg",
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
        FolderCase{"EmptyAndRelativeXdgIgnored",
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
        FolderCase{"NothingSet", {}, "", "", "/tmp/zorvani-data", "/tmp/zorvani-cache"}),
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
    AppFolders folders = PrepareAppFolders(
        TableEnv({{"XDG_DATA_HOME", (dir / "d").string()}, {"HOME", dir.path().string()}}), "", "");
    EXPECT_EQ(folders.persistentData, dir / "d" / "zorvani");
    EXPECT_EQ(folders.temporaryCache, dir / ".cache" / "zorvani");
    EXPECT_TRUE(DirectoryExists(folders.persistentData));
    EXPECT_TRUE(DirectoryExists(folders.temporaryCache));
}

TEST(Paths, ProcessEnvironmentReadsRealVariables) {
    setenv("ZV_PATHS_TEST", "value", 1);
    EnvLookup env = ProcessEnvironment();
    EXPECT_EQ(env("ZV_PATHS_TEST"), "value");
    unsetenv("ZV_PATHS_TEST");
    EXPECT_EQ(env("ZV_PATHS_TEST"), std::nullopt);
}

TEST(Paths, ExecutableDirectoryHoldsThisTestProgram) {
    fs::path dir = ExecutableDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(FileExists(dir / "platform_tests"));
}

}  // namespace
}  // namespace zv
