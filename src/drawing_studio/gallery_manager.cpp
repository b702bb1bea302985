/*
 * Shows the drawings of the selected category as pages of a carousel and opens the one that is
 * tapped. Awake loads the data, creates the pages and fills them; Start then sets the title and
 * turns to the page last used. A tap goes from the item to GalleryManager, which stores the page,
 * puts the drawing into the shared DrawModule and changes scene.
 */
#include "drawing_studio/gallery_manager.h"

#include <algorithm>
#include <string>

#include "localization/localization_manager.h"
#include "platform/core/log.h"
#include "platform/core/valid_index.h"
#include "platform/core/world.h"
#include "platform/services/settings.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

void DrawItemGallery::Awake() {
    _anim = GetComponent<zv::Animator>();
    if (Btn) Btn->onClick.Subscribe(this, [this] { OnClick(); });
}

// Prefers the small saved picture over the untouched page. A null drawing still shows the slot,
// but OnClick ignores it.
void DrawItemGallery::SetData(std::shared_ptr<DrawData> newData) {
    _data = std::move(newData);
    gameObject()->SetActive(true);
    if (!_data) return;
    SetSprite(_data->SavedMinSprite ? _data->SavedMinSprite : _data->Sprite);
}

void DrawItemGallery::SetSprite(std::shared_ptr<const zv::Sprite> newSprite) {
    if (_drawImage) _drawImage->overrideSprite = std::move(newSprite);
}

void DrawItemGallery::Hide() {
    _data.reset();
    gameObject()->SetActive(false);
}

void DrawItemGallery::OnClick() {
    if (!_data) return;
    // Later siblings are drawn on top, so the click animation is not covered by neighbouring
    // items.
    transform()->SetAsLastSibling();
    if (_anim) {
        _anim->set_enabled(true);
        _anim->SetTrigger(CLICKANIM);
    }
    if (GalleryManager* manager = GalleryManager::Instance.get()) manager->OnSelectDraw(_data);
}

// Slots beyond the given drawings are hidden: with six slots and four drawings, the last two go.
// Drawings beyond the slots are not shown, so a page must have at least _maxPerPage slots.
void CarrouselDrawGalleryItem::SetDatas(const std::vector<std::shared_ptr<DrawData>>& newData) {
    for (std::size_t k = 0; k < Items.size(); ++k) {
        DrawItemGallery* slot = Items[k].get();
        if (!slot) continue;
        if (k < newData.size())
            slot->SetData(newData[k]);
        else
            slot->Hide();
    }
}

void CarrouselDraws::SetPositionByIndex(int index) {
    CarrouselPaged::SetPositionByIndex(index);
    const zv::Vector3 position =
        CurrentPositionY() + zv::Vector3{-PAGE_SPACING * (static_cast<float>(index) + 0.5f), 0, 0};
    transform()->set_localPosition(position);
}

void CarrouselDraws::SetData(int index, const std::vector<std::shared_ptr<DrawData>>& newDatas) {
    if (CarrouselDrawGalleryItem* page = PageAt(index)) page->SetDatas(newDatas);
}

void GalleryManager::Awake() {
    Instance = this;
    if (!galleryModule) galleryModule = &GalleryModule::Shared();
    if (!drawModule) drawModule = &DrawModule::Shared();
    // All loading comes before the pages are made, because InstantiateItems counts the drawings
    // and SetInformation picks each thumbnail just once.
    galleryModule->LoadLastGallery();
    galleryModule->LoadGallery();
    galleryModule->LoadSaveDraws();
    if (!_carrousel) _carrousel = zv::FindObjectOfType<CarrouselDraws>();
    InstantiateItems();
    SetInformation();
}

void GalleryManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void GalleryManager::InstantiateItems() {
    CarrouselDraws* carrousel = _carrousel.get();
    if (!carrousel) {
        zv::Log("Gallery: no carousel in the scene");
        return;
    }
    carrousel->Clean();
    const GalleryData* data = galleryModule->GalleryData.get();
    _totalDraws = data ? static_cast<int>(data->Draws.size()) : 0;
    // Rounds up, so a part-filled last page counts: 13 drawings at 6 a page give (13 + 5) / 6 = 3,
    // and none give 0. _maxPerPage must be above zero.
    _totalItems = (_totalDraws + _maxPerPage - 1) / _maxPerPage;
    for (int i = 0; i < _totalItems; ++i)
        if (CarrouselDrawGalleryItem* page = carrousel->InstanceNewItem()) {
            page->set_Index(i);
            page->transform()->set_localPosition(
                {CarrouselDraws::PAGE_SPACING * (static_cast<float>(i) + 0.5f), 0.f, 0.f});
        }
}

void GalleryManager::SetInformation() {
    CarrouselDraws* carrousel = _carrousel.get();
    const GalleryData* data = galleryModule->GalleryData.get();
    if (!carrousel || !data) return;
    std::vector<std::shared_ptr<DrawData>> group;
    int page = 0;
    for (const std::shared_ptr<DrawData>& draw : data->Draws) {
        group.push_back(draw);
        if (static_cast<int>(group.size()) == _maxPerPage) {
            carrousel->SetData(page++, group);
            group.clear();
        }
    }
    // The loop hands over full pages only; the rest goes here. Of 13 drawings at 6 a page, this is
    // the single one on page 2.
    if (!group.empty()) carrousel->SetData(page, group);
}

// One stored number serves whichever category is open, so it may lie past this one's last page and
// is checked against the page count. The count is raised to at least 1 so that the range is never
// empty.
int GalleryManager::StoredPage(int pages) {
    return zv::ValidIndexOrFirst(zv::PlayerPrefs::GetInt(GALLERY_LAST_PAGE, 0), std::max(pages, 1),
                                 "Gallery: stored page", "pages");
}

void GalleryManager::Start() {
    if (_title) {
        const LocalizationManager* localization = LocalizationManager::Instance.get();
        _title->text = localization
                           ? localization->FindTextForId(CategoryName(galleryModule->idSelected))
                           : std::string();
    }
    CarrouselDraws* carrousel = _carrousel.get();
    if (!carrousel) return;
    // An empty category has no page to turn to: the screen stays empty with its way back.
    if (_totalItems == 0) {
        zv::Log("Gallery: " + std::string(CategoryName(galleryModule->idSelected)) +
                " has no drawings");
        carrousel->CheckIfHaveToShowButtons();
        return;
    }
    carrousel->SetPositionByIndex(StoredPage(_totalItems));
    carrousel->InitPoints();
}

// Remembers the page for Start to return to, then hands the drawing on. The drawing is set before
// LoadStamps, which takes the theme from it. A category missing from sceneOfCategory leaves
// _nextScene as it was, and the scene change still follows.
void GalleryManager::OnSelectDraw(const std::shared_ptr<DrawData>& selectedData) {
    if (!selectedData) return;
    zv::PlayerPrefs::SetInt(GALLERY_LAST_PAGE, _carrousel ? _carrousel->CurrentIndex : 0);
    drawModule->Draw = selectedData;
    if (selectedData->Category == CategoryIds::Decoring) drawModule->LoadStamps();
    auto scene = sceneOfCategory.find(selectedData->Category);
    if (scene != sceneOfCategory.end())
        if (SceneManagerController* flow = SceneManagerController::Instance.get())
            flow->_nextScene = scene->second;
    InvokeChangeToNextScene();
}

// Makes the next gallery opened start at its first page.
void GalleryManager::CleanLastPage() {
    zv::PlayerPrefs::SetInt(GALLERY_LAST_PAGE, 0);
}

}  // namespace zorvani
