/*
 * Reads a picture from JSON into a flat row-by-row list of palette indices, and keeps the board
 * that is played from such a list. The board's tiles are built first, then tiles already right are
 * taken off the wrong count, and from there each repaint is bracketed by SetWasCorrect and
 * CheckCorrecTile. The picture is complete when that running count reaches zero, so the order of
 * these calls matters.
 */
#include "tile_painting/tile_board.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zorvani {
namespace {

zv::Color HexColor(const std::string& hex) {
    // The digit search starts at 1 to step over the '#', and the length check comes first so that
    // hex[0] is never read from an empty string.
    if (hex.size() != 7 || hex[0] != '#' ||
        hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::invalid_argument("colour '" + hex + "' is not #rrggbb");
    return zv::Color::FromHex(hex.c_str());
}

int Side(const nlohmann::json& j, const char* key) {
    int side = j.at(key).get<int>();
    if (side < 1 || side > PictureData::MAX_SIDE)
        throw std::invalid_argument(std::string(key) + " " + std::to_string(side) +
                                    " is outside 1.." + std::to_string(PictureData::MAX_SIDE));
    return side;
}

}  // namespace

std::vector<int> PictureData::GetDataPicture(bool hasData) const {
    if (hasData) return _dataPicture;
    return std::vector<int>(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
}

void from_json(const nlohmann::json& j, PictureData& out) {
    // Parsed into a local picture, so a refused file never leaves out half filled.
    PictureData p;
    p.name = j.at("name").get<std::string>();
    p.rows = Side(j, "rows");
    p.columns = Side(j, "columns");
    std::vector<zv::Color> colors;
    for (const nlohmann::json& c : j.at("palette"))
        colors.push_back(HexColor(c.get<std::string>()));
    // The upper limit keeps each index within a single character, '0' to '9', which the grid rows
    // rely on.
    if (colors.size() < 2 || colors.size() > ColorConfiguration::MAX_COLORS)
        throw std::invalid_argument("a palette holds 2 to 10 colours, not " +
                                    std::to_string(colors.size()));
    const nlohmann::json& grid = j.at("grid");
    if (!grid.is_array() || grid.size() != static_cast<std::size_t>(p.rows))
        throw std::invalid_argument("the grid has " + std::to_string(grid.size()) + " rows, not " +
                                    std::to_string(p.rows));
    for (std::size_t r = 0; r < grid.size(); ++r) {
        std::string row = grid[r].get<std::string>();
        if (row.size() != static_cast<std::size_t>(p.columns))
            throw std::invalid_argument("grid row " + std::to_string(r + 1) + " has " +
                                        std::to_string(row.size()) + " tiles, not " +
                                        std::to_string(p.columns));
        for (char digit : row) {
            int index = digit - '0';
            // With a 4-colour palette '3' gives 3 and passes, '4' is refused, and a letter such as
            // 'a' gives 49 and is refused by the same test.
            if (index < 0 || index >= static_cast<int>(colors.size()))
                throw std::invalid_argument("grid row " + std::to_string(r + 1) + " uses '" +
                                            std::string(1, digit) + "', outside the " +
                                            std::to_string(colors.size()) + "-colour palette");
            // Tiles are appended row by row, so row r, column c ends up at r * columns + c; in a
            // 16-wide picture, row 2, column 3 is index 35.
            p._dataPicture.push_back(index);
        }
    }
    p._colorConfiguration = ColorConfiguration(std::move(colors));
    out = std::move(p);
}

zv::Vector2 SetupBoard::SizeFor(zv::Vector2 cell) const {
    // Gaps lie only between cells: 16 columns of width 40 with a gap of 2 take 16 * 40 + 15 * 2 =
    // 670. Zero cells count as zero gaps, not minus one.
    auto gaps = [this](int cells) {
        return _spaceBetweenTile * static_cast<float>(cells > 0 ? cells - 1 : 0);
    };
    return {static_cast<float>(_columns) * cell.x + gaps(_columns),
            static_cast<float>(_rows) * cell.y + gaps(_rows)};
}

void Board::SetRowsCollums(int rows, int columns) {
    _rows = rows;
    _columns = columns;
}

void Board::GetTilesFromArrayInts(const std::vector<int>& dataColors) {
    _tiles.clear();
    _tiles.reserve(dataColors.size());
    for (int correct : dataColors) _tiles.emplace_back(correct);
    // Counts every tile as wrong for now; CalculateIncorrectTiles then takes off those whose
    // correct colour is the starting 0.
    _incorrectTotalTiles = TotalTiles();
}

// Subtracts from the present count instead of starting over, so it belongs once after the tiles
// are built. With 256 tiles of which 100 are meant to stay blank, the count goes from 256 to 156.
void Board::CalculateIncorrectTiles() {
    for (const Tile& tile : _tiles)
        if (tile.IsCorrectPainted()) --_incorrectTotalTiles;
}

// Call before the tile's colour changes. One flag serves the whole board, so finish a tile with
// CheckCorrecTile before starting another.
void Board::SetWasCorrect(int index) {
    if (Contains(index)) wasCorrect = _tiles[static_cast<std::size_t>(index)].IsCorrectPainted();
}

void Board::CheckCorrecTile(int index) {
    if (!Contains(index)) return;
    bool isCorrect = _tiles[static_cast<std::size_t>(index)].IsCorrectPainted();
    // Only a change of state moves the count: painting a tile from wrong to right takes one off,
    // right to wrong adds one, and wrong to another wrong colour leaves it alone.
    if (!wasCorrect && isCorrect) --_incorrectTotalTiles;
    if (wasCorrect && !isCorrect) ++_incorrectTotalTiles;
}

void Board::ResetCurrentTilesColors() {
    for (Tile& tile : _tiles) tile.SetCurrentIndexColor(0);
}

std::vector<int> Board::GetPictureToSave() const {
    std::vector<int> picture;
    picture.reserve(_tiles.size());
    for (const Tile& tile : _tiles) picture.push_back(tile.IndexCurrentColor());
    return picture;
}

}  // namespace zorvani
