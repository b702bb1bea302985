/*
 * Turns a card between its faces and reports after each turn whether face 0 is showing. A tap or
 * the start step first changes the face index, then TurnAndCheck runs the turn, which swaps the
 * sprite while the card is edge-on, and finally raises the static event with the card's id.
 * PieceFlip::Init must run before Configure, because it finds the components that Configure fills.
 */
#include "puzzles/flip/piece_flip.h"

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "puzzles/core/audio_facade.h"
#include "puzzles/core/picture_order.h"

namespace zorvani::flip {

void PictureFlipImplementation::Init() {
    _imageSeteable = GetComponent<PiecePictureImage>();
    if (!_imageSeteable) zv::Log("Flip card " + name() + " has no picture image");
    _currentIndex = 0;
}

PuzzleSprite PictureFlipImplementation::CurrentSprite() const {
    // SetPictureIndex stores its index unchecked, so the range is tested here; outside it, or with
    // no faces, the sprite is null.
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_sprites.size())) return nullptr;
    return _sprites[static_cast<std::size_t>(_currentIndex)];
}

void PictureFlipImplementation::UpdatePictureNow() {
    if (PiecePictureImage* image = _imageSeteable.get()) image->SetSprite(CurrentSprite());
}

void PictureFlipImplementation::SetPictureIndex(int indexPicture) {
    _currentIndex = indexPicture;
    UpdatePictureNow();
}

void PictureFlipImplementation::NextIndex() {
    const int faces = static_cast<int>(_sprites.size());
    // With 5 faces, index 4 goes to 5 % 5 = 0. The test for faces avoids a modulo by zero.
    _currentIndex = faces > 0 ? (_currentIndex + 1) % faces : 0;
}

void PictureFlipImplementation::SetSpriteList(std::vector<PuzzleSprite> sprites) {
    _sprites = std::move(sprites);
}

void PictureFlipImplementation::SetPictureIndexRandom() {
    // Changes the index only; the old picture stays visible until the turn calls UpdatePictureNow.
    _currentIndex = RandomWrongFace(static_cast<int>(_sprites.size()));
}

void PieceFlipMovement::Init(IPictureUpdateable* pictureUpdateable) {
    _pictureUpdateable = pictureUpdateable;
    _isMoving = false;
}

zv::Routine PieceFlipMovement::Flip() {
    // FlipPiece refuses to act while this is set, so a tap cannot change the face in the middle of
    // a turn.
    _isMoving = true;
    zv::Tween away = zv::DOLocalRotate(transform(), {0.f, 90.f, 0.f}, HALF_TURN_SECONDS);
    co_await away;
    if (_pictureUpdateable) _pictureUpdateable->UpdatePictureNow();
    co_await zv::Seconds(EDGE_ON_SECONDS);
    // 90 and 270 degrees are both edge-on, so the jump does not show, and the card comes to rest
    // at 0 with the new face the right way round.
    transform()->set_localEulerAngles({0.f, 270.f, 0.f});
    zv::Tween back = zv::DOLocalRotate(transform(), {0.f, 0.f, 0.f}, HALF_TURN_SECONDS);
    co_await back;
    _isMoving = false;
}

void PieceFlip::Init(IIdentificable* identificable) {
    _faces = GetComponent<PictureFlipImplementation>();
    // Both interface pointers refer to the same component, so the face that is set is also the one
    // that is checked.
    _pictureUpdateable = _faces.get();
    _flipCheckable = _faces.get();
    _pieceFlipMovement = GetComponent<PieceFlipMovement>();
    if (!_faces || !_pieceFlipMovement) zv::Log("Flip card " + name() + " misses its parts");
    if (PieceFlipMovement* movement = _pieceFlipMovement.get()) movement->Init(_pictureUpdateable);
    if (_pictureUpdateable) _pictureUpdateable->Init();
    if (PiecePictureImage* image = GetComponent<PiecePictureImage>())
        _effectCorrect.SetImage(image->GetImage());
    _identificable = identificable;
}

void PieceFlip::Configure(int id, PuzzleSprite correctSprite,
                          const std::vector<PuzzleSprite>& sprites) {
    std::vector<PuzzleSprite> faces;
    faces.reserve(sprites.size() + 1);
    // The correct sprite goes first because IsCorrect means index 0. Four extras make five faces.
    faces.push_back(std::move(correctSprite));
    faces.insert(faces.end(), sprites.begin(), sprites.end());
    if (_pictureUpdateable) _pictureUpdateable->SetSpriteList(std::move(faces));
    if (_identificable) _identificable->SetId(id);
    SetInitPicture(0);
}

void PieceFlip::SetInitPicture(int index) {
    if (_pictureUpdateable) _pictureUpdateable->SetPictureIndex(index);
}

void PieceFlip::OnPointerClick(zv::PointerEventData&) {
    if (_isNotClickable) return;
    if (AudioFacade* audio = AudioFacade::Instance.get())
        audio->PlayMoveEffect(AudioFacade::CLIP_PICK);
    FlipPiece();
}

// The index moves before the turn, so IsCorrect already answers for the new face while the old one
// is still visible; listeners hear of it only after the turn.
void PieceFlip::FlipPiece() {
    if (isTurning() || !_pictureUpdateable) return;
    _pictureUpdateable->NextIndex();
    StartRoutine(TurnAndCheck());
}

zv::Routine PieceFlip::TurnAndCheck() {
    if (PieceFlipMovement* movement = _pieceFlipMovement.get()) co_await movement->Flip();
    CheckCorrectPicture();
}

void PieceFlip::CheckCorrectPicture() {
    const bool right = IsCorrect();
    if (right) _effectCorrect.DoEffect();
    // Raised for a wrong face as well, so that a card turned away from the right picture loses its
    // correct flag.
    CheckedPieceCorrectDirectionEvent.Raise(id(), right);
}

void PieceFlip::AppearAnimation() {
    gameObject()->SetActive(true);
}

void PieceFlip::StartAnimation() {
    if (!_pictureUpdateable) return;
    _pictureUpdateable->SetPictureIndexRandom();
    StartRoutine(TurnAndCheck());
}

void PieceFlip::ForzeCorrect() {
    SetInitPicture(0);
    // Only OnPointerClick looks at this lock, so the turn started below still runs and reports the
    // card as correct.
    _isNotClickable = true;
    StartRoutine(TurnAndCheck());
}

void PieceFlip::EndAnimation(float seconds) {
    // The card is switched off only when the punch ends, otherwise the animation would not be
    // seen.
    zv::DOPunchScale(transform(), {1.f, 1.f, 1.f}, seconds, 1, 1.f).OnComplete([this] {
        gameObject()->SetActive(false);
    });
}

std::vector<zv::Ref<zv::Behaviour>> BoardFlip::PieceAnimations() const {
    return {_pieces.begin(), _pieces.end()};
}

}  // namespace zorvani::flip
