// The magic-paint selection screen: pages of six small pictures in the paged carousel, the
// remembered page, and the choice that stores the picture's id and opens the scratch screen a
// second later. Leaves out the slots' look and clips (the scene builder) and the scratching.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common_ui/carrousel.h"
#include "common_ui/carrousel_manager.h"
#include "magic_paint/mini_draw.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

// One slot of a page: a button showing one small picture.
class ButtonSelectionDraw : public zv::Behaviour {
  public:
    static constexpr const char* CLICKANIM = "Click";

    // Scene data.
    zv::Ref<zv::Image> _drawImage;
    zv::Ref<zv::Button> Btn;

    int Index() const { return _index; }
    void set_Index(int index) { _index = index; }
    const std::shared_ptr<const MiniDraw>& data() const { return _data; }

    // Shows the picture in this slot.
    void SetData(std::shared_ptr<const MiniDraw> newData);
    void SetSprite(std::shared_ptr<const zv::Sprite> newSprite);
    void Hide();
    // The slot's click: the press clip plays on top of its neighbours, then the choice.
    void OnClick();

  protected:
    void Awake() override;

  private:
    std::shared_ptr<const MiniDraw> _data;
    zv::Ref<zv::Animator> _anim;
    int _index = 0;
};

// One page of six slots.
class ItemCarrouselImplementation : public CarrouselItem {
  public:
    // Scene data: the page's slots in order.
    std::vector<zv::Ref<ButtonSelectionDraw>> Items;

    // Slot k shows picture k of `newData`; slots beyond it hide.
    void SetDatas(const std::vector<std::shared_ptr<const MiniDraw>>& newData);
};

class CarrouselImplementation : public CarrouselPaged<ItemCarrouselImplementation> {
  public:
    // Pages lie this far apart in the strip, the first centred half a page in.
    static constexpr float PAGE_WIDTH = 1088.f;

    // Puts a new page at its place in the strip, half a page in plus `index` pages.
    static void PlacePage(ItemCarrouselImplementation& page, int index);
    // Makes `index` current and places the strip on it at once.
    void SetPositionByIndex(int index) override;
    void SetData(int index, const std::vector<std::shared_ptr<const MiniDraw>>& newDatas);
};

class SelectionManager : public CarrouselManager<CarrouselImplementation> {
  public:
    // Settings-store key of the page of the last choice.
    static constexpr const char* MAGICLASTPAGE = "MagicLastPage";
    static inline zv::Ref<SelectionManager> Instance;

    // Scene data: the pictures in order.
    std::vector<std::shared_ptr<const MiniDraw>> _miniDraws;
    int _maxPerPage = 6;

    int totalDraws() const { return _totalDraws; }
    int totalItems() const { return _totalItems; }

    void InstantiateItems() override;
    // Deals the pictures to the pages in groups of _maxPerPage.
    void SetInformation();
    // Remembers the page and the picture, and opens the scratch screen a second later.
    void OnSelectDraw(int id);
    // The stored page when it is one of `pageCount` pages, else the first.
    static int StartPage(int pageCount);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int _totalDraws = 0;
    int _totalItems = 0;
};

}  // namespace zorvani
