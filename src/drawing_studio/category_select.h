// The category screen: one carousel page per family of drawings (its card and localized name),
// the page remembered across visits, and the choice stored for the gallery. Leaves out the
// gallery itself (gallery_manager.h).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common_ui/carrousel.h"
#include "common_ui/carrousel_manager.h"
#include "drawing_studio/gallery_module.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zorvani {

struct PaintCons {
    static constexpr std::string_view PAINT_CURRENT_GALLERY_INDEX = "PaintCurrentGalleryIndex";
    static constexpr std::string_view PAINT_CURRENT_DRAW_INDEX = "PaintCurrentDrawIndex";
    static constexpr std::string_view DECORAR_CURRENT_DRAW_INDEX = "DecorarCurrentDrawIndex";
};

struct CategoryData {
    CategoryIds _id = CategoryIds::Animals;
    std::shared_ptr<const zv::Sprite> _sprite;
    CategoryIds Id() const { return _id; }
    const std::shared_ptr<const zv::Sprite>& Sprite() const { return _sprite; }
};
void from_json(const nlohmann::json& j, CategoryData& out);

struct CategoryListData {
    std::vector<CategoryData> CategoryList;
};
void from_json(const nlohmann::json& j, CategoryListData& out);

// One page: the category's card on its background.
class CategoryItem : public CarrouselItem {
  public:
    static constexpr float SELECTED_SCALE = 1.04f;
    static constexpr float UNSELECTED_TINT = 0.88f;

    // Scene data.
    zv::Ref<zv::Image> _galleryImage;
    zv::Ref<zv::Text> _galleryName;
    zv::Ref<zv::Image> _backgroundImage;
    zv::Ref<zv::Button> _btn;

    zv::Button* Btn() const { return _btn.get(); }
    const CategoryData& Data() const { return _data; }

    void SetGalleryItem(const CategoryData& newData);
    void SetSelect(bool isSelect) override;
    void OnClick();

  protected:
    void Awake() override;

  private:
    void ShowSelection();

    zv::Ref<zv::Animator> _anim;
    CategoryData _data;
};

class CarrouselGallery : public CarrouselPaged<CategoryItem> {
  public:
    // Pages sit this far apart in the strip, page k centred at its half width + k * spacing.
    static constexpr float PAGE_SPACING = 672.f;

    void SetPositionByIndex(int index) override;
};

class SelectCatecory : public CarrouselManager<CarrouselGallery> {
  public:
    // Scene data.
    GalleryModule* galleryModule = nullptr;
    std::shared_ptr<const CategoryListData> _categories;

    void InstantiateItems() override;
    void OnClickButtonCategory(const CategoryData& categoryData, int index);
    // The stored page when it is one of `pages`, else 0 (with a diagnostic for a bad one).
    static int StoredPage(int pages);

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace zorvani
