/*
 * Builds the category carousel and records which category was chosen. Awake loads the last gallery
 * and creates one page per entry of the category list; Start then moves the strip to the stored
 * page. A click on a page stores its index and category before the scene changes, and that index
 * is what StoredPage reads on the next visit.
 */
#include "drawing_studio/category_select.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "common_ui/panel_animation.h"
#include "localization/localization_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/json_resources.h"
#include "platform/services/settings.h"

namespace zorvani {

void from_json(const nlohmann::json& j, CategoryData& out) {
    const std::string name = j.at("_id").get<std::string>();
    std::optional<CategoryIds> id = CategoryFromName(name);
    // The exception leaves the list conversion as well, so one unknown name rejects the whole
    // category list.
    if (!id) throw std::runtime_error("unknown category " + name);
    out._id = *id;
    out._sprite = zv::Resources::Load<zv::Sprite>(j.at("_sprite").get<std::string>());
}

void from_json(const nlohmann::json& j, CategoryListData& out) {
    out.CategoryList = j.at("CategoryList").get<std::vector<CategoryData>>();
}

void CategoryItem::Awake() {
    CarrouselItem::Awake();
    _anim = GetComponent<zv::Animator>();
    // Applies the unselected or selected look from the start, before SetSelect has been called.
    ShowSelection();
    if (_btn) _btn->onClick.Subscribe(this, [this] { OnClick(); });
}

void CategoryItem::SetGalleryItem(const CategoryData& newData) {
    _data = newData;
    if (_galleryImage) _galleryImage->overrideSprite = _data.Sprite();
    if (!_galleryName) return;
    const LocalizationManager* localization = LocalizationManager::Instance.get();
    // Without a localization manager the label is emptied, so it does not keep the text of an
    // earlier category.
    _galleryName->text =
        localization ? localization->FindTextForId(CategoryName(_data.Id())) : std::string();
}

void CategoryItem::SetSelect(bool isSelect) {
    CarrouselItem::SetSelect(isSelect);
    ShowSelection();
}

// The selected card is drawn at 1.04 scale in full colour, the others at normal size with their
// colour multiplied by 0.88.
void CategoryItem::ShowSelection() {
    if (!_backgroundImage) return;
    const bool selected = isCurrentSelected();
    const float scale = selected ? SELECTED_SCALE : 1.f;
    const float tint = selected ? 1.f : UNSELECTED_TINT;
    _backgroundImage->transform()->set_localScale({scale, scale, 1.f});
    _backgroundImage->color = zv::Color(tint, tint, tint, 1.f);
}

void CategoryItem::OnClick() {
    if (!_anim) return;
    _anim->set_enabled(true);
    _anim->SetTrigger(ButtonClickAnimate::CLICK_TRIGGER);
}

void CarrouselGallery::SetPositionByIndex(int index) {
    CarrouselPaged::SetPositionByIndex(index);
    const CategoryItem* page = PageAt(index);
    const float size = page ? page->SizeX() : 0.f;
    // Undoes the offset InstantiateItems gave the page, so the strip brings it to the origin. Page
    // 2 with a SizeX of 300 sits at 300 + 2 * 672 = 1644, and the strip moves to -1644. The two
    // formulas must change together. An index without a page counts as size 0.
    transform()->set_localPosition(
        CurrentPositionY() + zv::Vector3{-(size + PAGE_SPACING * static_cast<float>(index)), 0, 0});
}

void SelectCatecory::Awake() {
    if (!galleryModule) galleryModule = &GalleryModule::Shared();
    if (!_carrousel) _carrousel = zv::FindObjectOfType<CarrouselGallery>();
    galleryModule->LoadLastGallery();
    InstantiateItems();
}

void SelectCatecory::InstantiateItems() {
    CarrouselGallery* carrousel = _carrousel.get();
    if (!carrousel) {
        zv::Log("Categories: no carousel in the scene");
        return;
    }
    carrousel->Clean();
    if (!_categories) {
        zv::Log("Categories: no category list");
        return;
    }
    const std::vector<CategoryData>& list = _categories->CategoryList;
    for (int k = 0; k < static_cast<int>(list.size()); ++k) {
        CategoryItem* page = carrousel->InstanceNewItem();
        // A page that cannot be created ends the build; the pages made so far stay.
        if (!page) return;
        page->set_Index(k);
        page->transform()->set_localPosition(
            {page->SizeX() + CarrouselGallery::PAGE_SPACING * static_cast<float>(k), 0.f, 0.f});
        page->SetGalleryItem(list[static_cast<std::size_t>(k)]);
        if (zv::Button* button = page->Btn())
            button->onClick.Subscribe(this, [this, data = list[static_cast<std::size_t>(k)], k] {
                OnClickButtonCategory(data, k);
            });
    }
}

int SelectCatecory::StoredPage(int pages) {
    const int stored = zv::PlayerPrefs::GetInt(PaintCons::PAINT_CURRENT_GALLERY_INDEX, 0);
    // The preference may come from a longer list or be damaged, hence the range check. With no
    // pages the limit is still 1, so a stored 0 passes without a log line.
    if (stored >= 0 && stored < std::max(pages, 1)) return stored;
    zv::Log("Categories: stored page " + std::to_string(stored) + " is not one of the " +
            std::to_string(pages) + " pages, showing the first");
    return 0;
}

void SelectCatecory::Start() {
    CarrouselGallery* carrousel = _carrousel.get();
    // StoredPage needs the page count, so this has to run after Awake has built the pages.
    if (!carrousel || carrousel->PageCount() == 0) return;
    carrousel->SetPositionByIndex(StoredPage(carrousel->PageCount()));
    carrousel->InitPoints();
}

void SelectCatecory::OnClickButtonCategory(const CategoryData& categoryData, int index) {
    zv::PlayerPrefs::SetInt(PaintCons::PAINT_CURRENT_GALLERY_INDEX, index);
    // The selection is set before SaveGallery is called, and the scene change comes last so that
    // both are done by then.
    galleryModule->idSelected = categoryData.Id();
    galleryModule->SaveGallery();
    InvokeChangeToNextScene();
}

}  // namespace zorvani
