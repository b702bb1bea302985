/*
 * Turns the puzzle JSON into structs and gives callers their own lists, empty when the resource
 * doesn't load. The JSON library finds the from_json functions by argument-dependent lookup, so
 * they must stay in the namespace of their structs.
 */
#include "puzzles/core/puzzle_catalogue.h"

#include <nlohmann/json.hpp>

#include "common_ui/ui_builders.h"
#include "platform/core/log.h"
#include "platform/services/json_resources.h"

namespace zorvani {

std::vector<std::string> PuzzlePictureList::Paths() const {
    std::vector<std::string> out;
    for (const std::string& name : pictures) out.push_back(folder + "/" + name);
    return out;
}

void from_json(const nlohmann::json& j, PuzzlePictureList& out) {
    // at() throws on a missing key, so both keys are required; other keys are ignored.
    j.at("folder").get_to(out.folder);
    j.at("pictures").get_to(out.pictures);
}

void from_json(const nlohmann::json& j, PuzzleLevel& out) {
    j.at("pieces").get_to(out.pieces);
    j.at("buttonOn").get_to(out.buttonOn);
    j.at("buttonOff").get_to(out.buttonOff);
}

void from_json(const nlohmann::json& j, PuzzleLevelList& out) {
    j.at("levels").get_to(out.levels);
}

std::vector<PuzzleSprite> LoadPuzzlePictures() {
    std::vector<PuzzleSprite> out;
    auto list = zv::Resources::Load<PuzzlePictureList>(PUZZLE_PICTURES_PATH);
    if (!list) return out;
    for (const std::string& path : list->Paths()) out.push_back(ui::LoadSprite(path));
    return out;
}

std::vector<std::shared_ptr<const ModeGame>> LoadPuzzleModes() {
    auto list = zv::Resources::Load<ModeGameList>(PUZZLE_MODES_PATH);
    if (!list) return {};
    return list->modes;
}

std::shared_ptr<const ModeGame> FindPuzzleMode(const std::string& id) {
    // The first match wins if an id is repeated, and null entries are passed over. The list is a
    // temporary, but the returned shared pointer keeps its mode alive.
    for (const std::shared_ptr<const ModeGame>& mode : LoadPuzzleModes())
        if (mode && mode->_id == id) return mode;
    zv::Log("Puzzle mode " + id + " is not in the mode list");
    return nullptr;
}

std::vector<PuzzleLevel> LoadPuzzleLevels() {
    auto list = zv::Resources::Load<PuzzleLevelList>(PUZZLE_LEVELS_PATH);
    if (!list) return {};
    return list->levels;
}

}  // namespace zorvani
