/*
 * Checks the asset cache in Resources and the search for the asset folder. Test types are filled
 * from JSON files written into a temporary root; Poster goes through its own loader, which loads
 * another asset in turn. Since Resources keeps its cache and root between tests, the ResourcesTest
 * fixture clears them before and after each one. Failed loads are expected to give null and a log
 * line, and to leave nothing in the cache.
 */
#include "platform/services/resources.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/services/files.h"
#include "platform/services/json_resources.h"
#include "platform/test_support.h"

namespace zv {
namespace test_assets {

struct GameEntry {
    std::string name;
    std::vector<int> levels;
};
// Member names double as JSON keys. The generated reader throws on a missing key and ignores extra
// ones; the MissingField case and the Shared asset rely on this. It has to stand in the type's own
// namespace to be found.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GameEntry, name, levels)

struct ColourList {
    std::vector<float> colours;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ColourList, colours)

// A non-JSON asset with its own loader, holding another cached asset.
struct Poster {
    std::shared_ptr<const GameEntry> game;
};

}  // namespace test_assets

// Ignores the file path and loads a GameEntry under the same asset path, so Resources::Load has to
// allow a call from inside a loader. The poster then shares ownership of the cached entry, which
// matters when unused assets are dropped.
template <>
struct ResourceLoader<test_assets::Poster> {
    static std::shared_ptr<test_assets::Poster> Load(const std::filesystem::path&,
                                                     std::string_view path) {
        auto game = Resources::Load<test_assets::GameEntry>(path);
        if (!game) return nullptr;
        return std::make_shared<test_assets::Poster>(test_assets::Poster{game});
    }
};

namespace {

namespace fs = std::filesystem;
using test_assets::ColourList;
using test_assets::GameEntry;
using test_assets::Poster;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clear also forgets the root, so SetRoot has to come after it.
        Resources::Clear();
        Resources::SetRoot(dir.path());
        Write("Games/Puzzle", R"({"name": "Puzzle", "levels": [1, 2, 3]})");
        Write("Games/Xylophone", R"({"name": "Xilofon", "levels": []})");
    }
    void TearDown() override { Resources::Clear(); }

    // Takes an asset path without the extension, as Load does, and makes the folders above it.
    void Write(const std::string& path, std::string_view json) {
        fs::create_directories((dir / (path + ".json")).parent_path());
        ASSERT_TRUE(WriteFileAtomic(dir / (path + ".json"), json));
    }

    test::TempDir dir;
    test::LogCapture log;
};

TEST_F(ResourcesTest, LoadsJsonDataAssets) {
    auto game = Resources::Load<GameEntry>("Games/Puzzle");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->name, "Puzzle");
    EXPECT_EQ(game->levels, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourcesTest, CacheHitReturnsTheSameObject) {
    auto first = Resources::Load<GameEntry>("Games/Puzzle");
    // The file changes after the first load, so a second read from disk would show up as the name
    // New.
    WriteFileAtomic(dir / "Games/Puzzle.json",
                    std::string_view(R"({"name": "New", "levels": []})"));
    auto second = Resources::Load<GameEntry>("Games/Puzzle");
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->name, "Puzzle");
    EXPECT_EQ(Resources::CachedCount(), 1u);
}

TEST_F(ResourcesTest, UnloadDropsOnlyWhatNobodyHolds) {
    auto held = Resources::Load<GameEntry>("Games/Puzzle");
    // The result is thrown away, which leaves the cache as the only owner.
    Resources::Load<GameEntry>("Games/Xylophone");
    EXPECT_EQ(Resources::CachedCount(), 2u);
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(Resources::CachedCount(), 1u);
    EXPECT_EQ(Resources::Load<GameEntry>("Games/Puzzle"), held);
    held.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(ResourcesTest, UnloadAlsoDropsAssetsOnlyHeldByDroppedOnes) {
    Resources::Load<Poster>("Games/Puzzle");
    EXPECT_EQ(Resources::CachedCount(), 2u);
    // The entry is held by the cache and by the poster, so it becomes unused only once the poster
    // is gone. One call has to notice that and drop both.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2u);
}

TEST_F(ResourcesTest, SamePathDifferentTypesAreSeparateEntries) {
    Write("Shared", R"({"name": "n", "levels": [], "colours": [0.5, 1]})");
    auto game = Resources::Load<GameEntry>("Shared");
    auto colours = Resources::Load<ColourList>("Shared");
    ASSERT_TRUE(game && colours);
    EXPECT_EQ(colours->colours, (std::vector<float>{0.5f, 1.f}));
    EXPECT_EQ(Resources::CachedCount(), 2u);
}

struct BadAsset {
    const char* name;
    const char* json;  // null: no file at all
    const char* reason;
};
void PrintTo(const BadAsset& c, std::ostream* out) {
    *out << c.name;
}

class BadAssetTest : public ResourcesTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(BadAssetTest, GivesNullAndALineNamingThePath) {
    // Null skips the file altogether, while an empty text writes an empty file: the Missing and
    // Empty cases.
    if (GetParam().json) Write("Bad/Asset", GetParam().json);
    EXPECT_EQ(Resources::Load<GameEntry>("Bad/Asset"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(log.lines[0].rfind("Resources: cannot load Bad/Asset: ", 0), 0u) << log.lines[0];
    EXPECT_TRUE(log.Contains(GetParam().reason)) << log.lines[0];
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

// The reasons are fragments of messages from the C library and the JSON library, so a change of
// wording there can break cases whose behaviour is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAssetTest,
    ::testing::Values(BadAsset{"Missing", nullptr, "No such file"},
                      BadAsset{"Malformed", R"({"name": "x", "levels": [1,)", "parse error"},
                      BadAsset{"Empty", "", "parse error"},
                      BadAsset{"WrongType", R"({"name": 5, "levels": []})", "type must be string"},
                      BadAsset{"MissingField", R"({"name": "x"})", "levels"},
                      BadAsset{"NotAnObject", "[1, 2]", "type_error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, FailedLoadIsRetriedOnceTheAssetExists) {
    EXPECT_FALSE(Resources::Load<GameEntry>("Later"));
    Write("Later", R"({"name": "x", "levels": []})");
    EXPECT_TRUE(Resources::Load<GameEntry>("Later"));
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefused) {
    Write("inside", R"({"name": "x", "levels": []})");
    fs::create_directories(dir / "sub");
    // sub/../inside would end up in the root after all and is still refused, so a .. part counts
    // even when the path stays inside. The length 7 keeps the text after the zero byte, which a
    // plain C string would cut off.
    const std::string paths[] = {"../inside",
                                 "sub/../../inside",
                                 "sub/../inside",
                                 "/etc/passwd",
                                 "..",
                                 "sub\\..\\inside",
                                 std::string("in\0side", 7),
                                 ""};
    for (const std::string& path : paths) {
        log.lines.clear();
        EXPECT_FALSE(Resources::Load<GameEntry>(path)) << path;
        EXPECT_TRUE(log.Contains("leaves the asset folder")) << path;
    }
    // The same asset loads under its plain name, so the refusals above come from the paths.
    EXPECT_TRUE(Resources::Load<GameEntry>("inside"));
}

TEST_F(ResourcesTest, NoRootMeansNothingLoads) {
    Resources::Clear();
    EXPECT_FALSE(Resources::Load<GameEntry>("Games/Puzzle"));
    EXPECT_TRUE(log.Contains("no asset folder"));
}

class FindAssetRootTest : public ::testing::Test {
  protected:
    EnvLookup Env(std::optional<std::string> assets) {
        return [assets](std::string_view name) -> std::optional<std::string> {
            return name == "ZORVANI_ASSETS" ? assets : std::nullopt;
        };
    }
    test::TempDir dir;
    test::LogCapture log;
};

TEST_F(FindAssetRootTest, PrefersNextToTheBinaryThenSystemThenVariable) {
    fs::create_directories(dir / "bin" / "assets");
    fs::create_directories(dir / "system");
    fs::create_directories(dir / "fromenv");
    std::string fromEnv = (dir / "fromenv").string();
    // The variable is set in all three calls, and one better candidate drops out each time. Only
    // the first argument gets assets added; the system folder and the variable are used as given.
    EXPECT_EQ(FindAssetRoot(dir / "bin", Env(fromEnv), dir / "system"), dir / "bin" / "assets");
    EXPECT_EQ(FindAssetRoot(dir / "nobin", Env(fromEnv), dir / "system"), dir / "system");
    EXPECT_EQ(FindAssetRoot(dir / "nobin", Env(fromEnv), dir / "nosystem"), dir / "fromenv");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FindAssetRootTest, NoneFoundIsALine) {
    EXPECT_EQ(FindAssetRoot(dir / "nobin", Env(std::nullopt), dir / "nosystem"), std::nullopt);
    // An empty variable is treated like an unset one.
    EXPECT_EQ(FindAssetRoot(dir / "nobin", Env(""), dir / "nosystem"), std::nullopt);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.Contains("ZORVANI_ASSETS"));
}

}  // namespace
}  // namespace zv
