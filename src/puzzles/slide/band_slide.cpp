/*
 * Rolls a band's reel of pictures through three reused cells and reports after each roll whether
 * the chosen picture is in the centre. One set of indices says which cell is below, centre and
 * above, another which picture each of them shows; a roll shifts both. Init must come before
 * Configure, and the band stays hidden until AppearAnimation. Button taps and the start sequence
 * share the same roll, and a moving flag turns taps away meanwhile.
 */
#include "puzzles/slide/band_slide.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani::slide {

void PieceSlide::InitComponents() {
    _identificable = GetComponent<PieceId>();
    _imageSeteable = GetComponent<PiecePictureImage>();
    _effectFlashImage.SetImage(_imageSeteable ? _imageSeteable->GetImage() : nullptr);
}

void PieceSlide::EndAnimation(float seconds) {
    zv::DOPunchScale(transform(), {1.f, 1.f, 1.f}, seconds, 1, 1.f).OnComplete([this] {
        gameObject()->SetActive(false);
    });
}

PieceSlide* BandSlide::Cell(int index) const {
    return _pieceSlideGroup[static_cast<std::size_t>(index)].get();
}

void BandSlide::Init() {
    gameObject()->SetActive(false);
    _identificable = GetComponent<PieceId>();
    if (!_identificable) zv::Log("Slide band " + name() + " has no id");
    for (const zv::Ref<PieceSlide>& cell : _pieceSlideGroup)
        if (cell) cell->InitComponents();
    _centerPieceIndex = 1;
    _upPieceIndex = 2;
    _downPieceIndex = 0;
    _centerSpriteIndex = 0;
    Relocate();
}

void BandSlide::Configure(int id, PuzzleSprite correctSprite,
                          const std::vector<PuzzleSprite>& sprites, zv::Transform* parentButtons) {
    // Under their new parent the buttons no longer follow the band's active state, so hiding the
    // band doesn't hide them.
    if (zv::Animator* buttons = _buttonsAnimator.get(); buttons && parentButtons)
        buttons->transform()->SetParent(parentButtons, true);
    _sprites.clear();
    // The chosen picture must stay first: IsCorrect simply tests for reel index 0.
    _sprites.push_back(std::move(correctSprite));
    _sprites.insert(_sprites.end(), sprites.begin(), sprites.end());
    if (_identificable) _identificable->SetId(id);
    UpdateIndices();
    ShowPictures();
}

// Undoes the roll's offset without a visible jump. After a roll down the parent sits at -680 and
// the former upper cell at +680 within it, so it shows at 0; here that cell moves to 0 and so does
// the parent.
void BandSlide::Relocate() {
    auto place = [this](int index, float y) {
        if (PieceSlide* cell = Cell(index)) cell->transform()->set_localPosition({0.f, y, 0.f});
    };
    place(_centerPieceIndex, 0.f);
    place(_downPieceIndex, -CELL_PITCH);
    place(_upPieceIndex, CELL_PITCH);
    if (zv::RectTransform* slides = _parentSlides.get()) slides->set_localPosition({});
}

// Made for single steps past either end: in a reel of four, 4 becomes 0 and -1 becomes 3.
int BandSlide::Wrap(int k) const {
    const int length = static_cast<int>(_sprites.size());
    if (k >= length) return 0;
    if (k < 0) return length - 1;
    return k;
}

void BandSlide::UpdateIndices() {
    // The centre is wrapped first because both neighbours are worked out from it.
    _centerSpriteIndex = Wrap(_centerSpriteIndex);
    _downSpriteIndex = Wrap(_centerSpriteIndex - 1);
    _upSpriteIndex = Wrap(_centerSpriteIndex + 1);
}

void BandSlide::ShowPictures() {
    if (_sprites.empty()) return;
    auto show = [this](int cellIndex, int spriteIndex) {
        if (PieceSlide* cell = Cell(cellIndex))
            if (IImageSeteable* image = cell->ImageSeteable())
                image->SetSprite(_sprites[static_cast<std::size_t>(spriteIndex)]);
    };
    show(_centerPieceIndex, _centerSpriteIndex);
    show(_downPieceIndex, _downSpriteIndex);
    show(_upPieceIndex, _upSpriteIndex);
}

void BandSlide::MoveDown() {
    if (_isMoving) return;
    StartRoutine(Roll(true));
}

void BandSlide::MoveUp() {
    if (_isMoving) return;
    StartRoutine(Roll(false));
}

// Slides the parent by one cell, then swaps the cells' roles. Rolling down from below 0, centre 1,
// above 2 gives below 1, centre 2, above 0: the cell that left at the bottom is reused at the top
// with the next picture.
zv::Routine BandSlide::Roll(bool down) {
    _isMoving = true;
    if (zv::RectTransform* slides = _parentSlides.get()) {
        zv::Tween roll = zv::DOLocalMoveY(slides, down ? -CELL_PITCH : CELL_PITCH, _duration);
        co_await roll;
    }
    // The cell that came into view becomes the centre one and the reel moves on by one.
    const int center = _centerPieceIndex, up = _upPieceIndex, below = _downPieceIndex;
    if (down) {
        ++_centerSpriteIndex;
        _centerPieceIndex = up;
        _upPieceIndex = below;
        _downPieceIndex = center;
    } else {
        --_centerSpriteIndex;
        _centerPieceIndex = below;
        _upPieceIndex = center;
        _downPieceIndex = up;
    }
    // These steps run with no wait between them and in this order: cells go to their new places,
    // then the picture indices are wrapped, then the pictures are set. The check comes last, on
    // the wrapped index; before that, a full lap would read 4 instead of 0.
    Relocate();
    UpdateIndices();
    ShowPictures();
    CheckIfIsCorrect();
    _isMoving = false;
}

void BandSlide::CheckIfIsCorrect() {
    const bool correct = IsCorrect();
    if (correct) {
        // A solved band can't be rolled away by its buttons.
        for (const zv::Ref<zv::Button>& button : buttonsMove)
            if (button) button->set_interactable(false);
        zv::Log("piece correct rotation");
        if (PieceSlide* cell = centerCell()) cell->CorrectAnimation();
        if (zv::Animator* buttons = _buttonsAnimator.get()) buttons->SetTrigger(DISAPPEAR);
    }
    CheckedPieceCorrectEvent.Raise(id(), correct);
}

zv::Routine BandSlide::StartMoves(int count, bool down) {
    _isMoving = true;
    for (int i = 0; i < count; ++i) co_await Roll(down);
    _isMoving = false;
}

void BandSlide::StartAnimation() {
    const bool down = zv::Random::Range(0, 100) < 50;
    // The upper bound is excluded, so a reel of four rolls one to three times. That is short of a
    // full lap, so from index 0 the start never lands on the chosen picture.
    const int count = zv::Random::Range(1, SpritesGroupLimit());
    zv::Log("Times to move " + std::to_string(count));
    // Set before the routine starts, so that taps are refused from this call on.
    _isMoving = true;
    StartRoutine(StartMoves(count, down));
}

void BandSlide::ForzeCorrect() {
    const bool down = zv::Random::Range(0, 100) < 50;
    zv::Log("Animating the correct");
    _isMoving = true;
    // One roll per picture is a full lap, which ends where it began: a reel of four at index 0
    // rolling down passes 1, 2 and 3 and reports correct on returning to 0.
    StartRoutine(StartMoves(SpritesGroupLimit(), down));
}

void BandSlide::AppearAnimation() {
    gameObject()->SetActive(true);
    Invoke(
        [this] {
            if (zv::Animator* buttons = _buttonsAnimator.get()) buttons->set_enabled(true);
        },
        0.1f);
}

void BandSlide::EndAnimation(float seconds) {
    if (zv::Animator* buttons = _buttonsAnimator.get()) buttons->SetTrigger(DISAPPEAR);
    // Only the centre cell pops and is then switched off; the other two lie outside the band's
    // view.
    if (PieceSlide* cell = centerCell()) cell->EndAnimation(seconds);
}

std::vector<zv::Ref<zv::Behaviour>> PieceListSlide::PieceAnimations() const {
    return {_pieces.begin(), _pieces.end()};
}

}  // namespace zorvani::slide
