/*
 * Turns the menu's JSON assets into pages of playable entries. The list asset gives entry paths
 * and a page size; each path is loaded, tested against the caller's scene check, and appended to
 * the last page or to a new one. The from_json functions reject malformed entries by throwing,
 * while the grouping code passes over whatever did not load.
 */
#include "app_shell/games_menu/game_scriptable.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/json_resources.h"

namespace zorvani {

// Compares names exactly, case included, and gives nullopt when none matches.
std::optional<LocalizationSpritesIds> LocalizationSpritesIdNamed(std::string_view name) {
    for (LocalizationSpritesIds id : AllLocalizationSpritesIds())
        if (NameOf(id) == name) return id;
    return std::nullopt;
}

void from_json(const nlohmann::json& j, GameScriptable& out) {
    // Keys read with at() are required: a missing one throws, as does a value of the wrong type.
    out.MainScene = j.at("MainScene").get<std::string>();
    if (out.MainScene.empty()) throw std::invalid_argument("the entry names no scene");
    const std::string title = j.at("TitleImageId").get<std::string>();
    std::optional<LocalizationSpritesIds> id = LocalizationSpritesIdNamed(title);
    if (!id) throw std::invalid_argument("unknown title picture id " + title);
    out.TitleImageId = *id;
    out.SpriteButton = zv::Resources::Load<zv::Sprite>(j.at("SpriteButton").get<std::string>());
}

void from_json(const nlohmann::json& j, GamesMenuList& out) {
    // Only the page size may be absent. Its range is checked later, in PageSize, where the list's
    // path is at hand for the log line.
    out.GamesPerPage = j.value("GamesPerPage", GamesMenuList::DEFAULT_GAMES_PER_PAGE);
    out.Games = j.at("Games").get<std::vector<std::string>>();
}

namespace {

int PageSize(const GamesMenuList& list, std::string_view listPath) {
    // A size of 0 would never equal the length of a page that holds an entry, so the grouping
    // would put everything on one page.
    if (list.GamesPerPage >= 1 && list.GamesPerPage <= GamesMenuList::MAX_GAMES_PER_PAGE)
        return list.GamesPerPage;
    zv::Log("Games menu: " + std::string(listPath) + " asks for " +
            std::to_string(list.GamesPerPage) + " games per page; using " +
            std::to_string(GamesMenuList::DEFAULT_GAMES_PER_PAGE));
    return GamesMenuList::DEFAULT_GAMES_PER_PAGE;
}

// The entry at `path` when it loads and its scene exists.
std::shared_ptr<const GameScriptable> PlayableEntry(
    const std::string& path, const std::function<bool(const std::string&)>& sceneExists) {
    std::shared_ptr<const GameScriptable> entry = zv::Resources::Load<GameScriptable>(path);
    if (!entry) return nullptr;
    // The scene check comes after loading because the scene's name is inside the entry.
    if (sceneExists(entry->MainScene)) return entry;
    zv::Log("Games menu: no scene " + entry->MainScene + " for " + path + ", entry left out");
    return nullptr;
}

}  // namespace

std::vector<GameDataGroup> LoadGameDataGroups(
    std::string_view listPath, const std::function<bool(const std::string&)>& sceneExists) {
    std::shared_ptr<const GamesMenuList> list = zv::Resources::Load<GamesMenuList>(listPath);
    if (!list) return {};
    const std::size_t perPage = static_cast<std::size_t>(PageSize(*list, listPath));
    std::vector<GameDataGroup> groups;
    for (const std::string& path : list->Games) {
        std::shared_ptr<const GameScriptable> entry = PlayableEntry(path, sceneExists);
        if (!entry) continue;
        // A page is opened only when an entry is ready for it, so no page is empty and skipped
        // entries leave no gap: with 3 per page and five paths of which the second fails, the
        // pages hold 3 and 1.
        if (groups.empty() || groups.back().gameDataList.size() == perPage) groups.emplace_back();
        groups.back().gameDataList.push_back(std::move(entry));
    }
    return groups;
}

}  // namespace zorvani
