// The layout data of one shapes-game level, read from "Games/Formas/Level<n>": the picture,
// its holes with their pieces and bar slots, the bar and the flying pictures.
// Leaves out how the scene uses it: the level builder places what this describes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace zorvani {

struct FormasHoleLayout {
    int32_t id = 0;
    std::string shape;
    std::string piece;
    zv::Vector2 position;  // centre, from the picture's centre
    zv::Vector2 size;
    zv::Vector2 slot;  // centre, from the canvas centre
};

struct FormasLayout {
    static constexpr std::size_t MAX_HOLES = 16;
    static constexpr std::size_t MAX_FLYERS = 8;

    int32_t level = 0;
    std::string sprite;  // the picture with its holes
    zv::Vector2 size;
    zv::Vector2 canvasPosition;
    std::string button;
    std::string barSprite;
    std::string slotSprite;
    zv::Vector2 barPosition;
    zv::Vector2 barSize;
    float slotSize = 0.f;
    // The height of the bar's track, which the slot cards must fit in.
    float trackHeight = 0.f;
    std::vector<std::string> flyers;
    std::vector<FormasHoleLayout> holes;
};

inline constexpr int32_t FORMAS_LEVELS = 4;
// "Games/Formas/Level<n>"; empty for a level that does not exist.
std::string FormasLayoutPath(int32_t level);

// A missing field, a size that is not positive and finite, or too many holes or flyers make
// the layout malformed (the loader says so).
void from_json(const nlohmann::json& j, FormasLayout& out);

}  // namespace zorvani
