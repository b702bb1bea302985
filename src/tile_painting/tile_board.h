// The tile pictures and the board of one game: a picture's palette and grid of correct colour
// indices, the on-screen grid's layout, and the tiles with the count of those still wrong.
// Leaves out the screen: boards, tiles and colour buttons on screen are board_ui.h and friends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace zorvani {

// A picture's palette; index 0 is the blank colour every tile starts with.
class ColorConfiguration {
  public:
    static constexpr std::size_t MAX_COLORS = 10;  // one digit per tile in the data

    ColorConfiguration() = default;
    explicit ColorConfiguration(std::vector<zv::Color> colors) : _colors(std::move(colors)) {}
    const std::vector<zv::Color>& Colors() const { return _colors; }

  private:
    std::vector<zv::Color> _colors;
};

class PictureData {
  public:
    static constexpr int MAX_SIDE = 64;

    // Shown in diagnostics and used for the saved picture's file name.
    std::string name;
    int rows = 16;
    int columns = 16;
    std::vector<int> _dataPicture;
    ColorConfiguration _colorConfiguration;

    // The correct indices with data, or an all-blank picture of the same size.
    std::vector<int> GetDataPicture(bool hasData) const;
    const std::vector<zv::Color>& GetColors() const { return _colorConfiguration.Colors(); }
};

// {"name", "rows", "columns", "palette": ["#rrggbb", ...], "grid": ["0120...", one string a
// row, one palette digit a tile]}. A grid that is not rows x columns, a digit outside the
// palette, a palette of fewer than 2 or more than MAX_COLORS colours, or a side outside
// 1..MAX_SIDE refuses the whole picture.
void from_json(const nlohmann::json& j, PictureData& out);

// The on-screen grid: how many cells, their size on the paint and preview boards, the gap.
class SetupBoard {
  public:
    int _rows = 0;
    int _columns = 0;
    zv::Vector2 _cellSizeBigBoard;
    zv::Vector2 _cellSizeMiniBoard;
    float _spaceBetweenTile = 2.f;

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    zv::Vector2 CellSizeBigBoard() const { return _cellSizeBigBoard; }
    zv::Vector2 CellSizeMiniBoard() const { return _cellSizeMiniBoard; }
    float SpaceBetweenTile() const { return _spaceBetweenTile; }
    // The rectangle that holds the grid: columns cells per row, rows rows, gaps between.
    zv::Vector2 SizeDeltaBigBoard() const { return SizeFor(_cellSizeBigBoard); }
    zv::Vector2 SizeDeltaMiniBoard() const { return SizeFor(_cellSizeMiniBoard); }

  private:
    zv::Vector2 SizeFor(zv::Vector2 cell) const;
};

class Tile {
  public:
    Tile() = default;
    explicit Tile(int correctColor) : _indexCorrectColor(correctColor) {}

    int IndexCorrectColor() const { return _indexCorrectColor; }
    int IndexCurrentColor() const { return _indexCurrentColor; }
    void SetCorrectIndexColor(int index) { _indexCorrectColor = index; }
    void SetCurrentIndexColor(int index) { _indexCurrentColor = index; }
    bool IsCorrectPainted() const { return _indexCorrectColor == _indexCurrentColor; }

  private:
    int _indexCorrectColor = 0;
    int _indexCurrentColor = 0;
};

// The tiles of the picture being played. The wrong-tile count is set once when the tiles are
// built and afterwards only moves by one with each repaint (SetWasCorrect, paint,
// CheckCorrecTile); it is never recounted.
class Board {
  public:
    void SetRowsCollums(int rows, int columns);
    void GetTilesFromArrayInts(const std::vector<int>& dataColors);
    void CalculateIncorrectTiles();
    // Indices outside the board are ignored.
    void SetWasCorrect(int index);
    void CheckCorrecTile(int index);
    void ResetCurrentTilesColors();
    std::vector<int> GetPictureToSave() const;

    bool CheckIfCompleteAll() const { return _incorrectTotalTiles == 0; }
    const std::vector<Tile>& Tiles() const { return _tiles; }
    std::vector<Tile>& Tiles() { return _tiles; }
    int TotalTiles() const { return static_cast<int>(_tiles.size()); }
    int rows() const { return _rows; }
    int columns() const { return _columns; }
    int incorrectTotalTiles() const { return _incorrectTotalTiles; }
    bool Contains(int index) const { return index >= 0 && index < TotalTiles(); }

  private:
    std::vector<Tile> _tiles;
    int _rows = 0;
    int _columns = 0;
    int _incorrectTotalTiles = 0;
    bool wasCorrect = false;
};

}  // namespace zorvani
