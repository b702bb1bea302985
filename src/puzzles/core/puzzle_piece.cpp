/*
 * Swaps, shows, hides and flashes the images of pieces and of the board's help picture. Each use
 * checks the image reference first, and BoardHelp finds its image in Init, so that runs before the
 * rest.
 */
#include "puzzles/core/puzzle_piece.h"

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"

namespace zorvani {

void PiecePictureImage::SetSprite(PuzzleSprite sprite) {
    if (zv::Image* image = _pictureImage.get()) image->sprite = std::move(sprite);
}

void EffectFlashImage::DoEffect() {
    zv::Image* image = _image.get();
    if (!image) return;
    zv::DOFade(image, FLASH_ALPHA, FLASH_SECONDS)
        .SetEase(zv::EaseType::Flash)
        .SetLoops(2, zv::LoopType::Yoyo);
}

void BoardHelp::Init() {
    _helpImage = GetComponent<zv::Image>();
    // A missing image is only logged: _isEnable still follows the toggles, while UpdateRenderer
    // and SetSprite do nothing.
    if (!_helpImage) zv::Log("BoardHelp on " + name() + " has no image");
    _isEnable = _initValue;
    UpdateRenderer();
}

void BoardHelp::TogleHelp() {
    _isEnable = !_isEnable;
    UpdateRenderer();
}

void BoardHelp::UpdateRenderer() {
    if (zv::Image* image = _helpImage.get()) image->set_enabled(_isEnable);
}

void BoardHelp::SetSprite(PuzzleSprite sprite) {
    if (zv::Image* image = _helpImage.get()) image->sprite = std::move(sprite);
}

}  // namespace zorvani
