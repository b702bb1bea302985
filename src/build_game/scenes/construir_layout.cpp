#include "build_game/scenes/construir_layout.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zorvani {
namespace {

constexpr float MAX_EXTENT = 10000.f;

float Coordinate(const nlohmann::json& j, const char* key) {
    float v = j.at(key).get<float>();
    if (!std::isfinite(v) || std::fabs(v) > MAX_EXTENT) throw std::invalid_argument(std::string("bad ") + key);
    return v;
}

float Extent(const nlohmann::json& j, const char* key) {
    float v = Coordinate(j, key);
    if (v <= 0.f) throw std::invalid_argument(std::string("non-positive ") + key);
    return v;
}

zv::Vector2 Point(const nlohmann::json& j) { return {Coordinate(j, "x"), Coordinate(j, "y")}; }

ConstruirPartLayout PartFrom(const nlohmann::json& j) {
    ConstruirPartLayout p;
    p.id = j.at("id").get<int32_t>();
    p.name = j.at("name").get<std::string>();
    p.sprite = j.at("sprite").get<std::string>();
    p.outline = j.at("outline").get<std::string>();
    p.position = Point(j);
    p.size = {Extent(j, "width"), Extent(j, "height")};
    p.tray = Point(j.at("tray"));
    return p;
}

}  // namespace

const std::vector<std::string>& ConstruirFigures() {
    static const std::vector<std::string> figures{"Car", "House", "Rocket", "Robot"};
    return figures;
}

std::string ConstruirLayoutPath(int32_t level) {
    const auto& figures = ConstruirFigures();
    if (level < 1 || static_cast<std::size_t>(level) > figures.size()) return {};
    return "Games/Construir/" + figures[static_cast<std::size_t>(level - 1)];
}

void from_json(const nlohmann::json& j, ConstruirLayout& out) {
    out.figure = j.at("figure").get<std::string>();
    out.level = j.at("level").get<int32_t>();
    out.size = {Extent(j, "width"), Extent(j, "height")};
    out.canvasPosition = Point(j.at("canvasPosition"));
    out.complete = j.at("complete").get<std::string>();
    out.guide = j.at("guide").get<std::string>();
    out.button = j.at("button").get<std::string>();
    out.buttonPressed = j.at("buttonPressed").get<std::string>();
    out.board = j.at("board").get<std::string>();
    const nlohmann::json& tray = j.at("tray");
    out.tray.sprite = tray.at("sprite").get<std::string>();
    out.tray.position = Point(tray);
    out.tray.size = {Extent(tray, "width"), Extent(tray, "height")};
    const nlohmann::json& parts = j.at("parts");
    if (!parts.is_array() || parts.empty() || parts.size() > ConstruirLayout::MAX_PARTS)
        throw std::invalid_argument("parts must be a list of 1 to 32 parts");
    out.parts.clear();
    for (const nlohmann::json& p : parts) out.parts.push_back(PartFrom(p));
}

}  // namespace zorvani
