// Checked readers for the numbers and lists of layout data assets: coordinates, sizes, points
// and bounded lists, each throwing on a value no screen could hold.
// Leaves out what a layout holds: each game's from_json reads its own fields with these.
#pragma once

#include <cstddef>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace zorvani::layout {

// Far beyond any canvas; a larger value is a corrupt file, not a place.
inline constexpr float MAX_EXTENT = 10000.f;

// `key` as a finite number within MAX_EXTENT of zero.
float Coordinate(const nlohmann::json& j, const char* key);
// `key` as a Coordinate that is also above zero.
float Extent(const nlohmann::json& j, const char* key);
// {"x", "y"} as Coordinates.
zv::Vector2 Point(const nlohmann::json& j);
// {"width", "height"} as Extents.
zv::Vector2 Size(const nlohmann::json& j);
// `key` as a list of 1 to `most` entries.
const nlohmann::json& List(const nlohmann::json& j, const char* key, std::size_t most);

}  // namespace zorvani::layout
