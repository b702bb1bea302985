/*
 * Runs the painting of one picture on a tile board. OnNewGame resets the board from the current
 * picture, then sets the palette, colours both board views and enables painting. After that
 * TryToPaintTile applies the picked colour to one tile, updates the view and raises the completion
 * event when the board reports that it is complete. The board holds colour indices, and the colour
 * handler turns them into colours for the views.
 */
#include "tile_painting/board_manager.h"

#include <string>

#include "common_ui/effect_sound.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/valid_index.h"

namespace zorvani {

void BoardManager::Awake() {
    Instance = this;
    _colorHandler = GetComponent<ColorManager>();
}

void BoardManager::OnDestroy() {
    // Another manager may have taken Instance since this one's Awake; clearing it unconditionally
    // would drop the newer one.
    if (Instance.get() == this) Instance.reset();
}

const PictureData* BoardManager::currentPicture() {
    if (_dataPictures.empty()) return nullptr;
    // The corrected index is written back, so later calls start from a valid one; this is why the
    // method is not const.
    indexCurrentPicture =
        zv::ValidIndexOrFirst(indexCurrentPicture, static_cast<int>(_dataPictures.size()),
                              "Tile painting: picture", "pictures");
    return _dataPictures[static_cast<std::size_t>(indexCurrentPicture)].get();
}

void BoardManager::OnNewGame() {
    if (BoardUI* paint = _paintBoard.get()) paint->ShowHelp(false);
    const PictureData* picture = currentPicture();
    if (!picture) {
        zv::Log("Tile painting: no picture to paint");
        return;
    }
    zv::Log("Tile painting: new picture " + picture->name);
    // A fresh Board drops the tiles and counts of the previous picture.
    board = Board();
    board.SetRowsCollums(picture->rows, picture->columns);
    board.GetTilesFromArrayInts(picture->GetDataPicture(true));
    board.CalculateIncorrectTiles();
    // The palette must be set before SetupBoards, which looks up each tile's correct colour
    // through the handler.
    SetupColors(*picture);
    SetupBoards();
    AllowToPaint(true);
}

void BoardManager::SetupColors(const PictureData& picture) {
    if (_colorHandler) _colorHandler->SetColors(picture.GetColors());
    OnSetupColorsEvent.Raise();
}

void BoardManager::SetupBoards() {
    BoardUI* paint = _paintBoard.get();
    BoardUI* preview = _visibleDrawBoard.get();
    if (paint) paint->TilesClean();
    for (int i = 0; i < board.TotalTiles(); ++i) {
        zv::Color correct = GetCorrectColorForTileIndex(i);
        if (preview) preview->TilePaint(i, correct);
        if (paint) paint->HelpTilePaint(i, correct);
    }
}

void BoardManager::TryToPaintTile(int index) {
    if (!board.Contains(index) || !_colorHandler) return;
    Tile& tile = board.Tiles()[static_cast<std::size_t>(index)];
    int color = _colorHandler->GetCurrentColorIndex();
    // Compared before the new colour is stored; afterwards the two would be equal, and neither the
    // pop nor the sound would run.
    bool changes = tile.IndexCurrentColor() != color;
    // Must stay ahead of SetCurrentIndexColor, so that it runs on the tile's old colour, while
    // CheckCorrecTile below runs on the new one.
    board.SetWasCorrect(index);
    tile.SetCurrentIndexColor(color);
    if (BoardUI* paint = _paintBoard.get()) {
        paint->TilePaint(index, _colorHandler->GetColorByIndex(color));
        if (changes) paint->PopTile(index, _colorHandler->GetColorByIndex(color));
    }
    board.CheckCorrecTile(index);
    if (changes) PlayPaintSound();
    if (board.CheckIfCompleteAll()) OnPictureIsCompleteEvent.Raise();
}

void BoardManager::PlayPaintSound() {
    auto now = static_cast<float>(zv::Time::time);
    // A negative time means no sound has played yet. A skipped call leaves the time alone, so the
    // gap counts from the last sound played: after one at 2.00, a tile at 2.05 is silent and one
    // at 2.08 sounds.
    if (_lastPaintSound >= 0.f && now - _lastPaintSound < PAINT_SOUND_GAP) return;
    _lastPaintSound = now;
    PlayEffectSound(_audioSource.get(), _paintSound);
}

void BoardManager::IncreaseDecreaseIndexPicture(bool nextDraw) {
    int count = static_cast<int>(_dataPictures.size());
    if (count == 0) return;
    currentPicture();  // an index outside the list counts from the first picture
    // Stepping back adds count - 1 because % of a negative number stays negative in C++. With five
    // pictures, back from 0 gives 4 % 5 = 4, and forward from 4 gives 5 % 5 = 0. The early return
    // above avoids dividing by zero.
    indexCurrentPicture = (indexCurrentPicture + (nextDraw ? 1 : count - 1)) % count;
}

zv::Color BoardManager::GetCorrectColorForTileIndex(int index) const {
    // White stands in when the index is off the board or there is no colour handler.
    if (!board.Contains(index) || !_colorHandler) return zv::Color::white();
    return _colorHandler->GetColorByIndex(
        board.Tiles()[static_cast<std::size_t>(index)].IndexCorrectColor());
}

zv::Color BoardManager::GetCurrentColorForTileIndex(int index) const {
    if (!board.Contains(index) || !_colorHandler) return zv::Color::white();
    return _colorHandler->GetColorByIndex(
        board.Tiles()[static_cast<std::size_t>(index)].IndexCurrentColor());
}

void BoardManager::ShowHelp(bool isHelping) {
    if (BoardUI* paint = _paintBoard.get()) paint->ShowHelp(isHelping);
}

void BoardManager::AllowToPaint(bool v) {
    if (BoardUI* paint = _paintBoard.get()) paint->SetEnablePaint(v);
}

}  // namespace zorvani
