/*
 * Turns a flat list of pictures into pages of slots, and a click back into a picture id. The
 * manager's Awake clears the carousel, computes the page count, creates the pages and deals out
 * the pictures; Start then moves to the remembered page and so depends on those pages. A click
 * goes from the button to its slot and through the static Instance to the manager, which stores
 * the page and the id before asking for the next scene.
 */
#include "magic_paint/selection_manager.h"

#include <algorithm>
#include <string>

#include "magic_paint/draw_sprites.h"
#include "magic_paint/magic_paint_const.h"
#include "platform/core/log.h"
#include "platform/core/valid_index.h"
#include "platform/core/world.h"
#include "platform/services/settings.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

// A button assigned by the scene wins; otherwise the one on the same object is used. With neither,
// the slot can show a picture but takes no clicks.
void ButtonSelectionDraw::Awake() {
    _anim = GetComponent<zv::Animator>();
    if (!Btn) Btn = GetComponent<zv::Button>();
    if (zv::Button* button = Btn.get())
        button->onClick.Subscribe(this, [this] { OnClick(); });
    else
        zv::Log("Picture slot without a button: " + name());
}

// Null data hides the slot. Otherwise the sprite is set before the object is activated, so a
// reused slot does not appear with its former picture.
void ButtonSelectionDraw::SetData(std::shared_ptr<const MiniDraw> newData) {
    _data = std::move(newData);
    if (!_data) {
        Hide();
        return;
    }
    SetSprite(_data->Sprite());
    gameObject()->SetActive(true);
}

void ButtonSelectionDraw::SetSprite(std::shared_ptr<const zv::Sprite> newSprite) {
    if (zv::Image* image = _drawImage.get()) image->sprite = std::move(newSprite);
}

void ButtonSelectionDraw::Hide() {
    gameObject()->SetActive(false);
}

void ButtonSelectionDraw::OnClick() {
    if (!_data) return;
    if (zv::Animator* anim = _anim.get()) {
        anim->set_enabled(true);
        // This changes the order of the children, not of the page's Items, so pictures are still
        // dealt to the same slots.
        transform()->SetAsLastSibling();
        anim->SetTrigger(CLICKANIM);
    }
    if (SelectionManager* manager = SelectionManager::Instance.get())
        manager->OnSelectDraw(_data->ID());
}

// With four pictures for six slots, slots 0 to 3 show them and 4 and 5 hide. A null picture hides
// its slot too, without moving the others up.
void ItemCarrouselImplementation::SetDatas(
    const std::vector<std::shared_ptr<const MiniDraw>>& newData) {
    for (std::size_t k = 0; k < Items.size(); ++k) {
        ButtonSelectionDraw* slot = Items[k].get();
        if (!slot) continue;
        if (k < newData.size() && newData[k])
            slot->SetData(newData[k]);
        else
            slot->Hide();
    }
}

void CarrouselImplementation::SetPositionByIndex(int index) {
    CarrouselPaged::SetPositionByIndex(index);
    // The strip moves by the opposite of the page's own offset. Page 2 sits at 1088 * 2.5 = 2720,
    // so the strip goes to -2720 and the two cancel out.
    const zv::Vector3 place =
        CurrentPositionY() +
        zv::Vector3{-PAGE_WIDTH * (static_cast<float>(index) + 0.5f), 0.f, 0.f};
    transform()->set_localPosition(place);
}

void CarrouselImplementation::PlacePage(ItemCarrouselImplementation& page, int index) {
    auto* rect = dynamic_cast<zv::RectTransform*>(page.transform());
    if (!rect) return;
    rect->set_anchoredPosition({PAGE_WIDTH * (static_cast<float>(index) + 0.5f), 0.f});
}

void CarrouselImplementation::SetData(
    int index, const std::vector<std::shared_ptr<const MiniDraw>>& newDatas) {
    if (ItemCarrouselImplementation* page = PageAt(index)) page->SetDatas(newDatas);
}

void SelectionManager::Awake() {
    Instance = this;
    if (!_carrousel) _carrousel = zv::FindObjectOfType<CarrouselImplementation>();
    CarrouselImplementation* carrousel = _carrousel.get();
    if (!carrousel) {
        zv::Log("Magic paint selection: the scene has no carousel");
        return;
    }
    // Pages already in the carousel go first, so that page numbers match the groups dealt below.
    carrousel->Clean();
    // Keeps the division below from dividing by zero.
    _maxPerPage = std::max(_maxPerPage, 1);
    _totalDraws = static_cast<int>(_miniDraws.size());
    // Rounds up: 14 pictures at six a page give 19 / 6 = 3 pages, 12 give 2, and none give 0.
    _totalItems = (_totalDraws + _maxPerPage - 1) / _maxPerPage;
    InstantiateItems();
    SetInformation();
}

void SelectionManager::OnDestroy() {
    // Another manager may have taken over Instance by now; its registration must survive.
    if (Instance.get() == this) Instance.reset();
}

void SelectionManager::InstantiateItems() {
    CarrouselImplementation* carrousel = _carrousel.get();
    if (!carrousel) return;
    for (int i = 0; i < _totalItems; ++i)
        if (ItemCarrouselImplementation* page = carrousel->InstanceNewItem()) {
            page->set_Index(i);
            CarrouselImplementation::PlacePage(*page, i);
        }
}

void SelectionManager::SetInformation() {
    CarrouselImplementation* carrousel = _carrousel.get();
    if (!carrousel) return;
    const auto perPage = static_cast<std::size_t>(_maxPerPage);
    for (int page = 0; page < carrousel->PageCount(); ++page) {
        const std::size_t first = static_cast<std::size_t>(page) * perPage;
        // Stops before the iterators below could pass the end of the list. Of 14 pictures, page 2
        // takes 12 and 13.
        if (first >= _miniDraws.size()) break;
        const std::size_t last = std::min(first + perPage, _miniDraws.size());
        std::vector<std::shared_ptr<const MiniDraw>> group(
            _miniDraws.begin() + static_cast<std::ptrdiff_t>(first),
            _miniDraws.begin() + static_cast<std::ptrdiff_t>(last));
        carrousel->SetData(page, group);
    }
}

int SelectionManager::StartPage(int pageCount) {
    // The count is raised to at least 1, so page 0 is a valid answer even without pages.
    return zv::ValidIndexOrFirst(zv::PlayerPrefs::GetInt(MAGICLASTPAGE, 0), std::max(pageCount, 1),
                                 "Magic paint: stored page", "pages");
}

void SelectionManager::Start() {
    CarrouselImplementation* carrousel = _carrousel.get();
    if (!carrousel) return;
    carrousel->SetPositionByIndex(StartPage(carrousel->PageCount()));
    carrousel->InitPoints();
}

// The id is checked before anything is stored, so a picture without an asset leaves both settings
// and the scene as they were. The page is saved here and not while paging, so browsing without a
// choice keeps the earlier one.
void SelectionManager::OnSelectDraw(int id) {
    if (!DrawSpritesExists(id)) {
        zv::Log("Magic paint: picture " + std::to_string(id) + " has no asset, not chosen");
        return;
    }
    if (CarrouselImplementation* carrousel = _carrousel.get())
        zv::PlayerPrefs::SetInt(MAGICLASTPAGE, carrousel->CurrentIndex);
    zv::PlayerPrefs::SetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, id);
    InvokeChangeToNextScene();
}

}  // namespace zorvani
