// An on-screen board, the one the child paints or the small preview of the finished picture:
// its tiles laid out by a grid, their colours and help, and painting by press and drag.
// Leaves out the rules: what a painted tile means is the board manager's (board_manager.h).
#pragma once

#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"
#include "tile_painting/tile_board.h"
#include "tile_painting/tile_ui.h"

namespace zorvani {

class BoardTexture;
}  // namespace zorvani

namespace zv {
class Image;
}

namespace zorvani {

// A tile object with its hit area and TileUI; the board names each copy "Tile" + index.
zv::Prefab TileTemplate();

class BoardUI : public zv::Behaviour,
                public zv::IPointerDownHandler,
                public zv::IPointerEnterHandler,
                public zv::IPointerUpHandler {
  public:
    // Scene data.
    zv::Prefab _tileTemplate = TileTemplate();
    bool _isMiniBoardDisplay = false;
    SetupBoard _setup;

    zv::Ref<zv::GridLayoutGroup> _gridLayout;
    std::vector<zv::Ref<TileUI>> _tilesUi;
    bool _isAllowPaintNow = false;
    bool _isPainting = false;
    // Optional: a tile picture over the board that pops on each newly painted tile.
    zv::Ref<zv::Image> _popImage;

    void SetEnablePaint(bool v) { _isAllowPaintNow = v; }
    void ShowHelp(bool value);
    // Indices outside the board are ignored.
    void TilePaint(int index, zv::Color color);
    void HelpTilePaint(int index, zv::Color color);
    // Every tile in palette colour 0.
    void TilesClean();
    // A quick swell of tile `index` in `color`, the feedback of a paint.
    void PopTile(int index, zv::Color color);

    void OnPointerDown(zv::PointerEventData& eventData) override;
    void OnPointerEnter(zv::PointerEventData& eventData) override;
    void OnPointerUp(zv::PointerEventData& eventData) override;

    BoardTexture* boardTexture() const { return _texture.get(); }
    TileUI* TileAt(int index) const;

  protected:
    void Awake() override;
    void Start() override;

  private:
    static constexpr float POP_SCALE = 1.35f;
    static constexpr float POP_SECONDS = 0.2f;

    void PaintTilesUnderPointer(zv::Vector2 position);
    // Every tile on the way from the last painted point: a quick finger crosses several tiles
    // between two frames, and each of them was passed.
    void PaintTilesAlong(zv::Vector2 from, zv::Vector2 to);

    zv::Ref<BoardTexture> _texture;
    int _paintingPointer = 0;
    zv::Vector2 _lastPoint;
    zv::Tween _pop;
    std::vector<zv::RaycastResult> _hits;
};

}  // namespace zorvani
