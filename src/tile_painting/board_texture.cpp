/*
 * Paints a board of tiles into one texture on the CPU. Setup sizes the texture, resets the cells
 * and queues them all; the setters then change a cell's state and queue it if its picture changes.
 * Flush takes cells from the front of that queue, has Paint blend shade, help dot and gloss into
 * the texture, and applies the result once per batch. A cell's dirty flag and its place in the
 * queue must change together, or it would be painted twice or not at all.
 */
#include "tile_painting/board_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/pixel_ops.h"
#include "platform/services/resources.h"
#include "platform/ui/image.h"

namespace zorvani {
namespace {

// The art at `size` x `size` straight RGBA; empty when it cannot be read.
std::vector<uint8_t> ArtPixels(std::string_view path, int size) {
    std::shared_ptr<zv::Texture2D> art =
        zv::LoadTextureAsset(zv::Resources::Root(), path, zv::AssetPixels::Readable);
    // The blending below reads four bytes per pixel, so art in another format is treated as
    // unreadable.
    if (!art || art->format() != zv::TextureFormat::RGBA32) return {};
    std::vector<uint8_t> pixels;
    zv::PixelView dst = zv::PixelsOf(pixels, size, size);
    if (!zv::ScalePixels(zv::PixelsOf(static_cast<const zv::Texture2D&>(*art)), dst,
                         zv::ScaleFilter::AreaAverage))
        return {};
    return pixels;
}

// a * b / 255, rounded, for bytes.
int Mul(int a, int b) {
    // Divides by 255 with shifts only: for 255 and 128, t is 32768, and (32768 + 128) >> 8 gives
    // 128. Multiplying by 255 returns the other value unchanged, and by 0 gives 0.
    int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// `src` with alpha `sa` over the straight-alpha pixel `dst` (all 0..255).
void Over(const int* src, int sa, int* dst) {
    // Besides saving work, this keeps the division below from dividing by zero, as oa is then at
    // least 1.
    if (sa == 0) return;
    // With an opaque pixel below or an opaque source, no division is needed. The result is opaque
    // in both cases.
    if (dst[3] == 255 || sa == 255) {
        for (int k = 0; k < 3; ++k) dst[k] = Mul(src[k], sa) + Mul(dst[k], 255 - sa);
        dst[3] = dst[3] == 255 ? 255 : sa + Mul(dst[3], 255 - sa);
        return;
    }
    // Only the rounded corners are see-through; there the general formula is worth its division.
    int da = Mul(dst[3], 255 - sa);
    int oa = sa + da;
    // Each colour is weighted by its share of the final alpha, with oa / 2 added for rounding.
    // White at alpha 128 over black at alpha 128 gives da 64 and oa 192, so each channel becomes
    // (32640 + 96) / 192 = 170.
    for (int k = 0; k < 3; ++k) dst[k] = (src[k] * sa + dst[k] * da + oa / 2) / oa;
    dst[3] = oa;
}

}  // namespace

TileLook TileLook::Plain(int size) {
    TileLook look;
    look.size = size;
    std::size_t bytes = static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4;
    // A shade of 255 in every channel lets the tile colour through unchanged, and a gloss with
    // zero alpha is skipped in Paint.
    look.shade.assign(bytes, 255);
    look.gloss.assign(bytes, 0);
    look.help.assign(bytes, 0);
    zv::PixelView dot = zv::PixelsOf(look.help, size, size);
    float half = static_cast<float>(size) / 2.f;
    // The radius is 0.42 of half the cell: at size 100 the dot has radius 21.
    zv::FillDisc(dot, {half, half}, half * 0.42f, {255, 255, 255, 255});
    return look;
}

TileLook TileLook::Load(int size) {
    TileLook look;
    look.size = size;
    look.shade = ArtPixels(TILE_SHADE_SPRITE, size);
    look.help = ArtPixels(TILE_HELP_SPRITE, size);
    look.gloss = ArtPixels(TILE_GLOSS_SPRITE, size);
    // One missing layer replaces all three, so that the layers of a look share one size; Paint
    // indexes them with the same offset.
    if (look.shade.empty() || look.help.empty() || look.gloss.empty()) {
        zv::Log("Tile painting: the tile art is missing; tiles are drawn plain");
        return Plain(size);
    }
    return look;
}

void BoardTexture::Setup(zv::RawImage* image, int rows, int columns, float gap, TileLook look) {
    _rows = std::max(rows, 0);
    _columns = std::max(columns, 0);
    _look = std::move(look);
    _gap = static_cast<int>(std::lround(gap * PIXELS_PER_UNIT));
    int size = _look.size;
    // Gaps lie only between cells: three columns of 100 pixels with a gap of 4 make 308. A board
    // without cells comes to 0 and still gets a 1 x 1 texture below.
    int width = _columns * size + std::max(_columns - 1, 0) * _gap;
    int height = _rows * size + std::max(_rows - 1, 0) * _gap;
    _texture = std::make_shared<zv::Texture2D>(std::max(width, 1), std::max(height, 1));
    _texture->name = "TileBoard";
    _texture->Fill({0, 0, 0, 0});
    _texture->Apply();
    _cells.assign(static_cast<std::size_t>(_rows) * static_cast<std::size_t>(_columns), Cell{});
    _dirty.clear();
    // The texture starts clear, so every cell is queued even though none has changed its default
    // colours.
    for (int i = 0; i < cells(); ++i) MarkDirty(i, _cells[static_cast<std::size_t>(i)]);
    if (image) image->texture = _texture;
}

BoardTexture::Cell* BoardTexture::At(int cell) {
    if (cell < 0 || cell >= cells()) return nullptr;
    return &_cells[static_cast<std::size_t>(cell)];
}

const BoardTexture::Cell* BoardTexture::At(int cell) const {
    if (cell < 0 || cell >= cells()) return nullptr;
    return &_cells[static_cast<std::size_t>(cell)];
}

void BoardTexture::MarkDirty(int cell, Cell& c) {
    // The flag keeps a cell in the queue once. Changed again while waiting, it keeps its place and
    // is painted with its latest colours.
    if (c.dirty) return;
    c.dirty = true;
    _dirty.push_back(cell);
}

void BoardTexture::SetTileColor(int cell, zv::Color color) {
    Cell* c = At(cell);
    if (!c || c->tile == color) return;
    c->tile = color;
    MarkDirty(cell, *c);
}

void BoardTexture::SetHelpColor(int cell, zv::Color color) {
    Cell* c = At(cell);
    if (!c || c->help == color) return;
    c->help = color;
    // A hidden dot's colour is only stored; SetHelpShown queues the cell when the dot appears.
    if (c->helpShown) MarkDirty(cell, *c);
}

void BoardTexture::SetHelpShown(int cell, bool shown) {
    Cell* c = At(cell);
    if (!c || c->helpShown == shown) return;
    c->helpShown = shown;
    MarkDirty(cell, *c);
}

zv::Color BoardTexture::tileColor(int cell) const {
    const Cell* c = At(cell);
    return c ? c->tile : zv::Color::clear();
}

zv::Color BoardTexture::helpColor(int cell) const {
    const Cell* c = At(cell);
    return c ? c->help : zv::Color::clear();
}

bool BoardTexture::helpShown(int cell) const {
    const Cell* c = At(cell);
    return c && c->helpShown;
}

zv::RectInt BoardTexture::CellRect(int cell) const {
    if (cell < 0 || cell >= cells() || _columns == 0) return {};
    int row = cell / _columns;  // from the top
    int column = cell % _columns;
    int size = _look.size;
    int x = column * (size + _gap);
    // Cells count from the top row but pixel rows from the bottom, so the row is flipped. With
    // three rows, size 100 and gap 4, cell 0 starts at y 208 and the last row at y 0.
    int y = (_rows - 1 - row) * (size + _gap);
    return {x, y, size, size};
}

void BoardTexture::Paint(int cell, const Cell& c) {
    zv::RectInt r = CellRect(cell);
    if (IsEmpty(r) || !_texture) return;
    std::span<uint8_t> dst = _texture->mutableRawData();
    int size = _look.size;
    int pitch = _texture->width() * 4;
    zv::Color32 tile = zv::Color32::From(c.tile);
    zv::Color32 help = zv::Color32::From(c.help);
    const int tint[4] = {tile.r, tile.g, tile.b, tile.a};
    const int helpTint[3] = {help.r, help.g, help.b};
    for (int y = 0; y < size; ++y) {
        uint8_t* out = dst.data() + static_cast<std::ptrdiff_t>(r.y + y) * pitch +
                       static_cast<std::ptrdiff_t>(r.x) * 4;
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) * 4;
        for (int x = 0; x < size; ++x, out += 4) {
            const std::size_t at = row + static_cast<std::size_t>(x) * 4;
            const uint8_t* s = &_look.shade[at];
            int px[4] = {Mul(s[0], tint[0]), Mul(s[1], tint[1]), Mul(s[2], tint[2]),
                         Mul(s[3], tint[3])};
            // The order of the layers matters: the dot goes over the tinted shade, and the
            // untinted gloss over both. Pixels with zero alpha in a layer are skipped.
            if (c.helpShown && _look.help[at + 3] > 0) {
                const uint8_t* h = &_look.help[at];
                const int src[3] = {Mul(h[0], helpTint[0]), Mul(h[1], helpTint[1]),
                                    Mul(h[2], helpTint[2])};
                Over(src, h[3], px);
            }
            if (const uint8_t* g = &_look.gloss[at]; g[3] > 0) {
                const int src[3] = {g[0], g[1], g[2]};
                Over(src, g[3], px);
            }
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(px[k]);
        }
    }
    _texture->MarkChanged(r);
}

void BoardTexture::Flush(int most) {
    // Rejecting most <= 0 also keeps a negative value from turning into a huge count in the cast
    // below.
    if (_dirty.empty() || most <= 0) return;
    std::size_t count = std::min(_dirty.size(), static_cast<std::size_t>(most));
    for (std::size_t i = 0; i < count; ++i) {
        int cell = _dirty[i];
        Cell& c = _cells[static_cast<std::size_t>(cell)];
        c.dirty = false;
        Paint(cell, c);
    }
    // Erased after the loop, which reads the queue by index. With 256 cells waiting and 64 per
    // call, four calls empty it.
    _dirty.erase(_dirty.begin(), _dirty.begin() + static_cast<std::ptrdiff_t>(count));
    _texture->Apply();
}

}  // namespace zorvani
