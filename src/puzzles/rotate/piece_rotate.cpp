/*
 * Turns a tile on screen to match a counter of quarter turns, then reports whether it stands
 * upright. A tap moves the counter on at once and the start sequence leaves it as it is; both then
 * run the same routine, which waits for the turn before raising the result event. PieceRotable
 * finds the parts in Init, which must run before Configure, since the counter doesn't exist until
 * then.
 */
#include "puzzles/rotate/piece_rotate.h"

#include <cmath>

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "puzzles/core/audio_facade.h"

namespace zorvani::rotate {
namespace {

// A count of 3 gives 270 degrees about z; a missing counter counts as upright.
zv::Vector3 Angle(const IDirectionable* direction) {
    return {0.f, 0.f, static_cast<float>(direction ? direction->GetDirection() : 0) * 90.f};
}

}  // namespace

void PieceRotateMovement::Init(IDirectionable* directionable) {
    _directionable = directionable;
    _isRotating = false;
}

void PieceRotateMovement::SetRotation() {
    transform()->set_localEulerAngles(Angle(_directionable));
}

zv::Routine PieceRotateMovement::RotateTo() {
    const zv::Vector3 target = Angle(_directionable);
    // A tile already there (the first one at the start) reports at once.
    const float off = std::fmod(std::fabs(transform()->localEulerAngles().z - target.z), 360.f);
    // Angles one full circle apart are the same: 270 against -90 differs by 360, which fmod makes
    // 0. A difference just under 360 is rounding around the same angle, hence the second test.
    if (off < 0.01f || off > 359.99f) co_return;
    _isRotating = true;
    zv::Tween turn = zv::DOLocalRotate(transform(), target, TURN_SECONDS);
    co_await turn;
    _isRotating = false;
}

void PieceRotate::Init(IIdentificable* identificable) {
    _identificable = identificable;
    _pieceDirectionable = std::make_unique<PieceRotateDirection>();
    if (PiecePictureImage* image = GetComponent<PiecePictureImage>())
        _effectCorrect.SetImage(image->GetImage());
    _pieceRotateMovement = GetComponent<PieceRotateMovement>();
    if (PieceRotateMovement* movement = _pieceRotateMovement.get())
        movement->Init(_pieceDirectionable.get());
    else
        zv::Log("Rotate tile " + name() + " has no turn");
}

// Changes the counter alone. The tile keeps its angle on screen until ApplyRotation runs, so the
// scrambling is seen as the start animation.
void PieceRotate::SetInitDirection(int direction) {
    if (_pieceDirectionable) _pieceDirectionable->SetDirection(direction);
}

bool PieceRotate::IsCorrect() const {
    return direction() == PieceRotateDirection::CORRECT_DIRECTION;
}

void PieceRotate::OnPointerClick(zv::PointerEventData&) {
    if (AudioFacade* audio = AudioFacade::Instance.get())
        audio->PlayMoveEffect(AudioFacade::CLIP_PICK);
    RotatePiece();
}

// A tap during a turn is dropped, not queued; otherwise the counter would run ahead of the angle
// the tile is turning to.
void PieceRotate::RotatePiece() {
    if (isTurning() || !_pieceDirectionable) return;
    _pieceDirectionable->UpdateDirection();
    ApplyRotation();
}

void PieceRotate::ApplyRotation() {
    StartRoutine(TurnAndCheck());
}

// The check waits for the turn, so the flash and the event come once the tile has come to rest.
// With no movement part it follows at once.
zv::Routine PieceRotate::TurnAndCheck() {
    if (PieceRotateMovement* movement = _pieceRotateMovement.get()) co_await movement->RotateTo();
    CheckCorrectRotation();
}

void PieceRotate::CheckCorrectRotation() {
    const bool upright = IsCorrect();
    if (upright) {
        zv::Log("piece correct rotation");
        _effectCorrect.DoEffect();
    }
    // Raised for a wrong tile too, so listeners also learn of a tile turned away from upright. A
    // tile without an id reports -1.
    CheckedPieceCorrectDirectionEvent.Raise(_identificable ? _identificable->GetId() : -1, upright);
}

void PieceRotable::InitComponents() {
    _identificable = GetComponent<PieceId>();
    _pieceRotate = GetComponent<PieceRotate>();
    _imageSeteable = GetComponent<PiecePictureImage>();
    if (!_identificable || !_pieceRotate || !_imageSeteable)
        zv::Log("Rotate tile " + name() + " misses its parts");
}

void PieceRotable::Init() {
    InitComponents();
    if (PieceRotate* rotate = _pieceRotate.get()) rotate->Init(_identificable.get());
}

void PieceRotable::Configure(const PieceRotableConfigure& configure) {
    if (PieceId* id = _identificable.get()) id->SetId(configure.Id);
    if (PieceRotate* rotate = _pieceRotate.get()) rotate->SetInitDirection(configure.Direction);
    if (PiecePictureImage* image = _imageSeteable.get()) image->SetSprite(configure.Picture);
}

void PieceRotable::OnStartGame() {
    if (PieceRotate* rotate = _pieceRotate.get()) rotate->RunStartAnimation();
}

void PieceRotable::EndAnimation(float seconds) {
    zv::DOPunchScale(transform(), {1.f, 1.f, 1.f}, seconds, 1, 1.f).OnComplete([this] {
        gameObject()->SetActive(false);
    });
}

std::vector<zv::Ref<zv::Behaviour>> PieceListRotate::PieceAnimations() const {
    return {_pieces.begin(), _pieces.end()};
}

}  // namespace zorvani::rotate
