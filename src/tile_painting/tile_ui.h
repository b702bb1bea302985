// One tile of an on-screen board: its index, its two images (the coloured square and the help
// dot with the correct colour), and the hit area that tells its board when a finger comes over.
// Leaves out drawing: both images are layers of the tile's cell in the board's texture.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace zorvani {

class BoardTexture;
class BoardUI;

// Takes the tile's hits and draws nothing.
class TileHitArea : public zv::Graphic {
  protected:
    void OnPopulateMesh(zv::UIMesh&, zv::Rect, const zv::MeshContext&) override {}
    uint64_t MeshKey() const override { return 1; }
};

// One of a tile's images: a layer of its cell in the board's texture.
class TileImage {
  public:
    enum class Layer { Tile, Help };

    void Bind(BoardTexture* board, int cell, Layer layer);
    void SetColor(zv::Color color);
    void SetShown(bool shown);
    zv::Color color() const;
    bool shown() const;

  private:
    zv::Ref<BoardTexture> _board;
    int _cell = -1;
    Layer _layer = Layer::Tile;
};

class TileUI : public zv::Behaviour, public zv::IPointerEnterHandler {
  public:
    TileImage _tileImage;
    TileImage _helpImage;
    int _tileIndex = 0;

    int TileIndex() const { return _tileIndex; }
    // Shows tile `index` of `board`, drawn in `texture`.
    void Bind(BoardUI* board, BoardTexture* texture, int index);
    // Neither image takes the pointer any more, and the help stays hidden.
    void DisableTile();
    void SetColorTile(zv::Color color) { _tileImage.SetColor(color); }
    void SetColorHelp(zv::Color color) { _helpImage.SetColor(color); }
    void MustDisplayHelp(bool must) { _helpImage.SetShown(must); }

    // A finger moving onto the tile: the board paints under it while a press paints.
    void OnPointerEnter(zv::PointerEventData& eventData) override;

  private:
    zv::Ref<BoardUI> _board;
};

}  // namespace zorvani
