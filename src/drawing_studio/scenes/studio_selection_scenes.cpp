/*
 * Builds the two selection screens that lead to a drawing, and registers them with the painting,
 * decorating and neon screens. Each selection screen starts from a game frame, puts a swipeable
 * strip on its canvas and gives the strip a carousel with a page template, arrows and dots. A
 * separate object then holds the component that feeds the carousel: SelectCatecory with the loaded
 * category list, or GalleryManager with the shared gallery and drawing modules. The frame's scene
 * controller holds the next scene.
 */
#include <string>
#include <vector>

#include "app_shell/game_frame.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/effect_clips.h"
#include "common_ui/page_dots.h"
#include "common_ui/point_selector.h"
#include "common_ui/ui_builders.h"
#include "drawing_studio/category_select.h"
#include "drawing_studio/gallery_manager.h"
#include "drawing_studio/scenes/drawing_scenes.h"
#include "drawing_studio/scenes/studio_scenes.h"
#include "drawing_studio/tools.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* BACKGROUND = "Games/Drawing/UI/Desk";
constexpr float SWIPE_THRESHOLD = 160.f;
constexpr float ARROW_SIZE = 130.f;
constexpr float ARROW_INSET = 75.f;
constexpr float DOTS_Y = 48.f;
constexpr float DOT_SIZE = 36.f;

constexpr Vector2 CATEGORY_PAGE{400.f, 460.f};
constexpr Vector2 CATEGORY_CARD{270.f, 270.f};

// Takes its width from the carousel's own spacing, so page and spacing change together.
constexpr Vector2 GALLERY_PAGE{CarrouselDraws::PAGE_SPACING, 500.f};
constexpr Vector2 SLOT{300.f, 188.f};
// Leaves 26 units between columns and 24 between rows around the 300 x 188 slots.
constexpr Vector2 SLOT_PITCH{326.f, 212.f};

ui::LabelStyle TitleStyle(int size) {
    ui::LabelStyle style;
    style.fontSize = size;
    style.bold = true;
    return style;
}

void Dots(zv::Transform* parent) {
    ui::PageDots(parent, ui::Place::At({0.5f, 0.f}, {0.f, DOTS_Y}, {900.f, DOT_SIZE}),
                 {.colour = "Sun", .size = DOT_SIZE, .spacing = 12.f});
}

// The swipe area over the whole screen, with the strip of pages inside it.
zv::GameObject* Strip(zv::Transform* canvas) {
    // The image is fully transparent: it is there to give CarrouselSlide a touch area as large as
    // the screen.
    zv::Image* swipeArea = ui::FullScreenImage("SwipeArea", canvas, zv::Color(1.f, 1.f, 1.f, 0.f));
    swipeArea->gameObject()->AddComponent<CarrouselSlide>()->threshHold = SWIPE_THRESHOLD;
    return ui::Panel("Carrousel", swipeArea->transform(), ui::Place::Centre({}, {1280.f, 720.f}));
}

// A template because the two carousels are different classes that both have previous and next
// fields.
template <class C>
void Arrows(C* carrousel, zv::Transform* safe) {
    carrousel->previous =
        ui::ImageButton("Previous", safe, "UI/Buttons/Previous",
                        ui::Place::At({0.f, 0.5f}, {ARROW_INSET, 0.f}, {ARROW_SIZE, ARROW_SIZE}));
    carrousel->next =
        ui::ImageButton("Next", safe, "UI/Buttons/Next",
                        ui::Place::At({1.f, 0.5f}, {-ARROW_INSET, 0.f}, {ARROW_SIZE, ARROW_SIZE}));
}

zv::Prefab CategoryPageTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* go =
            ui::Panel("CategoryPage", parent, ui::Place::Centre({}, CATEGORY_PAGE));
        zv::Button* button = ui::ImageButton("CategoryButton", go->transform(),
                                             "Games/Drawing/UI/CategoryPage", ui::Place::Fill());
        button->gameObject()->AddComponent<zv::Animator>()->set_controller(
            ButtonClickAnimatorController());
        // The card spans y from -90 to 180 and the name from -205 to -109, so they stay 19 units
        // apart inside the 460-high page.
        zv::Image* card = ui::Picture("CategoryCard", button->transform(), {},
                                      ui::Place::Centre({0.f, 45.f}, CATEGORY_CARD));
        card->raycastTarget = false;
        card->preserveAspect = true;
        zv::Text* name =
            ui::Label("CategoryName", button->transform(),
                      ui::Place::Centre({0.f, -157.f}, {330.f, 96.f}), {}, TitleStyle(44));
        // The item sits on the button, so its animation plays on what the child pressed.
        auto* item = button->gameObject()->AddComponent<CategoryItem>();
        item->_galleryImage = card;
        item->_galleryName = name;
        item->_backgroundImage = button->GetComponent<zv::Image>();
        item->_btn = button;
        // Returns the button, which carries CategoryItem, and not the page panel around it. The
        // panel is the button's parent.
        return button->gameObject();
    };
}

zv::Prefab SlotTemplate(int index) {
    // Captures index by value, because the template runs after this function has returned.
    return [index](zv::Transform* parent) {
        // Three columns by two rows around the centre: index 0 lands at (-326, 106), index 4 at
        // (0, -106) and index 5 at (326, -106).
        const float x = (static_cast<float>(index % 3) - 1.f) * SLOT_PITCH.x;
        const float y = (index < 3 ? 0.5f : -0.5f) * SLOT_PITCH.y;
        zv::Button* button =
            ui::ImageButton("Slot" + std::to_string(index), parent, "Games/Drawing/UI/GallerySlot",
                            ui::Place::Centre({x, y}, SLOT));
        button->gameObject()->AddComponent<zv::Animator>()->set_controller(
            ButtonClickAnimatorController());
        zv::Image* picture =
            ui::Picture("Drawing", button->transform(), {}, ui::Place::Centre({}, {270.f, 162.f}));
        picture->preserveAspect = true;
        picture->raycastTarget = false;
        auto* slot = button->gameObject()->AddComponent<DrawItemGallery>();
        slot->_drawImage = picture;
        slot->Btn = button;
        slot->set_Index(index);
        // The first timing value grows with the index, from 0.1 for slot 0 to 0.4 for slot 5; the
        // second is the same for all slots.
        ui::PopIn(button->transform(), 0.1f + 0.06f * static_cast<float>(index), 0.45f);
        return button->gameObject();
    };
}

zv::Prefab GalleryPageTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* go =
            ui::Panel("GalleryPage", parent, ui::Place::Centre({0.f, -45.f}, GALLERY_PAGE));
        auto* page = go->AddComponent<CarrouselDrawGalleryItem>();
        // Slots are added in index order, so Items[k] is the slot whose Index was set to k.
        for (int k = 0; k < 6; ++k)
            page->Items.emplace_back(
                zv::Instantiate(SlotTemplate(k), go->transform())->GetComponent<DrawItemGallery>());
        return go;
    };
}

}  // namespace

void BuildDrawingCategoriesScene() {
    GameFrameSetup setup{.background = BACKGROUND,
                         .backScene = GAMES_MENU_SCENE,
                         .musicOff = false,
                         .winPanel = false};
    zv::GameObject* strip = nullptr;
    // The callback fills strip through its reference capture. It has to run before BuildGameFrame
    // returns, since strip is used right after.
    GameFrame frame = BuildGameFrame(setup, [&](GameFrame& f) { strip = Strip(f.canvas); });
    frame.flow->GetComponent<SceneManagerController>()->_nextScene = DRAWING_GALLERY_SCENE;
    auto* carrousel = strip->AddComponent<CarrouselGallery>();
    carrousel->_carrouselItem = CategoryPageTemplate();
    Arrows(carrousel, frame.safe);
    Dots(frame.safe);

    zv::GameObject* go = zv::GameObject::Create("SelectCatecory");
    auto* select = go->AddComponent<SelectCatecory>();
    select->_carrousel = carrousel;
    std::string path(DRAWING_DATA_ROOT);
    path += DRAWING_CATEGORY_LIST;
    select->_categories = zv::Resources::Load<CategoryListData>(path);
}

void BuildDrawingGalleryScene() {
    GameFrameSetup setup{.background = BACKGROUND,
                         .backScene = DRAWING_CATEGORIES_SCENE,
                         .musicOff = false,
                         .winPanel = false};
    zv::GameObject* strip = nullptr;
    GameFrame frame = BuildGameFrame(setup, [&](GameFrame& f) { strip = Strip(f.canvas); });
    // Painting is the next scene set at the start; sceneOfCategory below names other scenes for
    // the Free, Decoring and Neon categories.
    frame.flow->GetComponent<SceneManagerController>()->_nextScene = DRAW_PAINT_SCENE;
    GalleryModule& gallery = GalleryModule::Shared();
    // Loads the shared gallery before the manager that works on it is created.
    gallery.LoadLastGallery();
    zv::Text* title =
        ui::Label("CategoryTitle", frame.safe,
                  ui::Place::At({0.5f, 1.f}, {0.f, -60.f}, {700.f, 110.f}), {}, TitleStyle(56));

    auto* carrousel = strip->AddComponent<CarrouselDraws>();
    carrousel->_carrouselItem = GalleryPageTemplate();
    Arrows(carrousel, frame.safe);
    Dots(frame.safe);

    zv::GameObject* go = zv::GameObject::Create("GalleryManager");
    auto* manager = go->AddComponent<GalleryManager>();
    manager->_carrousel = carrousel;
    manager->galleryModule = &gallery;
    // The same shared module that BuildDrawingScreen takes its file paths from, so both scenes
    // work on one drawing state.
    manager->drawModule = &DrawModule::Shared();
    manager->_title = title;
    manager->sceneOfCategory = {{CategoryIds::Free, DRAW_FREE_SCENE},
                                {CategoryIds::Decoring, DRAW_DECOR_SCENE},
                                {CategoryIds::Neon, DRAW_NEON_SCENE}};
}

// Leaves out DRAW_FREE_SCENE, which the gallery also leads to: RegisterDrawingStudioScenes
// registers that one and then calls this, so it is the entry point that covers every studio scene.
void RegisterStudioScenes() {
    zv::SceneManager::Register(DRAWING_CATEGORIES_SCENE, BuildDrawingCategoriesScene);
    zv::SceneManager::Register(DRAWING_GALLERY_SCENE, BuildDrawingGalleryScene);
    zv::SceneManager::Register(DRAW_PAINT_SCENE, [] { BuildDrawingScreen(DrawScreen::Paint); });
    zv::SceneManager::Register(DRAW_DECOR_SCENE, [] { BuildDrawingScreen(DrawScreen::Decor); });
    zv::SceneManager::Register(DRAW_NEON_SCENE, [] { BuildDrawingScreen(DrawScreen::Neon); });
}

}  // namespace zorvani
