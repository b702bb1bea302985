// The flip puzzle's pieces: a card whose faces are its part of the chosen picture and of each
// extra picture, turned edge-on to its next face by a tap; the first card is turned right and
// locked at the start. Also the board template that holds the cards.
// Leaves out the faces' pictures (the facade deals them) and the start and end sequences.
#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/ui/event_system.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_piece.h"

namespace zorvani::flip {

class IPictureUpdateable {
  public:
    virtual ~IPictureUpdateable() = default;
    virtual void Init() = 0;
    virtual void UpdatePictureNow() = 0;
    virtual void SetPictureIndex(int indexPicture) = 0;
    virtual void NextIndex() = 0;
    virtual void SetSpriteList(std::vector<PuzzleSprite> sprites) = 0;
    virtual void SetPictureIndexRandom() = 0;
};

class IFlipCheckable {
  public:
    virtual ~IFlipCheckable() = default;
    virtual bool IsCorrect() const = 0;
};

// A card's faces; face 0 is the chosen picture.
class PictureFlipImplementation : public zv::Behaviour,
                                  public IPictureUpdateable,
                                  public IFlipCheckable {
  public:
    void Init() override;
    void UpdatePictureNow() override;
    void SetPictureIndex(int indexPicture) override;
    // The next face, back to the first after the last; shown by the turn.
    void NextIndex() override;
    void SetSpriteList(std::vector<PuzzleSprite> sprites) override;
    // A face other than the first; the first when it is the only one.
    void SetPictureIndexRandom() override;
    bool IsCorrect() const override { return _currentIndex == 0; }

    int currentIndex() const { return _currentIndex; }
    PuzzleSprite CurrentSprite() const;
    const std::vector<PuzzleSprite>& Sprites() const { return _sprites; }

  private:
    std::vector<PuzzleSprite> _sprites;
    zv::Ref<PiecePictureImage> _imageSeteable;
    int _currentIndex = 0;
};

// The turn: edge-on, the new face, and back, 1.1 seconds in all.
class PieceFlipMovement : public zv::Behaviour {
  public:
    static constexpr float HALF_TURN_SECONDS = 0.5f;
    static constexpr float EDGE_ON_SECONDS = 0.1f;

    void Init(IPictureUpdateable* pictureUpdateable);
    zv::Routine Flip();
    bool IsMoving() const { return _isMoving; }

  private:
    IPictureUpdateable* _pictureUpdateable = nullptr;
    bool _isMoving = false;
};

class PieceFlip : public zv::Behaviour, public IPieceAnimations, public zv::IPointerClickHandler {
  public:
    static inline zv::Event<int, bool> CheckedPieceCorrectDirectionEvent;

    void Init(IIdentificable* identificable);
    void Configure(int id, PuzzleSprite correctSprite, const std::vector<PuzzleSprite>& sprites);
    void SetInitPicture(int index);
    void SetNotClickable(bool isNotClickable) { _isNotClickable = isNotClickable; }
    void FlipPiece();
    bool IsCorrect() const { return _flipCheckable && _flipCheckable->IsCorrect(); }
    void OnPointerClick(zv::PointerEventData& eventData) override;

    void AppearAnimation() override;
    void StartAnimation() override;
    void ForzeCorrect() override;
    void EndAnimation(float seconds) override;

    int id() const { return _identificable ? _identificable->GetId() : -1; }
    bool isNotClickable() const { return _isNotClickable; }
    bool isTurning() const { return _pieceFlipMovement && _pieceFlipMovement->IsMoving(); }
    PictureFlipImplementation* faces() const { return _faces.get(); }

  private:
    zv::Routine TurnAndCheck();
    void CheckCorrectPicture();

    zv::Ref<PieceFlipMovement> _pieceFlipMovement;
    zv::Ref<PictureFlipImplementation> _faces;
    IIdentificable* _identificable = nullptr;
    IPictureUpdateable* _pictureUpdateable = nullptr;
    IFlipCheckable* _flipCheckable = nullptr;
    EffectFlashImage _effectCorrect;
    bool _isNotClickable = false;
};

// The root of a board template: the cards; a card's id is its index.
class BoardFlip : public zv::Behaviour {
  public:
    // Scene data.
    std::vector<zv::Ref<PieceFlip>> _pieces;

    int AmountPieces() const { return static_cast<int>(_pieces.size()); }
    std::vector<zv::Ref<zv::Behaviour>> PieceAnimations() const;
};

}  // namespace zorvani::flip
