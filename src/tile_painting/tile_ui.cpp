/*
 * Joins a tile on screen to its cell in a board's shared texture. Colour and visibility calls on
 * the tile go to one of its two images, which forward them with the cell index to the texture's
 * matching layer. Pointer entry takes the other way, up to the owning board.
 */
#include "tile_painting/tile_ui.h"

#include "tile_painting/board_texture.h"
#include "tile_painting/board_ui.h"

namespace zorvani {

void TileImage::Bind(BoardTexture* board, int cell, Layer layer) {
    _board = board;
    _cell = cell;
    _layer = layer;
}

void TileImage::SetColor(zv::Color color) {
    // The reference is looked up on each call; with no board behind it, setters do nothing and the
    // getters report a clear colour and not shown.
    BoardTexture* board = _board.get();
    if (!board) return;
    if (_layer == Layer::Tile)
        board->SetTileColor(_cell, color);
    else
        board->SetHelpColor(_cell, color);
}

void TileImage::SetShown(bool shown) {
    // The coloured square always shows; only the help comes and goes.
    if (BoardTexture* board = _board.get(); board && _layer == Layer::Help)
        board->SetHelpShown(_cell, shown);
}

zv::Color TileImage::color() const {
    BoardTexture* board = _board.get();
    if (!board) return zv::Color::clear();
    return _layer == Layer::Tile ? board->tileColor(_cell) : board->helpColor(_cell);
}

bool TileImage::shown() const {
    BoardTexture* board = _board.get();
    if (!board) return false;
    return _layer == Layer::Tile || board->helpShown(_cell);
}

void TileUI::Bind(BoardUI* board, BoardTexture* texture, int index) {
    _board = board;
    _tileIndex = index;
    // Both images get the tile's index as their cell, so the board's tile order and the texture's
    // cell order must agree.
    _tileImage.Bind(texture, index, TileImage::Layer::Tile);
    _helpImage.Bind(texture, index, TileImage::Layer::Help);
}

void TileUI::DisableTile() {
    // Turning off the raycast target stops the hits while the object and its colour stay in place.
    if (auto* hit = GetComponent<TileHitArea>()) hit->raycastTarget = false;
    MustDisplayHelp(false);
}

void TileUI::OnPointerEnter(zv::PointerEventData& eventData) {
    if (BoardUI* board = _board.get()) board->OnPointerEnter(eventData);
}

}  // namespace zorvani
