/*
 * Prepares the bands of a slide board and sets the game's timings. InitPieces stores the band
 * list, passes it to the sequence controller and initialises the bands; Configure then shows the
 * full picture and gives each band its id and reel.
 */
#include "puzzles/slide/puzzle_slide.h"

#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "puzzles/core/picture_order.h"

namespace zorvani::slide {

PuzzleSlideManager::PuzzleSlideManager() {
    values = VALUES;
    correctnessEvent = &BandSlide::CheckedPieceCorrectEvent;
}

PieceSequenceValues PiecesSlideFacade::SequenceValues() {
    PieceSequenceValues v;
    // Grows with the number of bands: 5 bands give 0.4.
    v.appearInterval = [](int bands) { return static_cast<float>(bands) * 0.08f; };
    v.afterAppearWait = 0.6f;
    v.moveInterval = [](int bands) { return bands <= 24 ? 0.05f : 0.1f; };
    v.endInterval = [](int bands) { return bands < 13 ? 0.16f : 0.08f; };
    v.endPunchSeconds = [](int) { return 0.5f; };
    return v;
}

int PiecesSlideFacade::InitPieces(zv::GameObject& board) {
    _piecesList = board.GetComponent<PieceListSlide>();
    PieceListSlide* list = _piecesList.get();
    if (!list) {
        zv::Log("Slide board " + board.name() + " has no bands");
        return 0;
    }
    if (auto* sequence = dynamic_cast<PieceSequenceAnimation*>(animations()))
        sequence->SetListPieces(list->PieceAnimations());
    // Init resets the cell roles and finds the id part, both of which Configure depends on later.
    for (const zv::Ref<BandSlide>& band : list->_pieces)
        if (band) band->Init();
    return static_cast<int>(list->_pieces.size());
}

// With 0 extras the reel holds just the chosen picture, so a level outside the table gives bands
// that show it at every step.
int PiecesSlideFacade::ExtrasPerBand() const {
    if (level() < 0 || level() >= static_cast<int>(configImagesPerDificulty.size())) return 0;
    return configImagesPerDificulty[static_cast<std::size_t>(level())];
}

void PiecesSlideFacade::Configure(const PuzzleSprite& picture,
                                  const std::vector<PuzzleSprite>& extras) {
    if (zv::Image* full = _imagePictureFullSize.get()) {
        full->sprite = picture;
        full->gameObject()->SetActive(true);
    }
    PieceListSlide* list = _piecesList.get();
    if (!list) return;
    // Every band draws its own order of the same extras.
    for (std::size_t i = 0; i < list->_pieces.size(); ++i)
        if (BandSlide* band = list->_pieces[i].get())
            band->Configure(static_cast<int>(i), picture,
                            RandomPicturesOrder(extras, ExtrasPerBand()), _parentButtons.get());
}

}  // namespace zorvani::slide
