/*
 * Puts chosen parts on the monster, swaps or removes them, and links the screen's controls to the
 * layers. A tap on a part button becomes an index, which the manager passes to the layer handler
 * and on to the current layer; that layer looks the index up in its category's list and updates
 * its parts. A category change goes to the manager, the layer handler and the part buttons through
 * three subscriptions. Dropping a picked part on the bin takes the other route, through the layer
 * of the part's own category. List order ties it together: button position and part id are the
 * same index.
 */
#include "monster_maker/monster_layers.h"

#include <algorithm>

#include "audio/trigger_sound.h"
#include "custom_pictures/camera.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

zv::Vector3 SpotOf(const ItemData& item) {
    return {item._spot.x, item._spot.y, 0.f};
}

}  // namespace

const std::vector<ItemData>& MonsterLayerBase::Items() const {
    // Stands in for a layer that has no catalogue entry, so callers can take a reference without a
    // null check.
    static const std::vector<ItemData> NONE;
    return _categoryCategoryItemsObject ? _categoryCategoryItemsObject->_items : NONE;
}

// The id is a position in this layer's list, not the ItemData's own _itemId. An id outside the
// list is logged and gives null, which callers treat as nothing to do.
const ItemData* MonsterLayerBase::ItemAt(int32_t id) const {
    const std::vector<ItemData>& items = Items();
    if (id < 0 || id >= static_cast<int32_t>(items.size())) {
        zv::Log("Monster maker: no part " + std::to_string(id) + " in " +
                std::string(CategoryName(_category)));
        return nullptr;
    }
    return &items[static_cast<std::size_t>(id)];
}

PartView* MonsterLayerBase::CreatePart() {
    if (!_partTemplate) {
        zv::Log("Monster maker: the " + std::string(CategoryName(_category)) +
                " layer has no part template");
        return nullptr;
    }
    // Created as a child of the layer, so the local positions set later are relative to the layer.
    zv::GameObject* go = zv::Instantiate(_partTemplate, transform());
    PartView* part = go ? go->GetComponent<PartView>() : nullptr;
    if (!part) zv::Log("Monster maker: the part template has no PartView");
    return part;
}

// The new part takes the old one's place, at the first size; a first part goes to its spot.
void MonsterLayer::OnInstantiatePart(int32_t id) {
    const ItemData* item = ItemAt(id);
    if (!item) return;
    PartView* current = _part.get();
    // A part already on its way out counts as absent: the new one goes to its standard spot
    // instead of taking over the old position.
    if (current && current->IsDeleting()) current = nullptr;
    // Read before DeletePart, while the old part still holds the place the player gave it.
    const zv::Vector3 position = current ? current->transform()->localPosition() : SpotOf(*item);
    _forceAppearPart = current == nullptr;
    if (current) current->DeletePart();
    // Cleared before the new part is made, so a failed CreatePart leaves the layer empty and not
    // pointing at the part being deleted.
    _part.reset();
    PartView* part = CreatePart();
    if (!part) return;
    _part = part;
    part->Appear(_forceAppearPart);
    part->transform()->set_localPosition(position);
    part->SetId(id);
    part->SetSprite(item->ItemSprite());
}

void MonsterLayer::OnClear() {
    if (PartView* part = _part.get()) part->DeletePart();
    _part.reset();
}

void MonsterLayer::OnTrashItem(PartView*) {
    // This layer holds a single part, so trashing it is the same as clearing the layer and the
    // argument is not needed.
    OnClear();
}

void AccessoryLayer::Prune() {
    // Drops references whose part is gone as well as parts still being deleted.
    std::erase_if(_parts, [](const zv::Ref<PartView>& p) { return !p || p->IsDeleting(); });
}

void AccessoryLayer::OnInstantiatePart(int32_t id) {
    const ItemData* item = ItemAt(id);
    if (!item) return;
    // Has to come before the search: the lambda below dereferences each entry, and a part being
    // deleted must not count as the one to replace.
    Prune();
    _selectedItemData = *item;
    // At most one accessory per sub-category is kept. Choosing a second hat-like item with the
    // same Id replaces the first, while one with a different Id is added beside it.
    auto same = std::find_if(_parts.begin(), _parts.end(), [&](const zv::Ref<PartView>& p) {
        return p->SubCategoryValue() == item->_subCategory.Id();
    });
    _forceAppear = same == _parts.end();
    zv::Vector3 position = SpotOf(*item);
    if (same != _parts.end()) {
        // The raw pointer is taken before the erase, which invalidates the iterator but removes
        // only the list's reference, not the part.
        PartView* old = same->get();
        _parts.erase(same);
        // The replacement inherits the old part's place; the standard spot set above is for the
        // first of a sub-category.
        position = old->transform()->localPosition();
        old->DeletePart();
    }
    PartView* part = CreatePart();
    if (!part) return;
    _parts.emplace_back(part);
    part->Appear(_forceAppear);
    // SetUp works on the last entry of _parts, so the new part must already have been appended.
    SetUp(*item, id, position);
}

void AccessoryLayer::SetUp(const ItemData& item, int32_t id, zv::Vector3 position) {
    PartView* part = _parts.back().get();
    part->transform()->set_localPosition(position);
    part->SetId(id);
    part->SetSprite(item.ItemSprite());
    // Without this the search in OnInstantiatePart could not match the part to a later choice of
    // the same sub-category.
    part->SetSubCategory(item._subCategory.Id());
}

void AccessoryLayer::OnClear() {
    // Deletes from the newest part to the oldest, then drops the references together.
    for (auto it = _parts.rbegin(); it != _parts.rend(); ++it)
        if (PartView* part = it->get()) part->DeletePart();
    _parts.clear();
}

void AccessoryLayer::OnTrashItem(PartView* part) {
    // The reference goes first, then the part is deleted. A null part only clears out empty
    // references.
    std::erase_if(_parts, [part](const zv::Ref<PartView>& p) { return !p || p.get() == part; });
    if (part) part->DeletePart();
}

void MonsterCropResult::OnCropResult(bool success, std::shared_ptr<zv::Texture2D> texture) {
    // A failed or empty result returns without raising the event, so the background stays as it
    // was.
    if (!success || !texture) return;
    if (!_textureLoader) {
        zv::Log("Monster maker: a photo came back with no holder to keep it");
        return;
    }
    // The texture is stored before the event is raised, because OnCropComplete reads it from the
    // holder.
    _textureLoader->SetTexture(std::move(texture));
    SuccessFileSelect.Raise();
}

void MonsterBackgroundLayer::Awake() {
    // Both photo sources receive a raw pointer to this one object, which the layer owns, so either
    // route ends in the same success event.
    _cropResult = std::make_unique<MonsterCropResult>();
    if (_takePhotoImplementation) _takePhotoImplementation->Init(_cropResult.get());
    if (_pickPictureImplementation) _pickPictureImplementation->Init(_cropResult.get());
    // A holder that is already set is kept; otherwise the crop result's own holder is used.
    if (!_textureLoader) _textureLoader = _cropResult->textureLoader();
}

void MonsterBackgroundLayer::OnEnable() {
    // The token is kept so OnDisable can remove exactly this subscription; enabling again then
    // does not leave two handlers.
    if (_cropResult)
        _cropToken = _cropResult->SuccessFileSelect.Subscribe(this, [this] { OnCropComplete(); });
}

void MonsterBackgroundLayer::OnDisable() {
    if (_cropResult && _cropToken) _cropResult->SuccessFileSelect.Unsubscribe(_cropToken);
    _cropToken = 0;
}

void MonsterBackgroundLayer::OnInstantiatePart(int32_t id) {
    // Tested before ItemAt because this entry starts the photo route instead of naming a part in
    // the list.
    if (id == PHOTO_ENTRY) {
        TakePhoto();
        return;
    }
    const ItemData* item = ItemAt(id);
    if (!item || !_part) return;
    // Lets go of the last photo, since a catalogue picture now replaces it. Unlike the other
    // layers, this one keeps its part and only changes the id and sprite.
    _texture.reset();
    _part->SetId(id);
    _part->SetSprite(item->ItemSprite());
}

void MonsterBackgroundLayer::TakePhoto() {
    // The camera comes first; the picture picker is used when there is no camera route or no
    // camera is available. The result arrives later, through the crop event.
    if (_takePhotoImplementation && Camera::Current().Available()) {
        _takePhotoImplementation->TakePhoto();
        return;
    }
    if (_pickPictureImplementation) {
        _pickPictureImplementation->PickImage();
        return;
    }
    zv::Log("Monster maker: no way to bring in a photo");
}

// The square photo covers the background's box: the middle band of it shows, undistorted.
void MonsterBackgroundLayer::OnCropComplete() {
    if (!_textureLoader || !_textureLoader->Texture() || !_part) return;
    _texture = _textureLoader->Texture();
    const float w = static_cast<float>(_texture->width());
    const float h = static_cast<float>(_texture->height());
    // Starts as the full photo, which is also what shows when the part has no RectTransform or its
    // box has no size yet.
    zv::Rect band{0.f, 0.f, w, h};
    if (auto* rect = dynamic_cast<zv::RectTransform*>(_part->transform())) {
        const zv::Vector2 size = rect->rect().size();
        if (size.x > 0.f && size.y > 0.f) {
            const float aspect = size.x / size.y;
            // A photo narrower than the box loses height, a wider one loses width. For a 1000 x
            // 1000 photo, a box of 800 x 400 has aspect 2, giving height 500 and y 250; a box of
            // 400 x 800 has aspect 0.5, giving width 500 and x 250.
            if (w / h < aspect) {
                band.height = w / aspect;
                band.y = (h - band.height) * 0.5f;
            } else {
                band.width = h * aspect;
                band.x = (w - band.width) * 0.5f;
            }
        }
    }
    // Marks the part as holding a photo and not an entry of the list.
    _part->SetId(PHOTO_ENTRY);
    _part->SetSprite(zv::Sprite::Create(_texture, band, {0.f, 0.f}, 100.f));
}

const std::vector<ItemData>& MonsterLayerHandler::GetItems(Category category) const {
    static const std::vector<ItemData> NONE;
    MonsterLayerBase* layer = LayerOf(category);
    return layer ? layer->Items() : NONE;
}

// Layers must be listed in Category order. A value past the end, or an unset slot, gives null,
// which the callers here check for.
MonsterLayerBase* MonsterLayerHandler::LayerOf(Category category) const {
    const auto i = static_cast<std::size_t>(category);
    return i < _monsterLayers.size() ? _monsterLayers[i].get() : nullptr;
}

void MonsterLayerHandler::OnSelectPart(int32_t id) {
    if (MonsterLayerBase* layer = CurrentLayer()) layer->OnInstantiatePart(id);
}

void MonsterLayerHandler::Clear() {
    for (const zv::Ref<MonsterLayerBase>& layer : _monsterLayers)
        if (layer) layer->OnClear();
}

void MonsterLayerHandler::TrashPickedPart() {
    PartView* part = PartMovable::CurrentPartView.get();
    // A part already being deleted is left alone, so a second drop does not delete it again.
    if (!part || part->IsDeleting()) return;
    // Chosen by the part's own category, not the current one, so a mouth can be binned while the
    // eyes are on show.
    if (MonsterLayerBase* layer = LayerOf(part->CategoryId())) layer->OnTrashItem(part);
}

void SelectionPartHandler::InitButtons() {
    // Init may be called again with another provider; this keeps the buttons from being subscribed
    // twice and sending each tap twice.
    if (_wired) return;
    _wired = true;
    for (std::size_t i = 0; i < _partChooseButtons.size(); ++i) {
        PartChooseButton* button = _partChooseButtons[i].get();
        if (!button || !button->Btn()) continue;
        // The button's position is the part's position in the list, which is the id ItemAt
        // expects. It is captured by value so each handler keeps its own number.
        const auto id = static_cast<int32_t>(i);
        button->Btn()->onClick.Subscribe(this, [this, id] { OnClickPartSelectButton(id); });
    }
}

void SelectionPartHandler::Init(IItemsDataProvider* itemsDataProvider) {
    _itemsDataProvider = itemsDataProvider;
    InitButtons();
}

void SelectionPartHandler::OnCategoryChange(Category categorySelected) {
    // Hides the whole strip first, so buttons beyond the end of a shorter list do not keep showing
    // the previous category's parts.
    for (const zv::Ref<PartChooseButton>& button : _partChooseButtons)
        if (button) button->Show(false);
    if (!_itemsDataProvider) return;
    const std::vector<ItemData>& items = _itemsDataProvider->GetItems(categorySelected);
    // The slider gets the full count, even when there are fewer buttons: with 10 parts and 8
    // buttons it is told 10, and the log reports 2 without a button.
    if (_sliderParts) _sliderParts->OnChangeCategory(static_cast<int32_t>(items.size()));
    if (items.size() > _partChooseButtons.size())
        zv::Log("Monster maker: " + std::to_string(items.size() - _partChooseButtons.size()) +
                " parts of " + std::string(CategoryName(categorySelected)) + " have no button");
    for (std::size_t i = 0; i < items.size() && i < _partChooseButtons.size(); ++i) {
        PartChooseButton* button = _partChooseButtons[i].get();
        if (!button) continue;
        button->SetButtonSprite(items[i].ItemSprite());
        button->Show(true);
    }
}

void Trasher::ScaleUpSize() {
    zv::DOScale(transform(), GROWN, SECONDS).SetTarget(this);
}

void Trasher::ScaleToNormalSize() {
    zv::DOScale(transform(), 1.f, SECONDS).SetTarget(this);
}

void Trasher::OnPointerEnter(zv::PointerEventData&) {
    // Reacts only while a part is being dragged, so a plain pointer passing over leaves the bin's
    // size alone.
    if (PartMovable::IsPick) ScaleUpSize();
}

void Trasher::OnPointerExit(zv::PointerEventData&) {
    if (PartMovable::IsPick) ScaleToNormalSize();
}

void Trasher::OnDrop(zv::PointerEventData&) {
    if (PartMovable::IsPick && _monsterLayerHandler) {
        _monsterLayerHandler->TrashPickedPart();
        PlayTriggerSound(_triggerSound);
    }
    // Runs whether or not something was trashed, so the bin does not stay enlarged after a drop.
    ScaleToNormalSize();
}

void MonsterMakerManager::Awake() {
    // The layer handler is the source of the item lists, so both handlers are given it here,
    // before Start sets the first category going.
    if (_selectionPartHandler && _monsterLayerHandler)
        _selectionPartHandler->Init(_monsterLayerHandler.get());
    if (_selectCategoryManager && _monsterLayerHandler)
        _selectCategoryManager->Init(_monsterLayerHandler.get());
}

void MonsterMakerManager::OnEnable() {
    if (SelectCategoryManager* categories = _selectCategoryManager.get()) {
        _categoryTokens[0] = categories->ChangeCategoryEvent.Subscribe(
            this, [this](Category c) { OnCategoryChange(c); });
        // The layer handler and the part buttons subscribe separately; each lambda checks its
        // reference at the time of the event, so one may be absent without stopping the other.
        _categoryTokens[1] = categories->ChangeCategoryEvent.Subscribe(this, [this](Category c) {
            if (_monsterLayerHandler) _monsterLayerHandler->OnChangeCategory(c);
        });
        _categoryTokens[2] = categories->ChangeCategoryEvent.Subscribe(this, [this](Category c) {
            if (_selectionPartHandler) _selectionPartHandler->OnCategoryChange(c);
        });
    }
    if (SelectionPartHandler* parts = _selectionPartHandler.get())
        _partToken = parts->PartSelectedEvent.Subscribe(this, [this](int32_t id) {
            if (_monsterLayerHandler) _monsterLayerHandler->OnSelectPart(id);
        });
}

void MonsterMakerManager::OnDisable() {
    if (SelectCategoryManager* categories = _selectCategoryManager.get())
        for (zv::EventToken& token : _categoryTokens) {
            // A zero token means there is no subscription. Resetting it afterwards makes a
            // repeated disable harmless and leaves the slot free for the next OnEnable.
            if (token) categories->ChangeCategoryEvent.Unsubscribe(token);
            token = 0;
        }
    if (SelectionPartHandler* parts = _selectionPartHandler.get(); parts && _partToken)
        parts->PartSelectedEvent.Unsubscribe(_partToken);
    _partToken = 0;
}

void MonsterMakerManager::Start() {
    // Left until Start so that the providers set in Awake and the subscriptions made in OnEnable
    // are in place first.
    if (_selectCategoryManager) _selectCategoryManager->GameStart();
}

}  // namespace zorvani
