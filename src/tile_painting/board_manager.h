// The game of one tile-painting scene: builds the board of the current picture, gives its
// palette to the colours and both boards, paints tiles with the picked colour and says when the
// last wrong tile is right. Leaves out the flow around it (win panel, help button, picture
// buttons, tutorial): paint_tiles_manager.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "tile_painting/board_ui.h"
#include "tile_painting/color_manager.h"
#include "tile_painting/tile_board.h"

namespace zorvani {

class BoardManager : public zv::Behaviour {
  public:
    static inline zv::Ref<BoardManager> Instance;
    static inline zv::Event<> OnPictureIsCompleteEvent;
    static inline zv::Event<> OnSetupColorsEvent;
    // A painted tile makes a soft pop, at most this often while a finger sweeps.
    static constexpr float PAINT_SOUND_GAP = 0.07f;

    Board board;
    // Scene data.
    zv::Ref<BoardUI> _paintBoard;
    zv::Ref<BoardUI> _visibleDrawBoard;
    std::vector<std::shared_ptr<const PictureData>> _dataPictures;
    int indexCurrentPicture = 0;
    std::shared_ptr<const zv::AudioClip> _paintSound;
    zv::Ref<zv::AudioSource> _audioSource;

    void OnNewGame();
    void TryToPaintTile(int index);
    // True: the next picture (the first after the last); false: the previous one.
    void IncreaseDecreaseIndexPicture(bool nextDraw);
    zv::Color GetCorrectColorForTileIndex(int index) const;
    zv::Color GetCurrentColorForTileIndex(int index) const;
    void ShowHelp(bool isHelping);
    void AllowToPaint(bool v);
    // The picture at indexCurrentPicture; an index outside the list opens the first picture
    // (with a diagnostic line). Null only without pictures.
    const PictureData* currentPicture();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    IColorHandler* _colorHandler = nullptr;
    float _lastPaintSound = -1.f;

    void SetupColors(const PictureData& picture);
    void SetupBoards();
    void PlayPaintSound();
};

}  // namespace zorvani
