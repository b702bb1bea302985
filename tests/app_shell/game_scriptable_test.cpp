/*
 * Checks how the games menu list is read from JSON and split into pages. The fixture points the
 * resources at a temporary asset folder, and Load passes the loader a predicate that says which
 * scenes count as registered. Some tests read the menu's own data, others overwrite the list and
 * its entries to try page sizes, malformed entries and a missing list. Scenes and Sizes reduce the
 * resulting groups to plain vectors, so a whole page layout can be compared at once.
 */
#include "app_shell/games_menu/game_scriptable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "games_menu_fixture.h"
#include "platform/services/json_resources.h"

namespace zorvani::testing {
namespace {

class GameDataTest : public GamesMenuTest {
  protected:
    GameDataTest() { UseAssetFolder(); }

    // The set stands in for the scene registry: an entry is kept only if the predicate finds its
    // scene here.
    std::vector<GameDataGroup> Load(std::set<std::string> scenes) {
        return LoadGameDataGroups(GAMES_MENU_LIST_PATH,
                                  [scenes](const std::string& s) { return scenes.count(s) > 0; });
    }
    // Flattens the pages in order, so a comparison covers the order of the games but not where the
    // page breaks fall.
    static std::vector<std::string> Scenes(const std::vector<GameDataGroup>& groups) {
        std::vector<std::string> out;
        for (const GameDataGroup& group : groups)
            for (const auto& entry : group.gameDataList) out.push_back(entry->MainScene);
        return out;
    }
    // One number per page, for example {3, 1} for four games at three per page.
    static std::vector<std::size_t> Sizes(const std::vector<GameDataGroup>& groups) {
        std::vector<std::size_t> out;
        for (const GameDataGroup& group : groups) out.push_back(group.gameDataList.size());
        return out;
    }
};

// ---- The menu's own data ----

TEST_F(GameDataTest, EveryListedGameHasItsCardItsTitleAndAScene) {
    // Maps each entry's path to its card picture and the name of its title picture.
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"Games/Menu/DrawingStudio", {"Menu/Games/DrawingStudio", "Game_Title_Dibujar"}},
        {"Games/Menu/MagicPaint", {"Menu/Games/MagicPaint", "Game_Title_PinturaMagica"}},
        {"Games/Menu/TilePainting", {"Menu/Games/TilePainting", "Game_Title_Pixels"}},
        {"Games/Menu/Puzzles", {"Menu/Games/Puzzles", "Game_Title_PuzzleClassic"}},
        {"Games/Menu/MonsterMaker", {"Menu/Games/MonsterMaker", "Game_Title_Decorar"}},
        {"Games/Menu/FruitCatch", {"Menu/Games/FruitCatch", "Game_Title_FruitsCatch"}},
        {"Games/Menu/Xylophone", {"Menu/Games/Xylophone", "Game_Title_Piano"}},
        {"Games/Menu/BuildGame", {"Menu/Games/BuildGame", "Game_Title_Dress"}},
        {"Games/Menu/ShapesGame", {"Menu/Games/ShapesGame", "Game_Title_Formas"}},
    };
    auto list = zv::Resources::Load<GamesMenuList>(GAMES_MENU_LIST_PATH);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GamesPerPage, 3);
    // Equal sizes, known paths and the duplicate check in the loop together prove that each
    // expected entry is listed exactly once.
    ASSERT_EQ(list->Games.size(), expected.size());
    std::set<std::string> scenes;
    for (const std::string& path : list->Games) {
        auto entry = zv::Resources::Load<GameScriptable>(path);
        ASSERT_NE(entry, nullptr) << path;
        ASSERT_TRUE(expected.count(path)) << path;
        // This compares pointers, so both loads have to give the same sprite object. Two failed
        // loads would also compare equal, which is why the null check follows.
        EXPECT_EQ(entry->SpriteButton, zv::Resources::Load<zv::Sprite>(expected.at(path).first))
            << path;
        EXPECT_NE(entry->SpriteButton, nullptr) << path;
        EXPECT_EQ(NameOf(entry->TitleImageId), expected.at(path).second) << path;
        // insert reports false in `second` when the scene is already in the set, so a scene shared
        // by two entries is caught here.
        EXPECT_TRUE(scenes.insert(entry->MainScene).second)
            << "two entries start " << entry->MainScene;
    }
    EXPECT_TRUE(scenes.count("ConstruirSelection"));
    EXPECT_TRUE(scenes.count("FormasSelection"));
    EXPECT_TRUE(scenes.count("MonsterMakerSelection"));

    // Once every game exists the menu has three pages of three.
    EXPECT_EQ(Sizes(Load(scenes)), (std::vector<std::size_t>{3, 3, 3}));
}

// ---- Grouping and skipping ----

TEST_F(GameDataTest, OnlyGamesWithARegisteredSceneAreShownInListOrder) {
    // The set iterates alphabetically, with ConstruirSelection first, yet the expected result
    // starts with PuzzleModes: the order comes from the list file, not from the registration.
    // Pages are filled after the skipping, so four of the nine games give 3 and 1 with no gaps.
    std::vector<GameDataGroup> groups =
        Load({"FormasSelection", "ConstruirSelection", "Xilofon", "PuzzleModes"});
    EXPECT_EQ(Scenes(groups), (std::vector<std::string>{"PuzzleModes", "Xilofon",
                                                        "ConstruirSelection", "FormasSelection"}));
    EXPECT_EQ(Sizes(groups), (std::vector<std::size_t>{3, 1}));
    EXPECT_TRUE(Logged(
        "Games menu: no scene DrawingCategories for Games/Menu/DrawingStudio, entry left out"));
    EXPECT_FALSE(Logged("no scene FormasSelection"));
}

TEST_F(GameDataTest, NoRegisteredGameGivesNoPages) {
    // With no game left there is no page at all, rather than one empty page.
    EXPECT_TRUE(Load({}).empty());
}

TEST_F(GameDataTest, PageSizeComesFromTheListAndOddValuesFallBack) {
    const std::set<std::string> all = {"A", "B", "C", "D", "E"};
    // Rewrites the five entries and the list for one row. The resources are cleared and given
    // their root again first, so that the next load reads the new list and not the one kept from
    // the row before.
    auto write = [this](const std::string& perPage) {
        zv::Resources::Clear();
        zv::Resources::SetRoot(assets.path());
        std::string games;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            WriteData(
                std::string("Games/Test/") + name,
                std::string(R"({"MainScene": ")") + name +
                    R"(", "SpriteButton": "Menu/Games/Puzzles", "TitleImageId": "Game_Title_Piano"})");
            // Joins the paths as quoted JSON strings, with a comma before each one except the
            // first.
            games += std::string(games.empty() ? "" : ", ") + "\"Games/Test/" + name + "\"";
        }
        WriteData(GAMES_MENU_LIST_PATH, "{" + perPage + "\"Games\": [" + games + "]}");
    };
    struct Row {
        std::string perPage;
        std::vector<std::size_t> sizes;
    };
    // Five games at 2 per page give 2, 2, 1, and at 4 per page give 4, 1. A missing value, 0, -3
    // and 500 are all replaced by 3, which gives 3, 2.
    for (const Row& row :
         {Row{R"("GamesPerPage": 2, )", {2, 2, 1}}, Row{R"("GamesPerPage": 4, )", {4, 1}},
          Row{"", {3, 2}}, Row{R"("GamesPerPage": 0, )", {3, 2}},
          Row{R"("GamesPerPage": -3, )", {3, 2}}, Row{R"("GamesPerPage": 500, )", {3, 2}}}) {
        write(row.perPage);
        EXPECT_EQ(Sizes(Load(all)), row.sizes) << row.perPage;
    }
    EXPECT_TRUE(Logged("asks for 500 games per page; using 3"));
}

// ---- Bad data ----

TEST_F(GameDataTest, MalformedEntriesAreSkippedWithADiagnostic) {
    // The scene and the picture are good here, so the unknown title id alone is the reason for
    // dropping the entry.
    WriteData(
        "Games/Test/UnknownTitle",
        R"({"MainScene": "A", "SpriteButton": "Menu/Games/Puzzles", "TitleImageId": "Nope"})");
    WriteData(
        "Games/Test/NoScene",
        R"({"MainScene": "", "SpriteButton": "Menu/Games/Puzzles", "TitleImageId": "Game_Title_Piano"})");
    // The JSON stops in the middle of the object, so the file exists but cannot be parsed.
    WriteData("Games/Test/Broken", R"({"MainScene": "A", )");
    WriteData(
        "Games/Test/NoPicture",
        R"({"MainScene": "B", "SpriteButton": "Menu/Games/Nothing", "TitleImageId": "Game_Title_Piano"})");
    // Besides the files written above, the list names an entry that does not exist and a path that
    // climbs out of the asset folder. Each must be dropped without stopping the entries after it,
    // and NoPicture, placed between bad ones, shows that loading goes on.
    WriteData(GAMES_MENU_LIST_PATH,
              R"({"Games": ["Games/Test/UnknownTitle", "Games/Test/NoScene", "Games/Test/Broken",
                                        "Games/Test/Missing", "Games/Test/NoPicture", "../../etc/passwd"]})");
    std::vector<GameDataGroup> groups = Load({"A", "B"});
    // Only the entry without its picture stays; its button keeps the picture it was built with.
    ASSERT_EQ(Scenes(groups), std::vector<std::string>{"B"});
    EXPECT_EQ(groups[0].gameDataList[0]->SpriteButton, nullptr);
    EXPECT_TRUE(Logged("unknown title picture id Nope"));
    EXPECT_TRUE(Logged("the entry names no scene"));
    EXPECT_TRUE(Logged("Resources: cannot load Games/Test/Broken"));
    EXPECT_TRUE(Logged("Resources: cannot load Games/Test/Missing"));
    EXPECT_TRUE(Logged("Resources: cannot load Menu/Games/Nothing"));
    EXPECT_TRUE(Logged("the path leaves the asset folder"));
}

TEST_F(GameDataTest, AMissingOrBrokenListGivesNoPages) {
    // The fixture copies the data files rather than linking them, so this removes only the
    // temporary copy.
    std::filesystem::remove(assets / (std::string(GAMES_MENU_LIST_PATH) + ".json"));
    EXPECT_TRUE(Load({"FormasSelection"}).empty());
    EXPECT_TRUE(Logged("Resources: cannot load Games/Menu/GamesMenu"));

    // Here the list exists and is valid JSON, but Games is a string where an array is needed.
    WriteData(GAMES_MENU_LIST_PATH, R"({"Games": "Games/Menu/ShapesGame"})");
    zv::Resources::Clear();
    zv::Resources::SetRoot(assets.path());
    EXPECT_TRUE(Load({"FormasSelection"}).empty());
}

TEST_F(GameDataTest, TitleIdsAreFoundByTheirExactName) {
    // The lookup is case sensitive and has no fallback: the lower-case spelling and the empty name
    // both give no id.
    EXPECT_EQ(LocalizationSpritesIdNamed("Game_Title_Formas"),
              LocalizationSpritesIds::Game_Title_Formas);
    EXPECT_EQ(LocalizationSpritesIdNamed("TitleImage"), LocalizationSpritesIds::TitleImage);
    EXPECT_EQ(LocalizationSpritesIdNamed("game_title_formas"), std::nullopt);
    EXPECT_EQ(LocalizationSpritesIdNamed(""), std::nullopt);
}

}  // namespace
}  // namespace zorvani::testing
