/*
 * Maps a level number to its data path and fills a level's layout from JSON. ConstruirFigures is
 * the one ordered list behind the path and the number of levels, and from_json writes straight
 * into the caller's object while PartFrom builds the parts one by one. A missing key throws
 * partway, so the fields read before it have already been overwritten.
 */
#include "build_game/scenes/construir_layout.h"

#include <nlohmann/json.hpp>

#include "common_ui/layout_json.h"

namespace zorvani {
namespace {

ConstruirPartLayout PartFrom(const nlohmann::json& j) {
    ConstruirPartLayout p;
    p.id = j.at("id").get<int32_t>();
    p.name = j.at("name").get<std::string>();
    p.sprite = j.at("sprite").get<std::string>();
    p.outline = j.at("outline").get<std::string>();
    p.position = layout::Point(j);
    p.size = layout::Size(j);
    p.tray = layout::Point(j.at("tray"));
    return p;
}

}  // namespace

const std::vector<std::string>& ConstruirFigures() {
    static const std::vector<std::string> figures{"Car", "House", "Rocket", "Robot"};
    return figures;
}

// Levels count from 1 and the list from 0: level 3 reads entry 2 and gives
// "Games/Construir/Rocket", while 0 and 5 give an empty string. Negative levels are turned away
// before the cast, which would make them huge.
std::string ConstruirLayoutPath(int32_t level) {
    const auto& figures = ConstruirFigures();
    if (level < 1 || static_cast<std::size_t>(level) > figures.size()) return {};
    return "Games/Construir/" + figures[static_cast<std::size_t>(level - 1)];
}

void from_json(const nlohmann::json& j, ConstruirLayout& out) {
    out.figure = j.at("figure").get<std::string>();
    out.level = j.at("level").get<int32_t>();
    out.size = layout::Size(j);
    out.canvasPosition = layout::Point(j.at("canvasPosition"));
    out.complete = j.at("complete").get<std::string>();
    out.guide = j.at("guide").get<std::string>();
    out.button = j.at("button").get<std::string>();
    out.buttonPressed = j.at("buttonPressed").get<std::string>();
    out.board = j.at("board").get<std::string>();
    const nlohmann::json& tray = j.at("tray");
    out.tray.sprite = tray.at("sprite").get<std::string>();
    out.tray.position = layout::Point(tray);
    out.tray.size = layout::Size(tray);
    const nlohmann::json& parts = layout::List(j, "parts", ConstruirLayout::MAX_PARTS);
    // Without this, reading into a layout that was already filled would append to its old parts.
    out.parts.clear();
    for (const nlohmann::json& p : parts) out.parts.push_back(PartFrom(p));
}

}  // namespace zorvani
