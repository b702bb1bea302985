#include "shapes_game/scenes/formas_layout.h"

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

FormasHoleLayout HoleFrom(const nlohmann::json& j) {
    FormasHoleLayout h;
    h.id = j.at("id").get<int32_t>();
    h.shape = j.at("shape").get<std::string>();
    h.piece = j.at("piece").get<std::string>();
    h.position = Point(j);
    h.size = {Extent(j, "width"), Extent(j, "height")};
    h.slot = Point(j.at("slot"));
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
    out.size = {Extent(picture, "width"), Extent(picture, "height")};
    out.canvasPosition = Point(picture.at("canvasPosition"));
    out.button = j.at("button").get<std::string>();
    const nlohmann::json& bar = j.at("bar");
    out.barSprite = bar.at("sprite").get<std::string>();
    out.slotSprite = bar.at("slotSprite").get<std::string>();
    out.barPosition = Point(bar);
    out.barSize = {Extent(bar, "width"), Extent(bar, "height")};
    out.slotSize = Extent(bar, "slotSize");
    out.flyers = j.at("flyers").get<std::vector<std::string>>();
    if (out.flyers.size() > FormasLayout::MAX_FLYERS) throw std::invalid_argument("too many flyers");
    const nlohmann::json& holes = j.at("holes");
    if (!holes.is_array() || holes.empty() || holes.size() > FormasLayout::MAX_HOLES)
        throw std::invalid_argument("holes must be a list of 1 to 16 holes");
    out.holes.clear();
    for (const nlohmann::json& h : holes) out.holes.push_back(HoleFrom(h));
}

}  // namespace zorvani
