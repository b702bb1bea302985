/*
 * Builds pages of picture buttons from the sprite list and turns a tap into a stored choice and a
 * scene change. A tapped button bounces, then raises a static event with its id, which is the
 * picture's index in the whole list. The selection screen listens while enabled: it stores the
 * picture, draws the extras, sets the next scene and asks for the change. The tab switcher works
 * apart from this and matches panels to buttons by index.
 */
#include "puzzles/core/picture_selection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

void ButtonSelectDefaultImage::OnEnable() {
    // Clearing the flag here lets a button that is shown again take a new choice.
    _pressed = false;
    if (zv::Button* button = _btn.get())
        _clickToken = button->onClick.Subscribe(this, [this] { OnSelectPicture(); });
    PlayAnimationAppear();
}

void ButtonSelectDefaultImage::OnDisable() {
    if (zv::Button* button = _btn.get()) button->onClick.Unsubscribe(_clickToken);
}

void ButtonSelectDefaultImage::SetSprite(PuzzleSprite replaceSprite) {
    if (zv::Image* image = _drawImage.get()) image->overrideSprite = std::move(replaceSprite);
}

void ButtonSelectDefaultImage::PlayAnimationAppear() {
    zv::Transform* t = transform();
    // Zero width and height keep the picture unseen during the delay; OutBack then overshoots full
    // size and settles on it.
    t->set_localScale({0.f, 0.f, 1.f});
    zv::Sequence::Create(this)
        .AppendInterval(APPEAR_DELAY)
        .Append(zv::DOScale(t, 1.f, APPEAR_SECONDS).SetEase(zv::EaseType::OutBack));
}

void ButtonSelectDefaultImage::OnSelectPicture() {
    // One choice per showing: a second tap during the bounce is the same choice.
    if (_pressed) return;
    _pressed = true;
    zv::Transform* t = transform();
    t->SetAsLastSibling();
    // The event waits for the whole bounce, 0.15 + 0.2 + 0.15 = 0.5 seconds, because the listener
    // starts the scene change.
    zv::Sequence::Create(this)
        .Append(zv::DOScale(t, 0.7f, 0.15f))
        .Append(zv::DOScale(t, 1.1f, 0.2f))
        .Append(zv::DOScale(t, 1.f, 0.15f))
        .AppendCallback([this] { SelectPictureTriggerEvent(); });
}

void ButtonSelectDefaultImage::SelectPictureTriggerEvent() {
    SelectDefaultPictureEvent.Raise(_id);
}

void GalleryItemPuzzleSelection::SetGalleryItem(int indexButton, int idSprite,
                                                PuzzleSprite drawSprite) {
    // A slot the page has no button for is skipped silently, so a page needs at least _maxPerPage
    // buttons to show its full share.
    if (indexButton < 0 || indexButton >= static_cast<int>(_buttons.size())) return;
    ButtonSelectDefaultImage* button = _buttons[static_cast<std::size_t>(indexButton)].get();
    if (!button) return;
    button->SetSprite(std::move(drawSprite));
    button->SetId(idSprite);
    // Activation comes last, so an inactive button already has its picture and id when OnEnable
    // starts the appear animation.
    button->gameObject()->SetActive(true);
}

void PuzzleDefaultPictureSelection::Awake() {
    // A carousel given in the scene data is kept; the search only fills an empty reference.
    if (!_carrousel) _carrousel = zv::FindObjectOfType<CarrouselPuzzleDefaultPictures>();
}

void PuzzleDefaultPictureSelection::OnEnable() {
    _selectToken = ButtonSelectDefaultImage::SelectDefaultPictureEvent.Subscribe(
        this, [this](int index) { OnClickPuzzleDraw(index); });
}

void PuzzleDefaultPictureSelection::OnDisable() {
    ButtonSelectDefaultImage::SelectDefaultPictureEvent.Unsubscribe(_selectToken);
}

void PuzzleDefaultPictureSelection::Start() {
    InstantiateItems();
    if (CarrouselPuzzleDefaultPictures* carrousel = _carrousel.get()) {
        carrousel->SetPositionByIndex(0);
        carrousel->InitPoints();
    }
}

void PuzzleDefaultPictureSelection::InstantiateItems() {
    CarrouselPuzzleDefaultPictures* carrousel = _carrousel.get();
    if (!carrousel) {
        zv::Log("Puzzle pictures: no carousel");
        return;
    }
    carrousel->Clean();
    // At least 1, because the page count divides by it.
    const int perPage = std::max(_maxPerPage, 1);
    const int count = static_cast<int>(_puzzleSprites.size());
    // Rounds up: 13 pictures at 6 a page give (13 + 5) / 6 = 3 pages, the last holding one
    // picture. An empty list gives no pages.
    const int pages = (count + perPage - 1) / perPage;
    // The list index of the next picture to place, moved on by reference as pages fill, so the
    // second page of six starts at 6. If a page can't be created it stays put, and the next page
    // takes those pictures.
    int running = 0;
    for (int p = 0; p < pages; ++p)
        if (GalleryItemPuzzleSelection* page = GenerateCarrouselItemGallery(p))
            SetItemGalleryButtons(running, *page);
}

GalleryItemPuzzleSelection* PuzzleDefaultPictureSelection::GenerateCarrouselItemGallery(
    int indexPage) {
    // The carousel must be present here; InstantiateItems checks it before calling.
    GalleryItemPuzzleSelection* page = _carrousel->InstanceNewItem();
    if (!page) return nullptr;
    page->set_Index(indexPage);
    auto* rect = dynamic_cast<zv::RectTransform*>(page->transform());
    if (rect) rect->set_anchoredPosition({pageWidth * static_cast<float>(indexPage), 0.f});
    page->gameObject()->set_name("Page" + std::to_string(indexPage));
    return page;
}

void PuzzleDefaultPictureSelection::SetItemGalleryButtons(int& indexCurrentPicture,
                                                          GalleryItemPuzzleSelection& page) {
    const int count = static_cast<int>(_puzzleSprites.size());
    // b counts slots on this page while indexCurrentPicture runs through the whole list. The
    // second becomes the button's id, so OnClickPuzzleDraw can look the picture up directly.
    for (int b = 0; indexCurrentPicture < count && b < _maxPerPage; ++b, ++indexCurrentPicture)
        page.SetGalleryItem(b, indexCurrentPicture,
                            _puzzleSprites[static_cast<std::size_t>(indexCurrentPicture)]);
}

void PuzzleDefaultPictureSelection::OnClickPuzzleDraw(int index) {
    zv::Log("Button " + std::to_string(index) + " Clicked");
    if (index < 0 || index >= static_cast<int>(_puzzleSprites.size())) {
        zv::Log("Puzzle picture " + std::to_string(index) + " is not in the list");
        return;
    }
    _selectedSprite = _puzzleSprites[static_cast<std::size_t>(index)];
    if (_puzzleSelectionData) {
        _puzzleSelectionData->SetNewSprite(_selectedSprite);
        _puzzleSelectionData->SetSpriteIndex(index);
    }
    GenerateListExtraPictures(index);
    // Comes last, so the next scene is already set when the change is asked for.
    InvokeChangeToNextScene();
}

void PuzzleDefaultPictureSelection::GenerateListExtraPictures(int selectedIndex) {
    // Without selection data, neither the extras nor the next scene are set.
    if (!_puzzleSelectionData) return;
    _puzzleSelectionData->SetExtraSprites(GetSpritesRandom(selectedIndex));
    if (SceneManagerController::Instance)
        SceneManagerController::Instance->SetNext(_puzzleSelectionData->GetNextScene());
}

std::vector<PuzzleSprite> PuzzleDefaultPictureSelection::GetSpritesRandom(int selectedIndex) const {
    const bool valid =
        selectedIndex >= 0 && selectedIndex < static_cast<int>(_puzzleSprites.size());
    const PuzzleSprite reference =
        valid ? _puzzleSprites[static_cast<std::size_t>(selectedIndex)] : nullptr;
    struct Drawn {
        int key;
        PuzzleSprite sprite;
    };
    std::vector<Drawn> others;
    for (std::size_t i = 0; i < _puzzleSprites.size(); ++i) {
        const PuzzleSprite& sprite = _puzzleSprites[i];
        // The chosen picture is left out by index and also by sprite, so a second entry with the
        // same sprite can't turn up as an extra. A null choice is matched by index alone.
        if (static_cast<int>(i) == selectedIndex || (reference && sprite == reference)) continue;
        others.push_back({zv::Random::Range(0, 1 << 30), sprite});
    }
    // Sorting by the drawn keys makes the order random: keys 7, 3, 9 for A, B, C give B, A, C.
    std::stable_sort(others.begin(), others.end(),
                     [](const Drawn& a, const Drawn& b) { return a.key < b.key; });
    std::vector<PuzzleSprite> out;
    for (const Drawn& d : others) {
        // A limit of zero or less gives an empty list; a limit above the number of other pictures
        // gives them all.
        if (static_cast<int>(out.size()) >= _extraPicturesAmount) break;
        out.push_back(d.sprite);
    }
    return out;
}

void TogglePanel::Awake() {
    _indexCurrentPanelSelected = 0;
    // The handler copies i, so each button keeps its own index after the loop moves on.
    for (std::size_t i = 0; i < _buttonsGroup.size(); ++i)
        if (zv::Button* button = _buttonsGroup[i].get())
            button->onClick.Subscribe(this, [this, i] { OnSelectButton(static_cast<int>(i)); });
    OnSelectButton(0);
}

void TogglePanel::OnSelectButton(int buttonIndex) {
    _indexCurrentPanelSelected = buttonIndex;
    // An index with no panel of its own hides the whole group, since the index isn't checked
    // against the panels.
    for (std::size_t j = 0; j < _panelsGroup.size(); ++j)
        if (zv::GameObject* panel = _panelsGroup[j].get())
            panel->SetActive(static_cast<int>(j) == buttonIndex);
    // Stops at the shorter list, so buttons without a picture pair keep the image they have.
    for (std::size_t j = 0; j < _buttonsGroup.size() && j < _tabSprites.size(); ++j) {
        zv::Button* button = _buttonsGroup[j].get();
        auto* image = button ? button->GetComponent<zv::Image>() : nullptr;
        if (image)
            image->overrideSprite =
                static_cast<int>(j) == buttonIndex ? _tabSprites[j].first : _tabSprites[j].second;
    }
}

}  // namespace zorvani
