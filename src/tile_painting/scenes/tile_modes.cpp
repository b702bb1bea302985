/*
 * Turns a mode's JSON into a checked TileMode and then its picture paths into loaded pictures.
 * Parsing is strict, as a bad field throws and refuses the whole mode, while picture loading is
 * lenient and drops only the picture at fault. The grid size read in the first step is what each
 * picture is measured against in the second.
 */
#include "tile_painting/scenes/tile_modes.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common_ui/layout_json.h"
#include "platform/core/log.h"
#include "platform/services/json_resources.h"

namespace zorvani {
namespace {

zv::Vector2 Cell(const nlohmann::json& j, const char* key) {
    const nlohmann::json& size = j.at(key);
    if (!size.is_array() || size.size() != 2)
        throw std::invalid_argument(std::string(key) + " is [width, height]");
    // The pair is rewrapped as an object with width and height because that is the form handed to
    // layout::Size, so [40, 30] becomes width 40, height 30.
    nlohmann::json box{{"width", size[0]}, {"height", size[1]}};
    return layout::Size(box);
}

}  // namespace

void from_json(const nlohmann::json& j, TileMode& out) {
    // Filled locally and moved to out at the end, so a throw halfway leaves the caller's mode as
    // it was.
    TileMode mode;
    mode.setup._rows = j.at("rows").get<int>();
    mode.setup._columns = j.at("columns").get<int>();
    if (mode.setup._rows < 1 || mode.setup._rows > PictureData::MAX_SIDE ||
        mode.setup._columns < 1 || mode.setup._columns > PictureData::MAX_SIDE)
        throw std::invalid_argument("rows and columns are 1 to 64");
    mode.setup._cellSizeBigBoard = Cell(j, "cellSizeBigBoard");
    mode.setup._cellSizeMiniBoard = Cell(j, "cellSizeMiniBoard");
    float gap = j.at("spaceBetweenTile").get<float>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(gap >= 0.f && gap <= 100.f)) throw std::invalid_argument("spaceBetweenTile is 0 to 100");
    mode.setup._spaceBetweenTile = gap;
    const nlohmann::json& pictures = layout::List(j, "pictures", TileMode::MAX_PICTURES);
    for (const nlohmann::json& p : pictures) mode.pictures.push_back(p.get<std::string>());
    out = std::move(mode);
}

std::string TileModePath(const std::string& scene) {
    return "Games/TilePainting/Modes/" + scene;
}

std::vector<std::shared_ptr<const PictureData>> LoadModePictures(const TileMode& mode) {
    std::vector<std::shared_ptr<const PictureData>> pictures;
    for (const std::string& path : mode.pictures) {
        std::shared_ptr<const PictureData> picture = zv::Resources::Load<PictureData>(path);
        if (!picture) continue;  // the loader said why
        if (picture->rows != mode.setup.Rows() || picture->columns != mode.setup.Columns()) {
            zv::Log("Tile painting: " + path + " is " + std::to_string(picture->rows) + " x " +
                    std::to_string(picture->columns) + ", not the board's " +
                    std::to_string(mode.setup.Rows()) + " x " +
                    std::to_string(mode.setup.Columns()));
            continue;
        }
        // Skipped pictures leave no hole: if the second of three fails, the third lands at index
        // 1, so positions here need not match those in mode.pictures.
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

}  // namespace zorvani
