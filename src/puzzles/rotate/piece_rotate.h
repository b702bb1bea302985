// The rotate puzzle's pieces: a tile of the chosen picture that a tap turns by a quarter turn,
// upright again after four, with its quarter-turn counter, its turn animation and its record;
// and the board template that holds the tiles.
// Leaves out the start and end sequences (the shared sequence controller runs them).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/ui/event_system.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_piece.h"

namespace zorvani::rotate {

class IDirectionable {
  public:
    virtual ~IDirectionable() = default;
    virtual int GetDirection() const = 0;
    virtual void SetDirection(int direction) = 0;
    virtual void UpdateDirection() = 0;
};

// Quarter turns away from upright, 0 to 3.
class PieceRotateDirection : public IDirectionable {
  public:
    static constexpr int CORRECT_DIRECTION = 0;
    static constexpr int MAX_DIRECTION = 3;

    int GetDirection() const override { return _currentDirection; }
    // Any whole number of quarter turns lands in 0 to 3.
    void SetDirection(int direction) override { _currentDirection = ((direction % 4) + 4) % 4; }
    void UpdateDirection() override {
        _currentDirection =
            _currentDirection == MAX_DIRECTION ? CORRECT_DIRECTION : _currentDirection + 1;
    }

  private:
    int _currentDirection = CORRECT_DIRECTION;
};

class IPieceRotable {
  public:
    virtual ~IPieceRotable() = default;
    virtual void Init(IDirectionable* directionable) = 0;
    virtual void SetRotation() = 0;
    virtual zv::Routine RotateTo() = 0;
    virtual bool IsRotating() const = 0;
};

class IStartAnimable {
  public:
    virtual ~IStartAnimable() = default;
    virtual void RunStartAnimation() = 0;
};

class PieceRotateMovement : public zv::Behaviour, public IPieceRotable {
  public:
    static constexpr float TURN_SECONDS = 0.5f;

    void Init(IDirectionable* directionable) override;
    // The counter's angle at once.
    void SetRotation() override;
    // Turns to the counter's angle the short way; 3 to 0 goes on in the taps' sense.
    zv::Routine RotateTo() override;
    bool IsRotating() const override { return _isRotating; }

  private:
    IDirectionable* _directionable = nullptr;
    bool _isRotating = false;
};

class PieceRotate : public zv::Behaviour, public IStartAnimable, public zv::IPointerClickHandler {
  public:
    static inline zv::Event<int, bool> CheckedPieceCorrectDirectionEvent;

    void Init(IIdentificable* identificable);
    void SetInitDirection(int direction);
    void RotatePiece();
    void ApplyRotation();
    void CheckCorrectRotation();
    bool IsCorrect() const;
    void RunStartAnimation() override { ApplyRotation(); }
    void OnPointerClick(zv::PointerEventData& eventData) override;

    int direction() const { return _pieceDirectionable ? _pieceDirectionable->GetDirection() : 0; }
    bool isTurning() const { return _pieceRotateMovement && _pieceRotateMovement->IsRotating(); }

  private:
    zv::Routine TurnAndCheck();

    std::unique_ptr<IDirectionable> _pieceDirectionable;
    IIdentificable* _identificable = nullptr;
    zv::Ref<PieceRotateMovement> _pieceRotateMovement;
    EffectFlashImage _effectCorrect;
};

// The record one tile is configured with.
class PieceRotableConfigure : public PieceConfiguration {
  public:
    PieceRotableConfigure(int id, int direction, PuzzleSprite picture)
        : PieceConfiguration(id, picture), Id(id), Direction(direction), Picture(picture) {}
    bool HasMultipleImages() const override { return false; }

    int Id;
    int Direction;
    PuzzleSprite Picture;
};

class PieceRotable : public Piece<PieceRotableConfigure>, public IPieceAnimations {
  public:
    void Configure(const PieceRotableConfigure& configure) override;
    void Init() override;
    void OnStartGame() override;
    void InitComponents();

    // The tiles show from the start; their start move is their first turn.
    void StartAnimation() override { OnStartGame(); }
    void ForzeCorrect() override { OnStartGame(); }
    void EndAnimation(float seconds) override;

    PieceRotate* Rotate() const { return _pieceRotate.get(); }
    int id() const { return _identificable ? _identificable->GetId() : -1; }

  private:
    zv::Ref<PieceId> _identificable;
    zv::Ref<PiecePictureImage> _imageSeteable;
    zv::Ref<PieceRotate> _pieceRotate;
};

// The root of a board template: the tiles; a tile's id is its index.
class PieceListRotate : public zv::Behaviour {
  public:
    // Scene data.
    std::vector<zv::Ref<PieceRotable>> _pieces;

    std::vector<zv::Ref<zv::Behaviour>> PieceAnimations() const;
};

}  // namespace zorvani::rotate
