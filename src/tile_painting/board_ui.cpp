/*
 * Builds a grid of tile objects that share one board texture, then turns presses and drags over
 * them into paint requests. Awake must have the setup and the mini flag in place, since it reads
 * sizes and tile count from them once. A press records the pointer and its position, each entered
 * tile extends the path from there, and a raycast at points along that path finds the tiles to
 * pass to BoardManager. Colours are set separately, through TilePaint, HelpTilePaint and
 * TilesClean, so a pointer event does not change a tile's colour here.
 */
#include "tile_painting/board_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"
#include "tile_painting/board_manager.h"
#include "tile_painting/board_texture.h"
#include "tile_painting/color_manager.h"

namespace zorvani {

zv::Prefab TileTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* go = zv::GameObject::CreateUI("Tile", parent);
        go->AddComponent<TileHitArea>();
        go->AddComponent<TileUI>();
        return go;
    };
}

void BoardUI::Awake() {
    auto* rect = static_cast<zv::RectTransform*>(transform());
    zv::GridLayoutGroup* grid = GetComponent<zv::GridLayoutGroup>();
    if (!grid) grid = gameObject()->AddComponent<zv::GridLayoutGroup>();
    _gridLayout = grid;
    zv::Vector2 cell = _isMiniBoardDisplay ? _setup.CellSizeMiniBoard() : _setup.CellSizeBigBoard();
    grid->constraint = zv::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = _setup.Columns();
    grid->cellSize = cell;
    grid->spacing = {_setup.SpaceBetweenTile(), _setup.SpaceBetweenTile()};
    rect->set_sizeDelta(_isMiniBoardDisplay ? _setup.SizeDeltaMiniBoard()
                                            : _setup.SizeDeltaBigBoard());

    // An image already on the object is reused with its settings; the preview board relies on
    // this, because its image is added beforehand with raycastTarget off.
    zv::RawImage* image = GetComponent<zv::RawImage>();
    if (!image) image = gameObject()->AddComponent<zv::RawImage>();
    BoardTexture* texture = GetComponent<BoardTexture>();
    if (!texture) texture = gameObject()->AddComponent<BoardTexture>();
    _texture = texture;
    // Tile size in texture pixels, from the cell's width alone, so cells are taken as square.
    // Rounding picks the nearest whole pixel: 60.8 becomes 61, where a plain cast would give 60.
    int size = static_cast<int>(std::lround(cell.x * BoardTexture::PIXELS_PER_UNIT));
    texture->Setup(image, _setup.Rows(), _setup.Columns(), _setup.SpaceBetweenTile(),
                   TileLook::Load(size));

    int count = _setup.Rows() * _setup.Columns();
    _tilesUi.clear();
    _tilesUi.reserve(static_cast<std::size_t>(count));
    // Indices run from 0 to rows x columns - 1: a board of 3 rows and 4 columns makes tiles 0 to
    // 11.
    for (int i = 0; i < count; ++i) {
        zv::GameObject* go = zv::Instantiate(_tileTemplate, transform());
        if (!go) continue;
        go->set_name("Tile" + std::to_string(i));
        TileUI* tile = go->GetComponent<TileUI>();
        // The template is scene data, so one without a TileUI is accepted and gets it here.
        if (!tile) tile = go->AddComponent<TileUI>();
        tile->Bind(this, texture, i);
        _tilesUi.emplace_back(tile);
    }
}

void BoardUI::Start() {
    if (!_isMiniBoardDisplay) return;
    _isAllowPaintNow = false;
    for (const zv::Ref<TileUI>& t : _tilesUi)
        if (TileUI* tile = t.get()) tile->DisableTile();
}

// Gives null for an index outside the list and for a tile that no longer exists; TilePaint,
// HelpTilePaint and PopTile rely on this check instead of their own.
TileUI* BoardUI::TileAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_tilesUi.size())) return nullptr;
    return _tilesUi[static_cast<std::size_t>(index)].get();
}

void BoardUI::ShowHelp(bool value) {
    for (const zv::Ref<TileUI>& t : _tilesUi)
        if (TileUI* tile = t.get()) tile->MustDisplayHelp(value);
}

void BoardUI::TilePaint(int index, zv::Color color) {
    if (TileUI* tile = TileAt(index)) tile->SetColorTile(color);
}

void BoardUI::HelpTilePaint(int index, zv::Color color) {
    if (TileUI* tile = TileAt(index)) tile->SetColorHelp(color);
}

void BoardUI::TilesClean() {
    ColorManager* colors = ColorManager::Instance.get();
    zv::Color blank = colors ? colors->GetColorByIndex(0) : zv::Color::white();
    for (const zv::Ref<TileUI>& t : _tilesUi)
        if (TileUI* tile = t.get()) tile->SetColorTile(blank);
}

void BoardUI::PopTile(int index, zv::Color color) {
    zv::Image* pop = _popImage.get();
    TileUI* tile = TileAt(index);
    if (!pop || !tile) return;
    auto* rect = static_cast<zv::RectTransform*>(pop->transform());
    auto* cell = static_cast<zv::RectTransform*>(tile->transform());
    // With both anchors on one point, sizeDelta is the image's full size and not an addition to
    // its parent's.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->set_sizeDelta(cell->rect().size());
    rect->set_position(cell->position());
    pop->color = color;
    pop->gameObject()->SetActive(true);
    // An earlier pop still running would keep changing the scale and hide the image at its own
    // end, so it stops before the new one starts.
    _pop.Kill();
    // From() runs the tween from POP_SCALE back to the current scale, here 1.35 to 1. Without this
    // reset, a pop cut short at 1.2 would make 1.2 the resting size.
    pop->transform()->set_localScale({1.f, 1.f, 1.f});
    zv::Ref<zv::Image> ref = pop;
    _pop = zv::DOScale(pop->transform(), POP_SCALE, POP_SECONDS)
               .From()
               .SetEase(zv::EaseType::OutBack)
               .OnComplete([ref] {
                   if (ref) ref->gameObject()->SetActive(false);
               });
}

void BoardUI::OnPointerDown(zv::PointerEventData& eventData) {
    // While one pointer paints, a second press is ignored, so _paintingPointer and _lastPoint stay
    // with the first.
    if (!_isAllowPaintNow || _isPainting) return;
    _isPainting = true;
    _paintingPointer = eventData.pointerId;
    _lastPoint = eventData.position;
    PaintTilesUnderPointer(eventData.position);
}

void BoardUI::OnPointerEnter(zv::PointerEventData& eventData) {
    // Only the finger that started painting paints; others resting on the board do not.
    if (!_isPainting || !_isAllowPaintNow || eventData.pointerId != _paintingPointer) return;
    PaintTilesAlong(_lastPoint, eventData.position);
    _lastPoint = eventData.position;
}

// Paints at points spaced evenly between the two ends, then at `to`; `from` is left out because
// the previous event painted there. With 60 x 60 tiles the step is 20, so a move of 150 gives 7
// steps at 1/8 to 7/8 of the way, 18.75 apart.
void BoardUI::PaintTilesAlong(zv::Vector2 from, zv::Vector2 to) {
    // Steps of a third of a tile on screen, so no tile the line crosses is stepped over.
    zv::Rect tile = _tilesUi.empty() || !_tilesUi.front()
                        ? zv::Rect{}
                        : zv::UIRaycast::ScreenRectOf(
                              static_cast<zv::RectTransform*>(_tilesUi.front()->transform()));
    // The floor of 1 keeps the division below valid when there is no tile to measure.
    float step = std::max(std::min(tile.width, tile.height) / 3.f, 1.f);
    constexpr int MAX_STEPS = 256;
    // The cap bounds the number of raycasts one event can cause.
    int steps = std::clamp(static_cast<int>((to - from).magnitude() / step), 0, MAX_STEPS);
    for (int i = 1; i <= steps; ++i)
        PaintTilesUnderPointer(from + (to - from) *
                                          (static_cast<float>(i) / static_cast<float>(steps + 1)));
    PaintTilesUnderPointer(to);
}

void BoardUI::OnPointerUp(zv::PointerEventData& eventData) {
    // Another finger lifting must not end the stroke.
    if (eventData.pointerId == _paintingPointer) _isPainting = false;
}

void BoardUI::PaintTilesUnderPointer(zv::Vector2 position) {
    BoardManager* manager = BoardManager::Instance.get();
    zv::EventSystem* events = zv::EventSystem::current();
    if (!manager || !events) return;
    events->RaycastAll(position, _hits);
    for (const zv::RaycastResult& hit : _hits) {
        zv::GameObject* go = hit.gameObject.get();
        TileUI* tile = go ? go->GetComponent<TileUI>() : nullptr;
        // The raycast also returns other objects and tiles of other boards; the parent check keeps
        // this board's own. Neighbouring points often hit the same tile, so TryToPaintTile can be
        // asked for one index several times in a stroke.
        if (tile && go->transform()->parent() == transform())
            manager->TryToPaintTile(tile->TileIndex());
    }
}

}  // namespace zorvani
