// The slide puzzle's pieces: a band that rolls a reel of pictures (the chosen one first, then
// extras) up and down through three cells until it shows its strip of the chosen picture,
// then flashes, loses its buttons and stays; and the board template that holds the bands.
// Leaves out the reels' pictures (the facade gives them) and the start and end sequences.
#pragma once

#include <array>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_piece.h"

namespace zv {
class Animator;
class Button;
class RectTransform;
}  // namespace zv

namespace zorvani::slide {

// One cell of a band: the picture it shows, its flash and its pop at the end.
class PieceSlide : public zv::Behaviour {
  public:
    void InitComponents();
    void EndAnimation(float seconds);
    void CorrectAnimation() { _effectFlashImage.DoEffect(); }
    IIdentificable* Identificable() const { return _identificable.get(); }
    IImageSeteable* ImageSeteable() const { return _imageSeteable.get(); }

  private:
    zv::Ref<PieceId> _identificable;
    zv::Ref<PiecePictureImage> _imageSeteable;
    EffectFlashImage _effectFlashImage;
};

class BandSlide : public zv::Behaviour, public IPieceAnimations {
  public:
    static inline zv::Event<int, bool> CheckedPieceCorrectEvent;
    // The trigger that takes the band's buttons away.
    static constexpr const char* DISAPPEAR = "Disappear";
    // Cells sit this far above and below the centre one.
    static constexpr float CELL_PITCH = 680.f;

    // Scene data.
    std::array<zv::Ref<PieceSlide>, 3> _pieceSlideGroup;
    zv::Ref<zv::RectTransform> _parentSlides;
    zv::Ref<zv::Animator> _buttonsAnimator;
    std::vector<zv::Ref<zv::Button>> buttonsMove;
    float _duration = 0.3f;

    void Init();
    void Configure(int id, PuzzleSprite correctSprite, const std::vector<PuzzleSprite>& sprites,
                   zv::Transform* parentButtons);
    void MoveDown();
    void MoveUp();
    bool IsCorrect() const { return _centerSpriteIndex == 0; }
    int SpritesGroupLimit() const { return static_cast<int>(_sprites.size()); }
    const std::array<zv::Ref<PieceSlide>, 3>& PieceSlides() const { return _pieceSlideGroup; }

    void AppearAnimation() override;
    void StartAnimation() override;
    void ForzeCorrect() override;
    void EndAnimation(float seconds) override;

    int id() const { return _identificable ? _identificable->GetId() : -1; }
    bool isMoving() const { return _isMoving; }
    int centerSpriteIndex() const { return _centerSpriteIndex; }
    int upSpriteIndex() const { return _upSpriteIndex; }
    int downSpriteIndex() const { return _downSpriteIndex; }
    PieceSlide* centerCell() const { return Cell(_centerPieceIndex); }
    const std::vector<PuzzleSprite>& reel() const { return _sprites; }

  private:
    PieceSlide* Cell(int index) const;
    zv::Routine Roll(bool down);
    zv::Routine StartMoves(int count, bool down);
    void Relocate();
    int Wrap(int k) const;
    void UpdateIndices();
    void ShowPictures();
    void CheckIfIsCorrect();

    zv::Ref<PieceId> _identificable;
    std::vector<PuzzleSprite> _sprites;
    int _centerPieceIndex = 1, _upPieceIndex = 2, _downPieceIndex = 0;
    int _centerSpriteIndex = 0, _downSpriteIndex = 0, _upSpriteIndex = 0;
    bool _isMoving = false;
};

// The root of a board template: the bands from left to right; a band's id is its index.
class PieceListSlide : public zv::Behaviour {
  public:
    // Scene data.
    std::vector<zv::Ref<BandSlide>> _pieces;

    std::vector<zv::Ref<zv::Behaviour>> PieceAnimations() const;
};

}  // namespace zorvani::slide
