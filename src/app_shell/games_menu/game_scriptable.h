// The games menu's data: one asset per game entry, the pages they are grouped into, and the
// ordered entry list the menu is built from. Leaves out the buttons that show them.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "localization/localization_ids.h"
#include "platform/render/texture.h"

namespace zorvani {

// One game entry: {"MainScene": "...", "SpriteButton": "<sprite path>", "TitleImageId": "<id>"}.
struct GameScriptable {
    std::string MainScene;
    std::shared_ptr<const zv::Sprite> SpriteButton;
    LocalizationSpritesIds TitleImageId = LocalizationSpritesIds::TitleImage;
};

// One page of entries, in button order.
struct GameDataGroup {
    std::vector<std::shared_ptr<const GameScriptable>> gameDataList;
};

// {"GamesPerPage": 3, "Games": ["<entry path>", ...]}: the entries in menu order. Adding a game
// to the menu is one line here plus its entry asset.
struct GamesMenuList {
    static constexpr int DEFAULT_GAMES_PER_PAGE = 3;
    static constexpr int MAX_GAMES_PER_PAGE = 12;
    int GamesPerPage = DEFAULT_GAMES_PER_PAGE;
    std::vector<std::string> Games;
};

inline constexpr const char* GAMES_MENU_LIST_PATH = "Games/Menu/GamesMenu";

// The picture id with that name, if the list has one.
std::optional<LocalizationSpritesIds> LocalizationSpritesIdNamed(std::string_view name);

// An unknown title id or a missing scene name makes the entry malformed (the loader says so);
// a missing picture leaves SpriteButton empty after the picture loader's diagnostic line.
void from_json(const nlohmann::json& j, GameScriptable& out);
void from_json(const nlohmann::json& j, GamesMenuList& out);

// The listed entries whose scene `sceneExists` knows, grouped into pages in list order. Entries
// that cannot be loaded or whose scene is missing are skipped with a diagnostic line.
std::vector<GameDataGroup> LoadGameDataGroups(
    std::string_view listPath, const std::function<bool(const std::string&)>& sceneExists);

}  // namespace zorvani
