/*
 * Shows one saved monster picture and the paged gallery from which it is picked. The gallery lists
 * picture files in Awake, spreads their buttons over pages, and in Start and Update loads
 * thumbnails for the page in view and its neighbours. Tapping a button stores the file name as the
 * selection and changes scene; the display screen reads that selection in Awake and loads the full
 * picture. The display keeps the loaded picture in a shared module object, which sharing reads and
 * deletion empties.
 */
#include "monster_maker/monster_gallery.h"

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/scene_changer.h"

namespace zorvani {

// Loads the selected file and hands the texture, with a sprite over its full area, to the shared
// module and the image. A failed load stores null in both, which replaces a picture left from an
// earlier visit and hides the image and the share button.
void MonsterMakerDisplay::Awake() {
    _filename = _monsterFileSystem.GetFileNameSelected();
    std::shared_ptr<zv::Texture2D> texture = _monsterFileSystem.LoadByName(_filename);
    std::shared_ptr<const zv::Sprite> sprite;
    if (texture)
        sprite = zv::Sprite::Create(
            texture,
            {0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
            {0.f, 0.f}, 100.f);
    if (_monsterModulePicture) {
        _monsterModulePicture->SaveTexture = texture;
        _monsterModulePicture->SavedSprite = sprite;
    }
    if (_image) {
        _image->sprite = sprite;
        _image->preserveAspect = true;
        _image->gameObject()->SetActive(static_cast<bool>(sprite));
    }
    if (_shareButton) _shareButton->SetActive(static_cast<bool>(texture));
}

bool MonsterMakerDisplay::Share() {
    if (!HasPicture() || !_share) {
        zv::Log("Monster maker: no picture to share");
        return false;
    }
    _share->MonsterShare(_monsterModulePicture->SaveTexture);
    return true;
}

void MonsterMakerDisplay::DeleteImage() {
    _monsterFileSystem.DeletePicture(_filename);
    // The shared module outlives this screen's use of it, so its references are dropped or
    // HasPicture would still report the deleted monster.
    if (_monsterModulePicture) {
        _monsterModulePicture->SaveTexture.reset();
        _monsterModulePicture->SavedSprite.reset();
    }
    if (_image) _image->sprite = nullptr;
    SceneChanger::ChangeSceneTo(MONSTER_SELECTION_SCENE);
}

void ButtonSelectMonster::SetPicture(std::shared_ptr<zv::Texture2D> texture) {
    if (_monsterImage) _monsterImage->texture = std::move(texture);
}

bool ButtonSelectMonster::HasPicture() const {
    return _monsterImage && _monsterImage->texture;
}

void ButtonSelectMonster::PlayAnimationAppear() {
    // Set to zero at once so the button stays unseen through the delay: 0.65 s of waiting plus
    // 0.67 s of growth puts it at full size after 1.32 s.
    transform()->set_localScale(zv::Vector3::zero());
    zv::Sequence::Create(this)
        .AppendInterval(APPEAR_DELAY)
        .Append(zv::DOScale(transform(), 1.f, APPEAR_SECONDS).SetEase(zv::EaseType::OutBack));
}

void PageMonsterSelection::AddBtn(ButtonSelectMonster* btn) {
    if (!btn) return;
    // Added before the place is looked up, so a button without a place still counts towards the
    // page's limit and keeps its slot number.
    _monstersBtns.emplace_back(btn);
    const std::size_t slot = _monstersBtns.size() - 1;
    zv::Transform* parent = slot < _parentBtns.size() ? _parentBtns[slot].get() : nullptr;
    if (!parent) {
        zv::Log("Monster gallery: a page has no place for button " + std::to_string(slot));
        return;
    }
    // The button's centre of reference snaps to its place: it is reparented without keeping its
    // world position, then its local offset is cleared.
    btn->transform()->SetParent(parent, false);
    btn->transform()->set_localPosition(zv::Vector3::zero());
}

void MonsterCarrousel::SetPositionByIndex(int index) {
    // The base class updates its own state first; only the strip's x is then overridden here.
    CarrouselPaged<PageMonsterSelection>::SetPositionByIndex(index);
    PageMonsterSelection* page = PageAt(index);
    const float sizeX = page ? page->SizeX() : 0.f;
    zv::Vector3 p = transform()->localPosition();
    // Moves the strip left by one page width plus the pitch per index: with a width of 800 and
    // index 2, x = -(800 + 672 * 2) = -2144. A missing page counts as width 0.
    p.x = -(sizeX + PAGE_PITCH * static_cast<float>(index));
    transform()->set_localPosition(p);
}

void MonsterMakerSelection::Awake() {
    // The carousel has to be known before BuildButtons, which registers the first page and asks
    // for further pages through it.
    if (!_carrousel) _carrousel = zv::FindObjectOfType<MonsterCarrousel>();
    _texturesDictionary.clear();
    for (std::string& name : _monsterFileSystem.ListMonsters())
        if (_monsterFileSystem.LooksLikeAPicture(name)) _monsters.push_back(std::move(name));
    BuildButtons();
}

void MonsterMakerSelection::Start() {
    if (!_carrousel) return;
    _carrousel->SetPositionByIndex(0);
    _carrousel->InitPoints();
    LoadAround(0);
}

void MonsterMakerSelection::Update() {
    if (!_carrousel) return;
    // The page the strip heads for loads first, so its pictures are there when it arrives.
    const int target = _carrousel->StackMove >= 0 && _carrousel->StackMove < _carrousel->PageCount()
                           ? _carrousel->StackMove
                           : _carrousel->CurrentIndex;
    // Comparing with the last loaded index keeps LoadAround from running each frame.
    if (target != _loadedAround) LoadAround(target);
}

bool MonsterMakerSelection::Idle() const {
    if (!_carrousel) return true;
    // Not idle until the current page, the page headed for and the page last loaded around are the
    // same.
    return _carrousel->CurrentIndex == _loadedAround && _carrousel->StackMove == _loadedAround;
}

void MonsterMakerSelection::BuildButtons() {
    PageMonsterSelection* main = _mainPage.get();
    if (!main) {
        zv::Log("Monster gallery: no first page");
        return;
    }
    // This button takes one of the first page's places. With a limit of 6, twelve monsters fall 5,
    // 6 and 1 over three pages.
    if (_newMonsterBtn) main->AddBtn(_newMonsterBtn.get());
    _currentPage = main;
    if (_carrousel) {
        _carrousel->Items.clear();
        _carrousel->Items.emplace_back(main);
    }
    for (const std::string& name : _monsters) {
        PageMonsterSelection* page = _currentPage.get();
        // The limit is tested before a button is built, so a new page is made only when there is a
        // monster to put on it. Without a carousel the buttons stop at the first full page.
        if (page->ReachTheLimit()) {
            PageMonsterSelection* next = _carrousel ? _carrousel->InstanceNewItem() : nullptr;
            if (!next) return;
            next->set_Index(_carrousel->PageCount() - 1);
            _currentPage = page = next;
        }
        if (!_buttonTemplate) return;
        zv::Transform* parent = page->ParentButtons() ? page->ParentButtons() : page->transform();
        ButtonSelectMonster* button = _buttonTemplate(parent);
        if (!button) return;
        button->_filename = name;
        if (button->_btn)
            button->_btn->onClick.Subscribe(this, [this, name] { SelectPicture(name); });
        page->AddBtn(button);
    }
}

void MonsterMakerSelection::LoadAround(int index) {
    _loadedAround = index;
    if (!_carrousel) return;
    // At index 0 this asks for pages -1, 0 and 1; a null page is skipped.
    for (int i = index - 1; i <= index + 1; ++i)
        if (PageMonsterSelection* page = _carrousel->PageAt(i)) LoadPage(page);
}

void MonsterMakerSelection::LoadPage(PageMonsterSelection* page) {
    if (page->loaded) return;
    // Marked before loading, so a page is tried once and a file that fails is not read again each
    // time the page comes near.
    page->loaded = true;
    for (const zv::Ref<ButtonSelectMonster>& ref : page->_monstersBtns) {
        ButtonSelectMonster* button = ref.get();
        if (!button || button->_filename.empty() || button->HasPicture()) continue;
        // A reference into the dictionary, so the assignment below also stores the thumbnail for
        // later lookups by the same name.
        std::shared_ptr<zv::Texture2D>& texture = _texturesDictionary[button->_filename];
        if (!texture) texture = _monsterFileSystem.LoadThumbnail(button->_filename, THUMBNAIL_SIDE);
        if (texture)
            button->SetPicture(texture);
        else
            button->gameObject()->SetActive(false);
    }
}

void MonsterMakerSelection::SelectPicture(const std::string& filename) {
    // Stored before the scene change because the display screen asks for the selected name in its
    // Awake.
    _monsterFileSystem.SetFilenameSelected(filename);
    SceneChanger::ChangeSceneTo(MONSTER_DISPLAY_SCENE);
}

void MonsterMakerSelection::PlayNew() {
    SceneChanger::ChangeSceneTo(MONSTER_GAME_SCENE);
}

}  // namespace zorvani
