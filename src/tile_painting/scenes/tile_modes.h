// The two tile-painting modes as data, read from "Games/TilePainting/Modes/<scene>": the grid
// both boards are built from and the pictures in play order. Leaves out the scenes' layout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tile_painting/tile_board.h"

namespace zorvani {

inline constexpr const char* PIXELS_MENU_SCENE = "PixelsMenu";
inline constexpr const char* PIXELS_SMALL_SCENE = "Pixels16";
inline constexpr const char* PIXELS_BIG_SCENE = "Pixels20";

struct TileMode {
    static constexpr std::size_t MAX_PICTURES = 64;

    SetupBoard setup;
    std::vector<std::string> pictures;  // resource paths
};

// {"rows", "columns", "cellSizeBigBoard": [w, h], "cellSizeMiniBoard": [w, h],
//  "spaceBetweenTile", "pictures": [paths]}; sizes that no screen holds refuse the mode.
void from_json(const nlohmann::json& j, TileMode& out);

std::string TileModePath(const std::string& scene);

// The mode's pictures that load and fit its grid, in order; the others are left out with a
// diagnostic line each.
std::vector<std::shared_ptr<const PictureData>> LoadModePictures(const TileMode& mode);

}  // namespace zorvani
