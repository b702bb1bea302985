/*
 * Reads the selectable pictures from JSON and filters them down to those with a full picture
 * asset. Parsing throws on a malformed list or entry, while LoadPlayableMiniDraws copies the
 * pointers it keeps into a new vector, so the loaded list stays unfiltered.
 */
#include "magic_paint/mini_draw.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "magic_paint/draw_sprites.h"
#include "platform/core/log.h"
#include "platform/services/json_resources.h"

namespace zorvani {

void MiniDraw::SetData(int id, std::shared_ptr<const zv::Sprite> sprite) {
    _id = id;
    _sprite = std::move(sprite);
}

void from_json(const nlohmann::json& j, MiniDrawList& out) {
    const nlohmann::json& list = j.at("pictures");
    if (!list.is_array() || list.size() > MiniDrawList::MAX_PICTURES)
        throw std::invalid_argument("pictures must be a list of at most " +
                                    std::to_string(MiniDrawList::MAX_PICTURES));
    // Comes after the list check, so a rejected list leaves out untouched; a bad entry further on
    // throws with the earlier ones already added.
    out.pictures.clear();
    for (const nlohmann::json& entry : list) {
        auto mini = std::make_shared<MiniDraw>();
        const std::string sprite = entry.at("sprite").get<std::string>();
        mini->SetData(entry.at("id").get<int>(), zv::Resources::Load<zv::Sprite>(sprite));
        out.pictures.push_back(std::move(mini));
    }
}

std::vector<std::shared_ptr<const MiniDraw>> LoadPlayableMiniDraws(std::string_view path) {
    std::shared_ptr<const MiniDrawList> list = zv::Resources::Load<MiniDrawList>(path);
    // Callers get the same empty result for a list that did not load and for one with nothing
    // playable.
    if (!list) return {};
    std::vector<std::shared_ptr<const MiniDraw>> playable;
    for (const std::shared_ptr<const MiniDraw>& mini : list->pictures) {
        if (!DrawSpritesExists(mini->ID())) {
            zv::Log("Magic paint: picture " + std::to_string(mini->ID()) +
                    " has no asset, left out of the selection");
            continue;
        }
        playable.push_back(mini);
    }
    return playable;
}

}  // namespace zorvani
