// The puzzle picture screen: default pictures six to a page in a swipeable carousel, the draw
// of extra pictures for the slide and flip games, the tab switcher between the default and the
// family's pictures, and the page type of the family's pictures.
// Leaves out the family's pictures themselves (their panel fills its pages) and the layout.
#pragma once

#include <memory>
#include <vector>

#include "common_ui/carrousel.h"
#include "common_ui/carrousel_manager.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace zv {
class Button;
class Image;
}  // namespace zv

namespace zorvani {

// Chooses the extra pictures and the next scene; the family-pictures panel hands off to it.
class IExtraPicturesGenerator {
  public:
    virtual ~IExtraPicturesGenerator() = default;
    virtual void GenerateListExtraPictures(int selectedIndex) = 0;
    virtual void ChangeToNextScene() = 0;
};

class ButtonSelectDefaultImage : public zv::Behaviour {
  public:
    static inline zv::Event<int> SelectDefaultPictureEvent;
    static constexpr float APPEAR_DELAY = 0.5f;
    static constexpr float APPEAR_SECONDS = 0.55f;

    // Scene data.
    zv::Ref<zv::Button> _btn;
    zv::Ref<zv::Image> _drawImage;

    int id() const { return _id; }
    void SetId(int id) { _id = id; }
    void SetSprite(PuzzleSprite replaceSprite);
    void PlayAnimationAppear();
    void OnSelectPicture();
    void SelectPictureTriggerEvent();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int _id = 0;
    zv::EventToken _clickToken = 0;
    bool _pressed = false;
};

// One page of default pictures.
class GalleryItemPuzzleSelection : public CarrouselItem {
  public:
    // Scene data: the page's buttons (six).
    std::vector<zv::Ref<ButtonSelectDefaultImage>> _buttons;

    void SetGalleryItem(int indexButton, int idSprite, PuzzleSprite drawSprite);
};

// One page of the family's pictures: their panel appends its buttons.
class GalleryItemCustomPuzzleSelection : public CarrouselItem {
  public:
    std::vector<zv::Ref<zv::GameObject>> _buttons;
    int _limit = 6;

    void SetGalleryItem(zv::GameObject* newButton) { _buttons.emplace_back(newButton); }
    void AddButton() {}
};

// The puzzle carousels centre the page they show.
template <class T>
class CarrouselPuzzle : public CarrouselPaged<T> {
  public:
    void SetPositionByIndex(int index) override {
        CarrouselPaged<T>::SetPositionByIndex(index);
        this->transform()->set_localPosition(this->GetNewPositionByIndex(index));
    }
};

class CarrouselPuzzleDefaultPictures : public CarrouselPuzzle<GalleryItemPuzzleSelection> {};
class CarrouselPuzzleCustomPictures : public CarrouselPuzzle<GalleryItemCustomPuzzleSelection> {};

class PuzzleDefaultPictureSelection : public CarrouselManager<CarrouselPuzzleDefaultPictures>,
                                      public IExtraPicturesGenerator {
  public:
    static constexpr float CHOICE_DELAY = 0.5f;

    // Scene data.
    std::vector<PuzzleSprite> _puzzleSprites;
    std::shared_ptr<PuzzleSelectedData> _puzzleSelectionData;
    int _maxPerPage = 6;
    int _extraPicturesAmount = 4;
    // Where each page's centre goes in the strip: index × this.
    float pageWidth = 1280.f;

    void InstantiateItems() override;
    GalleryItemPuzzleSelection* GenerateCarrouselItemGallery(int indexPage);
    void SetItemGalleryButtons(int& indexCurrentPicture, GalleryItemPuzzleSelection& page);
    void OnClickPuzzleDraw(int index);
    void GenerateListExtraPictures(int selectedIndex) override;
    // The other pictures in a random order, at most _extraPicturesAmount of them.
    std::vector<PuzzleSprite> GetSpritesRandom(int selectedIndex) const;
    void ChangeToNextScene() override { CarrouselManager::ChangeToNextScene(); }

    const PuzzleSprite& selectedSprite() const { return _selectedSprite; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    PuzzleSprite _selectedSprite;
    zv::EventToken _selectToken = 0;
};

// Shows one panel of a group at a time, chosen by the tab button of the same index.
class TogglePanel : public zv::Behaviour {
  public:
    // Scene data.
    std::vector<zv::Ref<zv::GameObject>> _panelsGroup;
    std::vector<zv::Ref<zv::Button>> _buttonsGroup;
    // Optional: the tab pictures for the chosen and the other tabs.
    std::vector<std::pair<PuzzleSprite, PuzzleSprite>> _tabSprites;

    void OnSelectButton(int buttonIndex);
    int indexCurrentPanelSelected() const { return _indexCurrentPanelSelected; }

  protected:
    void Awake() override;

  private:
    int _indexCurrentPanelSelected = 0;
};

}  // namespace zorvani
