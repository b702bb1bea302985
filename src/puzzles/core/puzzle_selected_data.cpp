/*
 * Reads the puzzle modes from JSON and creates, on first use, the one selection object the puzzle
 * scenes share.
 */
#include "puzzles/core/puzzle_selected_data.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace zorvani {

void from_json(const nlohmann::json& j, ModeGame& out) {
    // The id and scene name are required: at() throws when either key is missing, while the fields
    // below fall back to defaults.
    j.at("id").get_to(out._id);
    j.at("sceneName").get_to(out._sceneName);
    out._hasExtraPictures = j.value("hasExtraPictures", false);
    out._buttonSprite = j.value("button", std::string());
    out._titleId = j.value("title", std::string());
}

void from_json(const nlohmann::json& j, ModeGameList& out) {
    out.modes.clear();
    for (const nlohmann::json& mode : j.at("modes"))
        out.modes.push_back(std::make_shared<const ModeGame>(mode.get<ModeGame>()));
}

const std::shared_ptr<PuzzleSelectedData>& PuzzleSelectedData::Shared() {
    static const std::shared_ptr<PuzzleSelectedData> shared =
        std::make_shared<PuzzleSelectedData>();
    return shared;
}

}  // namespace zorvani
