/*
 * Builds the jigsaw's picture pages, opens the carousel on the stored picture and turns a click
 * into a stored choice and a scene change. Awake finds the carousel and reads the stored level;
 * Start then creates the pages and checks both stored values against what exists. A page's button
 * has two listeners: the page itself plays its animation, and the screen records the picture.
 */
#include "puzzles/core/classic_selection.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/valid_index.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

void GalleryItemPuzzleClassic::Awake() {
    CarrouselItem::Awake();
    _anim = GetComponent<zv::Animator>();
    _btn = GetComponent<zv::Button>();
    if (zv::Button* button = _btn.get()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void GalleryItemPuzzleClassic::SetGalleryItem(PuzzleSprite drawSprite) {
    if (zv::Image* image = _drawImage.get()) image->overrideSprite = std::move(drawSprite);
}

void GalleryItemPuzzleClassic::OnClick() {
    if (zv::Animator* anim = _anim.get()) {
        // The animator may be disabled until the first click, so it is enabled before the trigger
        // is set.
        anim->set_enabled(true);
        anim->SetTrigger(CLICK_TRIGGER);
    }
}

void PuzzleClassicSelection::Awake() {
    // A carousel set in the scene data wins; the search is only a fallback.
    if (!_carrousel) _carrousel = zv::FindObjectOfType<CarrouselPuzzleClassic>();
    if (_puzzleSelectionData) _currentPuzzleTypeSelection = _puzzleSelectionData->LevelDificulty();
}

void PuzzleClassicSelection::Start() {
    // Must come first: the stored picture index is checked against the page count.
    InstantiateItems();
    CarrouselPuzzleClassic* carrousel = _carrousel.get();
    if (!carrousel) return;
    int stored = _puzzleSelectionData ? _puzzleSelectionData->SpriteIndex() : 0;
    int page = zv::ValidIndexOrFirst(stored, carrousel->PageCount(), "Puzzle picture", "pictures");
    carrousel->SetPositionByIndex(page);
    carrousel->InitPoints();
    int level =
        zv::ValidIndexOrFirst(_currentPuzzleTypeSelection, levelCount, "Puzzle level", "levels");
    // Writes back only a corrected level: a stored 3 with a levelCount of 1 becomes 0 here and in
    // the selection data.
    if (level != _currentPuzzleTypeSelection) OnSelectLevel(level);
}

void PuzzleClassicSelection::InstantiateItems() {
    CarrouselPuzzleClassic* carrousel = _carrousel.get();
    if (!carrousel) {
        zv::Log("Puzzle classic pictures: no carousel");
        return;
    }
    carrousel->Clean();
    for (std::size_t k = 0; k < _puzzleSprites.size(); ++k) {
        GalleryItemPuzzleClassic* page = carrousel->InstanceNewItem();
        if (!page) return;
        const int index = static_cast<int>(k);
        page->set_Index(index);
        page->gameObject()->set_name("Page" + std::to_string(index));
        // Pages lie side by side: at a width of 1280, page 2 sits at x = 2560.
        if (auto* rect = dynamic_cast<zv::RectTransform*>(page->transform()))
            rect->set_anchoredPosition({pageWidth * static_cast<float>(index), 0.f});
        page->SetGalleryItem(_puzzleSprites[k]);
        if (zv::Button* button = page->Btn())
            button->onClick.Subscribe(this, [this, index] { OnClickPuzzleDraw(index); });
    }
}

void PuzzleClassicSelection::OnClickPuzzleDraw(int index) {
    // Checked before `_chosen` is set, so a bad index does not use up the one choice.
    if (index < 0 || index >= static_cast<int>(_puzzleSprites.size())) return;
    // The first choice wins; the screen is already on its way out.
    if (_chosen) return;
    _chosen = true;
    if (_puzzleSelectionData) {
        _puzzleSelectionData->SetNewSprite(_puzzleSprites[static_cast<std::size_t>(index)]);
        _puzzleSelectionData->SetSpriteIndex(index);
        _puzzleSelectionData->SetLevel(_currentPuzzleTypeSelection);
    }
    InvokeChangeToNextScene();
}

void PuzzleClassicSelection::OnSelectLevel(int index) {
    _currentPuzzleTypeSelection = index;
    if (_puzzleSelectionData) _puzzleSelectionData->SetLevel(index);
}

}  // namespace zorvani
