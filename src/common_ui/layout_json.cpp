/*
 * Turns parsed JSON into layout numbers and lists, throwing instead of returning a value out of
 * range. Point and Size read through Coordinate and Extent, so their numbers have passed the same
 * checks. A missing key throws the JSON library's own exception, while a value out of range gives
 * std::invalid_argument naming the key.
 */
#include "common_ui/layout_json.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace zorvani::layout {

float Coordinate(const nlohmann::json& j, const char* key) {
    const nlohmann::json& value = j.at(key);
    // A double past the float range has no float to become: refuse it before converting.
    if (value.is_number_float() &&
        std::fabs(value.get<double>()) > std::numeric_limits<float>::max())
        throw std::invalid_argument(std::string("bad ") + key);
    float v = value.get<float>();
    // The limit itself is allowed: 10000 and -10000 pass, 10001 throws.
    if (!std::isfinite(v) || std::fabs(v) > MAX_EXTENT)
        throw std::invalid_argument(std::string("bad ") + key);
    return v;
}

float Extent(const nlohmann::json& j, const char* key) {
    float v = Coordinate(j, key);
    if (v <= 0.f) throw std::invalid_argument(std::string("non-positive ") + key);
    return v;
}

zv::Vector2 Point(const nlohmann::json& j) {
    return {Coordinate(j, "x"), Coordinate(j, "y")};
}

zv::Vector2 Size(const nlohmann::json& j) {
    return {Extent(j, "width"), Extent(j, "height")};
}

// The result refers into `j` and is valid only as long as `j` is.
const nlohmann::json& List(const nlohmann::json& j, const char* key, std::size_t most) {
    const nlohmann::json& list = j.at(key);
    if (!list.is_array() || list.empty() || list.size() > most)
        throw std::invalid_argument(std::string(key) + " must be a list of 1 to " +
                                    std::to_string(most) + " " + key);
    return list;
}

}  // namespace zorvani::layout
