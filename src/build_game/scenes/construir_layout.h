// The layout data of one build-game level, read from "Games/Construir/<Figure>": the figure,
// its numbered parts with their outlines and tray places, and the pictures around them.
// Leaves out how the scene uses it: the level builder places what this describes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace zorvani {

struct ConstruirPartLayout {
    int32_t id = 0;
    std::string name;
    std::string sprite;
    std::string outline;
    zv::Vector2 position;  // centre, from the figure's centre
    zv::Vector2 size;
    zv::Vector2 tray;  // centre, from the canvas centre
};

struct ConstruirTrayLayout {
    std::string sprite;
    zv::Vector2 position;
    zv::Vector2 size;
};

struct ConstruirLayout {
    static constexpr std::size_t MAX_PARTS = 32;

    std::string figure;
    int32_t level = 0;
    zv::Vector2 size;
    zv::Vector2 canvasPosition;
    std::string complete;
    std::string guide;
    std::string button;
    std::string buttonPressed;
    std::string board;
    ConstruirTrayLayout tray;
    std::vector<ConstruirPartLayout> parts;
};

// Folder under "Games/Construir/" of each level's figure, level 1 first.
const std::vector<std::string>& ConstruirFigures();
// "Games/Construir/<Figure>" for a level number; empty for a level that does not exist.
std::string ConstruirLayoutPath(int32_t level);

// A missing field, a size that is not positive and finite, or too many parts make the layout
// malformed (the loader says so).
void from_json(const nlohmann::json& j, ConstruirLayout& out);

}  // namespace zorvani
