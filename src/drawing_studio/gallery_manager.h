// The gallery screen: one category's drawings in pages of six, each slot showing the small
// saved picture or the blank page, the page of the last choice reopened, and the choice
// carried to the drawing screen. Leaves out the data and its loading (gallery_module.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common_ui/carrousel.h"
#include "common_ui/carrousel_manager.h"
#include "common_ui/panel_animation.h"
#include "drawing_studio/gallery_module.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zorvani {

// One slot of a page.
class DrawItemGallery : public zv::Behaviour {
  public:
    static constexpr std::string_view CLICKANIM = ButtonClickAnimate::CLICK_TRIGGER;

    // Scene data.
    zv::Ref<zv::Image> _drawImage;
    zv::Ref<zv::Button> Btn;

    const std::shared_ptr<DrawData>& Data() const { return _data; }
    int Index() const { return _index; }
    void set_Index(int index) { _index = index; }

    // Shows the drawing: its small saved picture, or its blank page.
    void SetData(std::shared_ptr<DrawData> newData);
    void SetSprite(std::shared_ptr<const zv::Sprite> newSprite);
    void Hide();
    // The press: on top of its neighbours, the click animation, then the gallery's choice.
    void OnClick();

  protected:
    void Awake() override;

  private:
    std::shared_ptr<DrawData> _data;
    zv::Ref<zv::Animator> _anim;
    int _index = 0;
};

// One page of six slots.
class CarrouselDrawGalleryItem : public CarrouselItem {
  public:
    // Scene data: the slots in order.
    std::vector<zv::Ref<DrawItemGallery>> Items;

    void SetSelect(bool isSelect) override { CarrouselItem::SetSelect(isSelect); }
    // Slot k gets drawing k of the group; slots past the group hide.
    void SetDatas(const std::vector<std::shared_ptr<DrawData>>& newData);
};

class CarrouselDraws : public CarrouselPaged<CarrouselDrawGalleryItem> {
  public:
    // Pages sit this far apart in the strip, page k centred at PAGE_SPACING * (k + 0.5).
    static constexpr float PAGE_SPACING = 1088.f;

    void SetPositionByIndex(int index) override;
    void SetData(int index, const std::vector<std::shared_ptr<DrawData>>& newDatas);
};

class GalleryManager : public CarrouselManager<CarrouselDraws> {
  public:
    static constexpr std::string_view GALLERY_LAST_PAGE = "GalleryLastPage";
    static inline zv::Ref<GalleryManager> Instance;

    // Scene data: the shared modules, and the drawing screen of each kind of category (the
    // scene flow's next scene for the others).
    GalleryModule* galleryModule = nullptr;
    DrawModule* drawModule = nullptr;
    std::map<CategoryIds, std::string> sceneOfCategory;
    // Shows the category's localized name.
    zv::Ref<zv::Text> _title;

    int _maxPerPage = 6;
    int TotalDraws() const { return _totalDraws; }
    int TotalItems() const { return _totalItems; }

    void InstantiateItems() override;
    void SetInformation();
    void OnSelectDraw(const std::shared_ptr<DrawData>& selectedData);
    static void CleanLastPage();
    // The stored page when it is one of `pages`, else 0 (with a diagnostic for a bad one).
    static int StoredPage(int pages);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int _totalDraws = 0;
    int _totalItems = 0;
};

}  // namespace zorvani
