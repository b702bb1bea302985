/*
 * Turns the JSON of one shapes level into a FormasLayout and builds the resource path it is loaded
 * from. from_json reads the level, its picture and its bar, then passes each hole object to
 * HoleFrom. Keys read with at() throw when absent, so a failed parse leaves the fields before the
 * failure already written.
 */
#include "shapes_game/scenes/formas_layout.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common_ui/layout_json.h"

namespace zorvani {
namespace {

FormasHoleLayout HoleFrom(const nlohmann::json& j) {
    FormasHoleLayout h;
    h.id = j.at("id").get<int32_t>();
    h.shape = j.at("shape").get<std::string>();
    h.piece = j.at("piece").get<std::string>();
    // The hole's position and size are read from its own object, while the slot has a nested one.
    h.position = layout::Point(j);
    h.size = layout::Size(j);
    h.slot = layout::Point(j.at("slot"));
    return h;
}

}  // namespace

std::string FormasLayoutPath(int32_t level) {
    if (level < 1 || level > FORMAS_LEVELS) return {};
    return "Games/Formas/Level" + std::to_string(level);
}

void from_json(const nlohmann::json& j, FormasLayout& out) {
    out.level = j.at("level").get<int32_t>();
    const nlohmann::json& picture = j.at("picture");
    out.sprite = picture.at("sprite").get<std::string>();
    out.size = layout::Size(picture);
    out.canvasPosition = layout::Point(picture.at("canvasPosition"));
    out.button = j.at("button").get<std::string>();
    const nlohmann::json& bar = j.at("bar");
    out.barSprite = bar.at("sprite").get<std::string>();
    out.slotSprite = bar.at("slotSprite").get<std::string>();
    out.barPosition = layout::Point(bar);
    out.barSize = layout::Size(bar);
    out.slotSize = layout::Extent(bar, "slotSize");
    out.trackHeight = layout::Extent(bar, "trackHeight");
    out.flyers = j.at("flyers").get<std::vector<std::string>>();
    if (out.flyers.size() > FormasLayout::MAX_FLYERS)
        throw std::invalid_argument("too many flyers");
    const nlohmann::json& holes = layout::List(j, "holes", FormasLayout::MAX_HOLES);
    // Without this, parsing into a layout that already has holes would append to them.
    out.holes.clear();
    for (const nlohmann::json& h : holes) out.holes.push_back(HoleFrom(h));
}

}  // namespace zorvani
