// The monster under construction: one layer per category (background, body, eyes, mouth and
// the accessories), the handler that sends a chosen part to the selected layer, the part
// buttons' handler, the trash can and the screen's manager that wires them together.
// Leaves out saving the monster (monster_saving.h) and the parts' own behaviour (part_view.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "custom_pictures/crop_result.h"
#include "custom_pictures/pick_picture.h"
#include "custom_pictures/texture_loader.h"
#include "monster_maker/category_selection.h"
#include "monster_maker/monster_catalogue.h"
#include "monster_maker/part_view.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"

namespace zorvani {

class MonsterLayerBase : public zv::Behaviour {
  public:
    zv::Prefab _partTemplate;
    Category _category = Category::Body;
    std::shared_ptr<const CategoryItems> _categoryCategoryItemsObject;

    const CategoryItems* CategoryItemsObject() const { return _categoryCategoryItemsObject.get(); }
    const std::vector<ItemData>& Items() const;

    virtual void OnInstantiatePart(int32_t id) = 0;
    virtual void OnClear() = 0;
    virtual void OnTrashItem(PartView* part) = 0;

  protected:
    // The item, or null with a diagnostic line for an id outside the category.
    const ItemData* ItemAt(int32_t id) const;
    // A fresh part from the template, under this layer.
    PartView* CreatePart();
};

// Body, eyes and mouth: one part at a time.
class MonsterLayer : public MonsterLayerBase {
  public:
    zv::Ref<PartView> _part;
    bool _forceAppearPart = false;

    Category LayerCategory() const { return _category; }
    void OnInstantiatePart(int32_t id) override;
    void OnClear() override;
    void OnTrashItem(PartView* part) override;
};

// Any number of accessories, at most one per sub-category.
class AccessoryLayer : public MonsterLayerBase {
  public:
    std::vector<zv::Ref<PartView>> _parts;
    ItemData _selectedItemData;
    bool _forceAppear = false;

    void OnInstantiatePart(int32_t id) override;
    void OnClear() override;
    void OnTrashItem(PartView* part) override;

  private:
    void SetUp(const ItemData& item, int32_t id, zv::Vector3 position);
    void Prune();
};

// The monster maker's receiver of a cropped photo.
class MonsterCropResult : public ICropResultable {
  public:
    zv::Event<> SuccessFileSelect;

    void Setup(TextureLoader* textureLoader) override { _textureLoader = textureLoader; }
    void OnCropResult(bool success, std::shared_ptr<zv::Texture2D> texture) override;
    TextureLoader* textureLoader() const { return _textureLoader.get(); }

  private:
    zv::Ref<TextureLoader> _textureLoader;
};

// The background: a fixed picture that shows a stock scene or a family photo. Item 0 of the
// category is the photo entry.
class MonsterBackgroundLayer : public MonsterLayerBase {
  public:
    static constexpr int32_t PHOTO_ENTRY = 0;

    zv::Ref<PartView> _part;
    // Shared with the holder: the photo stays on screen whatever the holder lets go of.
    std::shared_ptr<zv::Texture2D> _texture;
    zv::Ref<TextureLoader> _textureLoader;
    zv::Ref<MonsterTakePhotoImplementation> _takePhotoImplementation;
    // Without a camera the photo comes from the family's pictures.
    zv::Ref<PickPictureImplementation> _pickPictureImplementation;

    void OnInstantiatePart(int32_t id) override;
    void OnClear() override {}
    void OnTrashItem(PartView*) override {}
    void TakePhoto();
    void OnCropComplete();
    MonsterCropResult* cropResult() const { return _cropResult.get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::unique_ptr<MonsterCropResult> _cropResult;
    zv::EventToken _cropToken = 0;
};

class MonsterLayerHandler : public zv::Behaviour, public IItemsDataProvider {
  public:
    std::array<zv::Ref<MonsterLayerBase>, CATEGORY_COUNT> _monsterLayers;
    Category _categorySelected = Category::Body;

    void OnChangeCategory(Category categorySelected) { _categorySelected = categorySelected; }
    const std::vector<ItemData>& GetItems(Category category) const override;
    void OnSelectPart(int32_t id);
    void Clear();
    void OnDropPart() {}
    void TrashPickedPart();
    MonsterLayerBase* CurrentLayer() const { return LayerOf(_categorySelected); }
    MonsterLayerBase* LayerOf(Category category) const;
};

class SelectionPartHandler : public zv::Behaviour {
  public:
    zv::Event<int32_t> PartSelectedEvent;
    std::vector<zv::Ref<PartChooseButton>> _partChooseButtons;
    zv::Ref<SliderTopDown> _sliderParts;
    zv::Ref<IItemsDataProvider> _itemsDataProvider;

    void InitButtons();
    void Init(IItemsDataProvider* itemsDataProvider);
    void OnCategoryChange(Category categorySelected);
    void OnClickPartSelectButton(int32_t id) { PartSelectedEvent.Raise(id); }

  private:
    bool _wired = false;
};

class Trasher : public zv::Behaviour,
                public zv::IPointerEnterHandler,
                public zv::IPointerExitHandler,
                public zv::IDropHandler {
  public:
    static constexpr float GROWN = 1.15f;
    static constexpr float SECONDS = 0.1f;

    zv::Ref<MonsterLayerHandler> _monsterLayerHandler;
    std::shared_ptr<const TriggerSoundConfig> _triggerSound;

    void ScaleUpSize();
    void ScaleToNormalSize();
    void OnPointerEnter(zv::PointerEventData&) override;
    void OnPointerExit(zv::PointerEventData&) override;
    void OnDrop(zv::PointerEventData&) override;
};

class MonsterMakerManager : public zv::Behaviour {
  public:
    zv::Ref<SelectCategoryManager> _selectCategoryManager;
    zv::Ref<MonsterLayerHandler> _monsterLayerHandler;
    zv::Ref<SelectionPartHandler> _selectionPartHandler;

    void OnCategoryChange(Category) {}

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    std::array<zv::EventToken, 3> _categoryTokens{};
    zv::EventToken _partToken = 0;
};

}  // namespace zorvani
