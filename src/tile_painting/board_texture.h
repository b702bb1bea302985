// A whole tile board drawn as one texture: every tile is a cell of it, painted on the CPU from
// the tile's look (shade, help dot, gloss) and its colours, and only changed cells are uploaded.
// A 16 x 16 board is one quad instead of hundreds of images. Leaves out hits and rules: the
// tiles' objects (tile_ui.h) take the touches and say what each cell shows.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace zv {
class RawImage;
}

namespace zorvani {

inline constexpr const char* TILE_SHADE_SPRITE = "Games/TilePainting/Tile";
inline constexpr const char* TILE_GLOSS_SPRITE = "Games/TilePainting/TileGloss";
inline constexpr const char* TILE_HELP_SPRITE = "Games/TilePainting/HelpDot";

// The look of one cell at `size` x `size` pixels, straight RGBA, rows from the bottom: the
// shade is multiplied by the tile's colour, the help dot by the correct colour and laid over
// it, the gloss laid over both.
struct TileLook {
    int size = 0;
    std::vector<uint8_t> shade;
    std::vector<uint8_t> help;
    std::vector<uint8_t> gloss;

    // From the tile art scaled to `size`; a plain square with a round dot (and a diagnostic
    // line) where the art is missing.
    static TileLook Load(int size);
    static TileLook Plain(int size);
};

class BoardTexture : public zv::Behaviour {
  public:
    // Texture pixels per canvas unit: the art's density, sharp on the widest screens.
    static constexpr float PIXELS_PER_UNIT = 2.f;

    // A cleared texture for rows x columns cells of the look's size with `gap` units between,
    // shown by `image`.
    void Setup(zv::RawImage* image, int rows, int columns, float gap, TileLook look);
    void SetTileColor(int cell, zv::Color color);
    void SetHelpColor(int cell, zv::Color color);
    void SetHelpShown(int cell, bool shown);

    zv::Color tileColor(int cell) const;
    zv::Color helpColor(int cell) const;
    bool helpShown(int cell) const;
    int cells() const { return static_cast<int>(_cells.size()); }
    const std::shared_ptr<zv::Texture2D>& texture() const { return _texture; }
    // The pixel rectangle of a cell, bottom-left origin.
    zv::RectInt CellRect(int cell) const;
    // A whole board repainted (a new picture, help on or off) spreads over a few frames, so
    // no frame pays for it all: about a millisecond of painting a frame.
    static constexpr int CELLS_PER_FRAME = 64;

    // Paints up to `most` changed cells now, oldest change first (LateUpdate paints
    // CELLS_PER_FRAME a frame).
    void Flush(int most = INT_MAX);
    // Nothing waits to be painted.
    bool Idle() const override { return _dirty.empty(); }

  protected:
    void LateUpdate() override { Flush(CELLS_PER_FRAME); }

  private:
    struct Cell {
        zv::Color tile = zv::Color::white();
        zv::Color help = zv::Color::white();
        bool helpShown = false;
        bool dirty = false;
    };
    Cell* At(int cell);
    const Cell* At(int cell) const;
    void MarkDirty(int cell, Cell& c);
    void Paint(int cell, const Cell& c);

    std::shared_ptr<zv::Texture2D> _texture;
    TileLook _look;
    std::vector<Cell> _cells;
    std::vector<int> _dirty;
    int _columns = 0;
    int _rows = 0;
    int _gap = 0;
};

}  // namespace zorvani
