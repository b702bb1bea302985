/*
 * Builds the object trees of three scenes and joins their components by filling in the components'
 * fields; RegisterMonsterMakerScenes hands the builders to the scene manager. In the maker scene a
 * local Maker carries the catalogue, canvas, area, layer handler and list of objects to hide from
 * helper to helper. The helpers therefore have an order: MonsterArea sets the area and handler,
 * the two columns add themselves to the hidden list, and SaveAndTrash comes last because it copies
 * that list. The gallery scene builds its first page itself and gives the carrousel a function for
 * further pages. The viewer scene shows one picture and routes sharing through a gate.
 */
#include "monster_maker/scenes/monster_maker_scenes.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app_shell/game_frame.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "app_shell/scenes/level_grid.h"
#include "app_shell/scenes/menu_widgets.h"
#include "app_shell/scenes/parental_panel.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/page_dots.h"
#include "common_ui/point_selector.h"
#include "common_ui/ui_builders.h"
#include "custom_pictures/pick_picture.h"
#include "custom_pictures/texture_loader.h"
#include "monster_maker/category_selection.h"
#include "monster_maker/monster_catalogue.h"
#include "monster_maker/monster_layers.h"
#include "monster_maker/monster_saving.h"
#include "monster_maker/part_view.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* GAME_NAME = "Monster maker";
constexpr const char* UI_ART = "Games/MonsterMaker/UI/";
constexpr const char* BACKDROP = "Games/MonsterMaker/UI/Backdrop";
constexpr const char* DEFAULT_BACKGROUND = "Games/MonsterMaker/Backgrounds/CandyLand";

// The monster's area keeps the backgrounds' 5:3 shape, left of the choosing columns.
constexpr Vector2 AREA_CENTRE{-85.f, -20.f};
// The viewer scene repeats 760 by 456 for its picture, so a change here needs the same change
// there to keep the shape equal.
constexpr Vector2 AREA_SIZE{760.f, 456.f};
// The body art (440 units) stands on the backgrounds' ground with room above for a hat.
constexpr float MONSTER_SCALE = 0.62f;
// Measured from the centre of the area, not of the screen. A 440-unit body centred here is about
// 273 units high at this scale, which leaves about 111 units above it and 73 below within the 456.
constexpr Vector2 MONSTER_CENTRE{0.f, -19.f};

constexpr float CATEGORY_X = 555.f;
constexpr float CATEGORY_SIZE = 120.f;
// Slots of 120 at a pitch of 134 leave gaps of 14; five of them take 4 * 134 + 120 = 656 of the
// column's 720 units.
constexpr float CATEGORY_PITCH = 134.f;

constexpr float PARTS_X = 385.f;
constexpr float PART_SIZE = 130.f;
constexpr float PART_PITCH = 140.f;
constexpr int32_t PARTS_PER_PAGE = 3;
// 3 * 140 = 420 units. The viewport has this height and the slider moves by the same amount, so a
// page turn replaces three whole buttons and cuts none in half.
constexpr float PARTS_PAGE = PART_PITCH * PARTS_PER_PAGE;
constexpr float ARROW_SIZE = 110.f;
// The arrows reach from 225 to 335 on either side of the centre: clear of the viewport, which ends
// at 210, and inside the column, which ends at 360.
constexpr float ARROW_Y = 280.f;
// A swipe of this many pixels of a 720-pixel-high screen turns a page of parts.
constexpr float PARTS_SWIPE = 90.f;

// The side buttons are 150 wide around x = -560, so they end at -485, 20 units short of the area's
// left edge at -85 - 380 = -465.
constexpr Vector2 SAVE_PLACE{-560.f, 30.f};
constexpr Vector2 TRASH_PLACE{-560.f, -215.f};
constexpr float SIDE_BUTTON = 150.f;

std::shared_ptr<const TriggerSoundConfig> Sound(const char* name) {
    return LoadTriggerSoundConfig(std::string("Audio/Sfx/") + name);
}

std::string UiArt(const char* name) {
    return std::string(UI_ART) + name;
}

// The cast is not checked at run time, so the component must belong to a UI object, whose
// transform is a RectTransform.
zv::RectTransform* RectOf(zv::Component* c) {
    return static_cast<zv::RectTransform*>(c->transform());
}

// ---- the maker ----

struct Maker {
    // Null when the catalogue could not be loaded; the helpers test for that and still build the
    // scene.
    std::shared_ptr<const MonsterCatalogue> catalogue;
    zv::Transform* canvas = nullptr;
    // Set by MonsterArea. BackgroundLayer places its objects in it and SaveAndTrash makes it the
    // rectangle of the saved picture.
    zv::RectTransform* area = nullptr;
    MonsterLayerHandler* handler = nullptr;
    // Gathered while the scene is built and copied into MonsterHideUI by SaveAndTrash; an object
    // added after that would stay visible.
    std::vector<zv::Ref<zv::GameObject>> hidden;
};

// Returns a recipe, not an object: each call builds a new part under the layer it is given. The
// category and the burst parent are captured by value because the recipe is stored in the layer
// and outlives this call.
zv::Prefab PartTemplate(Category category, zv::Transform* burstParent) {
    zv::Ref<zv::Transform> parent = burstParent;
    return [category, parent](zv::Transform* layer) {
        zv::Image* image = ui::Picture("Part", layer, {}, ui::Place::Centre({}, {100.f, 100.f}));
        zv::GameObject* go = image->gameObject();
        go->AddComponent<zv::CanvasGroup>();
        auto* part = go->AddComponent<PartView>();
        part->_category = category;
        part->_image = image;
        part->_isScalable = true;
        part->_isFullSize = false;
        part->_particle = PartBurstTemplate();
        part->_particleParent = parent;
        part->_triggerSound = Sound("monster_size");
        part->_appearSound = Sound("monster_place");
        part->_scaleConfig.Scales = {1.f, 1.25f, 0.8f};
        go->AddComponent<PartMovable>();
        return go;
    };
}

// Gives a layer the catalogue entries of its category, or null when there is no catalogue.
std::shared_ptr<const CategoryItems> ItemsOf(const Maker& m, Category category) {
    if (!m.catalogue) return nullptr;
    // This shared pointer points at one category's items but shares ownership of the whole
    // catalogue. The layer thus keeps the catalogue alive after the local Maker is gone, and
    // nothing is copied.
    return std::shared_ptr<const CategoryItems>(m.catalogue, &m.catalogue->Of(category));
}

// Needs m.area. Unlike the part layers, this one gets no part template: it works on a single part
// made here in advance, which fills the area and is marked as neither scalable nor destructible.
MonsterBackgroundLayer* BackgroundLayer(Maker& m) {
    // Created before the layer panel and the monster, so as the earliest sibling in the area it is
    // drawn behind them.
    zv::Image* image =
        ui::Picture(PartMovable::BACKGROUND_NAME, m.area, DEFAULT_BACKGROUND, ui::Place::Fill());
    auto* fixed = image->gameObject()->AddComponent<PartView>();
    fixed->_category = Category::Backgrounds;
    fixed->_image = image;
    fixed->_isIndestructible = true;
    fixed->_isScalable = false;
    fixed->_isFullSize = true;

    zv::GameObject* go = ui::Panel("BackgroundLayer", m.area);
    go->AddComponent<TextureLoader>();
    auto* camera = go->AddComponent<MonsterTakePhotoImplementation>();
    auto* gallery = go->AddComponent<PickPictureImplementation>();
    auto* layer = go->AddComponent<MonsterBackgroundLayer>();
    layer->_category = Category::Backgrounds;
    layer->_part = fixed;
    layer->_takePhotoImplementation = camera;
    layer->_pickPictureImplementation = gallery;
    layer->_textureLoader = go->GetComponent<TextureLoader>();
    layer->_categoryCategoryItemsObject = ItemsOf(m, Category::Backgrounds);
    return layer;
}

// A layer of parts on the monster; its name, parts and catalogue entries follow its category.
template <class Layer>
void PartLayer(Maker& m, zv::Transform* monster, Category category) {
    // The panel has no size and sits on the monster's centre, so it serves as an origin for the
    // parts and takes no room itself.
    zv::GameObject* go = ui::Panel(std::string(CategoryName(category)) + "Layer", monster,
                                   ui::Place::Centre({}, {0.f, 0.f}));
    auto* layer = go->AddComponent<Layer>();
    layer->_category = category;
    // Bursts go under the canvas rather than the layer, which keeps them outside the area's mask
    // and the monster's reduced scale.
    layer->_partTemplate = PartTemplate(category, m.canvas);
    layer->_categoryCategoryItemsObject = ItemsOf(m, category);
    // The category's number is the index in the handler's array. Slot 0 is filled by MonsterArea
    // with the background layer, so a category built here must have another number.
    m.handler->_monsterLayers[static_cast<std::size_t>(category)] = layer;
}

// Needs m.canvas. The area and the handler are stored in m before the layers are built, because
// BackgroundLayer reads the first and PartLayer the second.
void MonsterArea(Maker& m) {
    zv::GameObject* area =
        ui::Panel("MonsterArea", m.canvas, ui::Place::Centre(AREA_CENTRE, AREA_SIZE));
    // Cuts off whatever is drawn beneath this panel at its edges, so a part that hangs over the
    // side does not cover the columns.
    area->AddComponent<zv::RectMask2D>();
    m.area = RectOf(area->transform());
    m.handler = area->AddComponent<MonsterLayerHandler>();
    m.handler->_monsterLayers[0] = BackgroundLayer(m);

    zv::GameObject* monster =
        ui::Panel("Monster", m.area, ui::Place::Centre(MONSTER_CENTRE, {0.f, 0.f}));
    // Scaling the common parent shrinks the layers together, so body, eyes, mouth and accessories
    // keep their places relative to one another.
    monster->transform()->set_localScale({MONSTER_SCALE, MONSTER_SCALE, 1.f});
    // Later siblings are drawn over earlier ones, so this order puts the eyes and mouth on the
    // body, and the accessories, built next, on top.
    for (Category category : {Category::Body, Category::Eyes, Category::Mouth})
        PartLayer<MonsterLayer>(m, monster->transform(), category);
    PartLayer<AccessoryLayer>(m, monster->transform(), Category::Accessory);
}

// Fills three lists of the manager in step: entry i of the buttons, the categories and the sprites
// belongs to the same category.
SelectCategoryManager* CategoryColumn(Maker& m, zv::Transform* safe) {
    zv::GameObject* column =
        ui::Panel("Categories", safe, ui::Place::Centre({CATEGORY_X, 0.f}, {CATEGORY_SIZE, 720.f}));
    m.hidden.emplace_back(column);
    auto* manager = column->AddComponent<SelectCategoryManager>();
    manager->_initialCategory = Category::Body;
    for (int32_t i = 0; i < CATEGORY_COUNT; ++i) {
        // Row 2 is the middle: i = 0 gives 268, i = 2 gives 0 and i = 4 gives -268. The 2 centres
        // five rows and must follow if the number of categories changes.
        const float y = CATEGORY_PITCH * (2.f - static_cast<float>(i));
        // The slot stays put; the button inside slides out when selected.
        zv::GameObject* slot =
            ui::Panel("CategorySlot" + std::to_string(i), column->transform(),
                      ui::Place::Centre({0.f, y}, {CATEGORY_SIZE, CATEGORY_SIZE}));
        const std::string name = std::string(CategoryName(static_cast<Category>(i)));
        zv::Button* button =
            ui::ImageButton("Category" + name, slot->transform(), {}, ui::Place::Fill());
        auto* select = button->gameObject()->AddComponent<ButtonSelectCategory>();
        select->_button = button;
        select->_btnImage = button->GetComponent<zv::Image>();
        manager->_buttonSelectCategories.emplace_back(select);
        manager->_categories.push_back(static_cast<Category>(i));
        // A missing catalogue or a list shorter than the categories gives an empty name instead of
        // a read past the end.
        const std::string art =
            m.catalogue && static_cast<std::size_t>(i) < m.catalogue->categoryButtons.size()
                ? m.catalogue->categoryButtons[static_cast<std::size_t>(i)]
                : std::string();
        // A null is pushed when there is no art; leaving the entry out would shift the later
        // sprites onto the wrong buttons.
        manager->_buttonSprites.push_back(art.empty() ? nullptr : ui::LoadSprite(art));
        // The start value grows by 0.06 per slot, from 0.1 to 0.34 for the fifth, so the slots do
        // not pop in together. The effect runs on the slot and leaves the button's own transform
        // free for its slide.
        ui::PopIn(slot->transform(), 0.1f + 0.06f * static_cast<float>(i), 0.45f);
    }
    return manager;
}

// The viewport is a masked window of one page, and the strip inside it is as long as the buttons
// need; turning a page moves the strip. The buttons are made once, enough for the largest
// category, and handed to the handler to be filled.
SelectionPartHandler* PartsColumn(Maker& m, zv::Transform* safe) {
    zv::GameObject* column =
        ui::Panel("Parts", safe, ui::Place::Centre({PARTS_X, 0.f}, {PART_SIZE, 720.f}));
    m.hidden.emplace_back(column);
    zv::Image* viewport = ui::Picture("PartsViewport", column->transform(), {},
                                      ui::Place::Centre({}, {PART_SIZE + 20.f, PARTS_PAGE}));
    // Invisible but still an image that catches touches, so drags that begin between the buttons
    // reach the swipe detection on this object.
    viewport->color = zv::Color(1.f, 1.f, 1.f, 0.f);
    viewport->gameObject()->AddComponent<zv::RectMask2D>();

    // At least one page is built even without a catalogue. A largest category of 8 gives 8 buttons
    // and a strip of 1120 units; an empty catalogue gives 3 and 420.
    const std::size_t buttons =
        std::max<std::size_t>(m.catalogue ? m.catalogue->LargestCategory() : 0, PARTS_PER_PAGE);
    const float height = PART_PITCH * static_cast<float>(buttons);
    zv::GameObject* strip = ui::Panel("PartsStrip", viewport->transform(),
                                      ui::Place::At({0.5f, 1.f}, {}, {PART_SIZE, height}));
    // With the pivot on the top edge, position 0 lines the top of the strip up with the top of the
    // viewport whatever its length. The position is set after the pivot because it is measured to
    // the pivot.
    RectOf(strip->transform())->set_pivot({0.5f, 1.f});
    RectOf(strip->transform())->set_anchoredPosition({0.f, 0.f});
    auto* slider = strip->AddComponent<SliderTopDown>();
    slider->_rectTransform = RectOf(strip->transform());
    slider->sizePageToMove = PARTS_PAGE;
    slider->_maxPerPage = PARTS_PER_PAGE;

    auto* swipe = viewport->gameObject()->AddComponent<SlideDetectionArea>();
    swipe->_sliderTopDown = slider;
    swipe->threshHold = PARTS_SWIPE;

    auto* handler = column->AddComponent<SelectionPartHandler>();
    handler->_sliderParts = slider;
    for (std::size_t i = 0; i < buttons; ++i) {
        // Distance from the strip's top edge down to the button's centre: -70, -210, -350 and so
        // on. The half pitch leaves 5 units above the first button.
        const float y = -PART_PITCH * (static_cast<float>(i) + 0.5f);
        zv::Button* button = ui::ImageButton(
            "PartButton" + std::to_string(i), strip->transform(), UiArt("PartButton"),
            ui::Place::At({0.5f, 1.f}, {0.f, y}, {PART_SIZE, PART_SIZE}));
        zv::Image* picture =
            ui::Picture("PartPicture", button->transform(), {}, ui::Place::Fill(16.f));
        // The picture lies over the button, so it must let touches through.
        picture->raycastTarget = false;
        picture->preserveAspect = true;
        auto* choose = button->gameObject()->AddComponent<PartChooseButton>();
        choose->_btn = button;
        choose->_btnImage = picture;
        // Starts switched off, so no blank button shows before a category's parts are filled in.
        button->gameObject()->SetActive(false);
        handler->_partChooseButtons.emplace_back(choose);
    }

    zv::Button* up = ui::ImageButton("PartsUp", column->transform(), "UI/Buttons/Previous",
                                     ui::Place::Centre({0.f, ARROW_Y}, {ARROW_SIZE, ARROW_SIZE}));
    // A turn of -90 degrees is clockwise: an arrow that points left comes to point up, and the
    // right-pointing one below comes to point down. The gallery uses the same art unturned.
    up->transform()->set_localEulerAngles({0.f, 0.f, -90.f});
    // The slider's left and right mean previous and next page, although this strip moves
    // vertically.
    up->onClick.Subscribe(slider, [slider] { slider->MoveLeft(); });
    zv::Button* down =
        ui::ImageButton("PartsDown", column->transform(), "UI/Buttons/Next",
                        ui::Place::Centre({0.f, -ARROW_Y}, {ARROW_SIZE, ARROW_SIZE}));
    down->transform()->set_localEulerAngles({0.f, 0.f, -90.f});
    down->onClick.Subscribe(slider, [slider] { slider->MoveRight(); });
    // The arrows are children of the column, not of the viewport, so the mask does not cut them
    // off.
    slider->_previousButton = up->gameObject();
    slider->_nextButton = down->gameObject();
    return handler;
}

// Call this after both columns: it adds the trash, save and back buttons to m.hidden and then
// copies the list. It also needs the area and handler from MonsterArea.
void SaveAndTrash(Maker& m, zv::Transform* safe, zv::GameObject* flow) {
    zv::Image* trash = ui::Picture("Trash", safe, UiArt("Trash"),
                                   ui::Place::Centre(TRASH_PLACE, {SIDE_BUTTON, SIDE_BUTTON}));
    auto* trasher = trash->gameObject()->AddComponent<Trasher>();
    trasher->_monsterLayerHandler = m.handler;
    trasher->_triggerSound = Sound("monster_trash");
    m.hidden.emplace_back(trash->gameObject());

    // The screenshot, hiding and saving components sit on the flow object, which is not in the
    // hidden list, so they are not switched off along with the buttons.
    auto* shot = flow->AddComponent<MonsterScreenshoot>();
    shot->rt = m.area;
    zv::Button* save = ui::ImageButton("SaveButton", safe, UiArt("Save"),
                                       ui::Place::Centre(SAVE_PLACE, {SIDE_BUTTON, SIDE_BUTTON}),
                                       [s = zv::Ref<MonsterScreenshoot>(shot)] {
                                           // The button holds a Ref and tests it, so a press after
                                           // the component is gone does nothing.
                                           if (s) s->Capture();
                                       });
    ui::Breathe(save->transform(), 1.06f, 1.8f, 1.2f);
    m.hidden.emplace_back(save->gameObject());
    // The frame made this button, so it is looked up by name; a frame without one is accepted.
    if (zv::Transform* back = safe->Find("BackButton")) m.hidden.emplace_back(back->gameObject());

    auto* hide = flow->AddComponent<MonsterHideUI>();
    hide->_monsterScreenshoot = shot;
    hide->_objects = m.hidden;
    auto* saver = flow->AddComponent<MonsterSavePicture>();
    saver->_monsterScreenshoot = shot;
    saver->_hideUI = hide;
    saver->_failureCue = save->transform();
    saver->_savedSound = Sound("monster_save");
    saver->_failedSound = Sound("monster_oops");
}

// ---- the gallery ----

constexpr float PAGE_WIDTH = MonsterCarrousel::PAGE_PITCH;
// As wide as the distance between two pages, so a page at rest fills the window and its neighbours
// are masked.
constexpr Vector2 VIEWPORT_SIZE{PAGE_WIDTH, 420.f};
constexpr float GALLERY_Y = -40.f;
constexpr Vector2 CARD_SIZE{200.f, 170.f};
// 176 / 106 is about 1.66, close to the 5:3 of the monster's area, so a saved picture fits without
// visible stretching.
constexpr Vector2 CARD_PICTURE{176.f, 106.f};
// SlotPlace lays out two rows of three; a higher limit needs a new layout there as well.
constexpr int PAGE_LIMIT = 6;
constexpr float GALLERY_SWIPE = 140.f;

// Slot 0 lands at (-220, 100) and slot 4 at (0, -100), since 4 % 3 - 1 is 0. Cards of 200 by 170
// are left 20 units apart sideways and 30 between the rows.
Vector2 SlotPlace(int slot) {
    return {220.f * static_cast<float>(slot % 3 - 1), slot < 3 ? 100.f : -100.f};
}

// Page n begins n page widths to the right of the strip's origin, hence the half width added to
// its centre. The slots are empty parents, as many as the page's limit.
PageMonsterSelection* GalleryPage(zv::Transform* strip, int index) {
    zv::GameObject* go = ui::Panel(
        "Page" + std::to_string(index), strip,
        ui::Place::Centre({PAGE_WIDTH * 0.5f + PAGE_WIDTH * static_cast<float>(index), 0.f},
                          VIEWPORT_SIZE));
    auto* page = go->AddComponent<PageMonsterSelection>();
    page->set_Index(index);
    page->_limit = PAGE_LIMIT;
    page->_parentButtons = go->transform();
    for (int slot = 0; slot < PAGE_LIMIT; ++slot)
        page->_parentBtns.emplace_back(ui::Panel("Slot" + std::to_string(slot), go->transform(),
                                                 ui::Place::Centre(SlotPlace(slot), CARD_SIZE))
                                           ->transform());
    return page;
}

// Builds one card that fills the slot it is given. The selection component receives this function
// as its button template.
ButtonSelectMonster* MonsterButton(zv::Transform* parent) {
    zv::Button* button =
        ui::ImageButton("MonsterButton", parent, UiArt("MonsterCard"), ui::Place::Fill());
    zv::GameObject* pictureObject = zv::GameObject::CreateUI("Monster", button->transform());
    ui::Place::Centre({0.f, 6.f}, CARD_PICTURE).ApplyTo(*RectOf(pictureObject->transform()));
    auto* picture = pictureObject->AddComponent<zv::RawImage>();
    // The picture covers most of the card and must not take the press from the button beneath it.
    picture->raycastTarget = false;
    auto* select = button->gameObject()->AddComponent<ButtonSelectMonster>();
    select->_btn = button;
    select->_monsterImage = picture;
    return select;
}

void Dots(zv::Transform* safe) {
    ui::PageDots(safe, ui::Place::At({0.5f, 0.f}, {0.f, 52.f}, {600.f, 40.f}));
}

}  // namespace

void BuildMonsterMakerGameScene() {
    Maker m;
    m.catalogue = zv::Resources::Load<MonsterCatalogue>(MonsterCatalogue::PATH);
    // A missing catalogue is not fatal: the layers get null items, the category buttons null
    // sprites and the parts column its minimum of three hidden buttons.
    if (!m.catalogue) zv::Log("Monster maker: no catalogue, the maker shows no parts");
    GameFrameSetup setup{.background = BACKDROP,
                         .backScene = MONSTER_SELECTION_SCENE,
                         .gameName = GAME_NAME,
                         .winPanel = false};
    // The callback has to have run by the time BuildGameFrame returns, because SaveAndTrash and
    // the manager below use the area and handler it stores in m.
    GameFrame frame = BuildGameFrame(setup, [&m](GameFrame& f) {
        m.canvas = f.canvas;
        MonsterArea(m);
    });
    SelectCategoryManager* categories = CategoryColumn(m, frame.safe);
    SelectionPartHandler* parts = PartsColumn(m, frame.safe);
    SaveAndTrash(m, frame.safe, frame.flow);
    auto* manager = frame.flow->AddComponent<MonsterMakerManager>();
    manager->_selectCategoryManager = categories;
    manager->_monsterLayerHandler = m.handler;
    manager->_selectionPartHandler = parts;
}

void BuildMonsterMakerSelectionScene() {
    GameFrame frame =
        ui::LevelSelectionScreen(BACKDROP, LocalizationSpritesIds::Game_Title_Decorar);
    zv::Transform* safe = frame.safe;
    // Drags that start anywhere, monster buttons included, reach the swipe area under them.
    zv::Image* swipe = ui::FullScreenImage("SwipeArea", safe, zv::Color(1.f, 1.f, 1.f, 0.f));
    swipe->gameObject()->AddComponent<CarrouselSlide>()->threshHold = GALLERY_SWIPE;
    // Moved behind its siblings, so the buttons placed directly on the safe area stay in front and
    // receive their own touches.
    swipe->transform()->SetAsFirstSibling();
    zv::GameObject* viewport = ui::Panel("Gallery", swipe->transform(),
                                         ui::Place::Centre({0.f, GALLERY_Y}, VIEWPORT_SIZE));
    viewport->AddComponent<zv::RectMask2D>();
    zv::GameObject* strip =
        ui::Panel("Carrousel", viewport->transform(), ui::Place::Centre({}, {0.f, 0.f}));
    // The first page is built here because it also holds the new-monster button; it exists before
    // the carrousel can ask for more.
    PageMonsterSelection* main = GalleryPage(strip->transform(), 0);
    auto* carrousel = strip->AddComponent<MonsterCarrousel>();
    carrousel->_carrouselItem = [](zv::Transform* parent) {
        // The child count serves as the next index: page 0 is already there, so the first call
        // makes page 1 and the next page 2. This holds while pages are the strip's sole children.
        PageMonsterSelection* page = GalleryPage(parent, parent->childCount());
        return page->gameObject();
    };
    // The centre is 110 units outside the window and the button is 150 wide, so 35 units stay free
    // between arrow and pages.
    carrousel->previous =
        ui::ImageButton("Previous", safe, "UI/Buttons/Previous",
                        ui::Place::Centre({-PAGE_WIDTH * 0.5f - 110.f, GALLERY_Y}, {150.f, 150.f}));
    carrousel->next =
        ui::ImageButton("Next", safe, "UI/Buttons/Next",
                        ui::Place::Centre({PAGE_WIDTH * 0.5f + 110.f, GALLERY_Y}, {150.f, 150.f}));
    Dots(safe);

    auto* selection = frame.flow->AddComponent<MonsterMakerSelection>();
    selection->_carrousel = carrousel;
    selection->_mainPage = main;
    selection->_buttonTemplate = MonsterButton;
    zv::Button* fresh = ui::ImageButton("NewMonsterButton", main->transform(), UiArt("NewMonster"),
                                        ui::Place::Fill());
    auto* freshSelect = fresh->gameObject()->AddComponent<ButtonSelectMonster>();
    freshSelect->_btn = fresh;
    // The button carries the same component as a saved monster's card but gets no picture, and its
    // press starts a new monster through PlayNew.
    fresh->onClick.Subscribe(selection, [selection] { selection->PlayNew(); });
    selection->_newMonsterBtn = freshSelect;
    ui::Bob(RectOf(fresh->transform()), 8.f, 2.2f, 1.4f);
}

void BuildMonsterMakerDisplayScene() {
    GameFrameSetup setup{.background = BACKDROP,
                         .backScene = MONSTER_SELECTION_SCENE,
                         .musicOff = false,
                         .winPanel = false};
    GameFrame frame = BuildGameFrame(setup);
    zv::Transform* safe = frame.safe;
    zv::Image* board = ui::Picture("ViewerFrame", safe, UiArt("ViewerFrame"),
                                   ui::Place::Centre({-70.f, -10.f}, {880.f, 580.f}));
    board->raycastTarget = false;
    ui::PopIn(board->transform(), 0.05f, 0.5f);
    // A child of the board, so it pops in together with the frame. Its size equals AREA_SIZE, the
    // rectangle that was saved.
    zv::Image* monster = ui::Picture("MonsterPicture", board->transform(), {},
                                     ui::Place::Centre({0.f, 0.f}, {760.f, 456.f}));
    monster->raycastTarget = false;

    auto* share = frame.flow->AddComponent<Share>();
    // Not meant to be seen: the label is tiny and fully transparent, and exists to supply the
    // share component with the localized text.
    zv::Text* message = LocalizedLabel("ShareMessage", safe, ui::Place::Centre({}, {10.f, 10.f}),
                                       LocalizationIds::ShareMessage);
    message->color = zv::Color(1.f, 1.f, 1.f, 0.f);
    share->textTranslation = message;

    auto* display = frame.flow->AddComponent<MonsterMakerDisplay>();
    display->_image = monster;
    display->_share = share;
    ParentalGuardedAction* gate = BuildGuardedGate(frame.canvas);
    zv::Ref<MonsterMakerDisplay> viewer = display;
    // The press goes to the gate first; Guarded wraps the share call so that it depends on the
    // gate's outcome.
    zv::Button* shareButton =
        ui::ImageButton("ShareButton", safe, "UI/Buttons/Share",
                        ui::Place::Centre({520.f, 90.f}, {150.f, 150.f}), Guarded(gate, [viewer] {
                            if (viewer) viewer->Share();
                        }));
    display->_shareButton = shareButton->gameObject();
    ui::ImageButton("DeleteButton", safe, UiArt("Delete"),
                    ui::Place::Centre({520.f, -110.f}, {150.f, 150.f}), [viewer] {
                        if (viewer) viewer->DeleteImage();
                    });
}

// Stores the builder functions under their names and builds nothing yet, so it must run before one
// of these scenes is loaded.
void RegisterMonsterMakerScenes() {
    zv::SceneManager::Register(MONSTER_SELECTION_SCENE, BuildMonsterMakerSelectionScene);
    zv::SceneManager::Register(MONSTER_GAME_SCENE, BuildMonsterMakerGameScene);
    zv::SceneManager::Register(MONSTER_DISPLAY_SCENE, BuildMonsterMakerDisplayScene);
}

}  // namespace zorvani
