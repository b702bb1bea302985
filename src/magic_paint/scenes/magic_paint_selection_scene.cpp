/*
 * Builds the picture selection screen as a tree of objects and wires their fields together. A
 * transparent swipe area holds a clipping viewport, which holds the strip that slides; arrows and
 * dots sit beside them on the safe area. No page is made while building: the carousel receives a
 * template, and the selection manager creates as many pages as the loaded pictures need. The card
 * numbers work together, so the sizes, the pitch, the page width and the slots per page have to be
 * changed with an eye on one another.
 */
#include <string>
#include <vector>

#include "app_shell/scenes/level_grid.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/page_dots.h"
#include "common_ui/point_selector.h"
#include "common_ui/ui_builders.h"
#include "magic_paint/mini_draw.h"
#include "magic_paint/scenes/magic_paint_scenes.h"
#include "magic_paint/selection_manager.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

constexpr const char* BOARD = "Games/MagicPaint/SelectionBoard";
constexpr const char* CARD = "Games/MagicPaint/Card";
// Swipe distance per page turn, in pixels of a 1280-pixel-wide screen.
constexpr float SWIPE_THRESHOLD = 160.f;
// The window the pages slide through: wide enough for three cards, clear of the arrows.
constexpr zv::Vector2 VIEWPORT_SIZE{960.f, 470.f};
constexpr float VIEWPORT_Y = -45.f;
constexpr zv::Vector2 CARD_SIZE{270.f, 200.f};
// The small picture inside its card frame.
constexpr zv::Vector2 MINI_SIZE{236.f, 161.f};
// Distance between card centres. It leaves gaps of 30 across and 25 down, so three cards span 870
// of the viewport's 960 and two rows 425 of its 470.
constexpr zv::Vector2 CARD_PITCH{300.f, 225.f};
constexpr int COLUMNS = 3;
constexpr float ARROW_SIZE = 150.f;
constexpr float ARROW_INSET = 80.f;
constexpr float DOTS_Y = 52.f;
constexpr float DOT_SIZE = 40.f;
// Has to stay above 0.32, the key before the last in the click clip, or the keys would no longer
// run in time order.
constexpr float CLICK_SECONDS = 0.4f;

const char* const DOT_COLOURS[] = {"Grape", "Rose", "Sky", "Sun", "Grass", "Orange", "Tomato"};

zv::Vector3 Scale(float s) {
    return {s, s, 1.f};
}

// The controller is built on the first call and then shared by the slots, as a local static is
// initialised once.
std::shared_ptr<const zv::AnimatorController> SlotClip() {
    static const std::shared_ptr<const zv::AnimatorController> controller = [] {
        zv::AnimationClip click(ButtonSelectionDraw::CLICKANIM, CLICK_SECONDS);
        // The card dips, overshoots and ends at 1.1 rather than 1, so the clip leaves the chosen
        // card slightly enlarged.
        click.LocalScale("", {{0.f, Scale(1.f)},
                              {0.08f, Scale(0.88f)},
                              {0.22f, Scale(1.15f)},
                              {0.32f, Scale(1.05f)},
                              {CLICK_SECONDS, Scale(1.1f)}});
        // The one transition leads from Idle to the click state; none leads back.
        return zv::AnimatorController::Builder()
            .State("Idle", zv::AnimationClip("Idle", 0.f))
            .State(ButtonSelectionDraw::CLICKANIM, std::move(click))
            .OnTrigger(ButtonSelectionDraw::CLICKANIM, "Idle", ButtonSelectionDraw::CLICKANIM)
            .Build();
    }();
    return controller;
}

ButtonSelectionDraw* Slot(zv::Transform* page, int k) {
    // Columns run -1, 0, 1 around the page centre. Slot 4 gets column 0 and row -0.5, which places
    // it at (0, -112.5).
    const float column = static_cast<float>(k % COLUMNS) - (COLUMNS - 1) / 2.f;
    // There are two rows, so a seventh slot (k = 6) would land on top of slot 3.
    const float row = k < COLUMNS ? 0.5f : -0.5f;
    zv::Button* button =
        ui::ImageButton("Slot" + std::to_string(k), page, CARD,
                        ui::Place::Centre({column * CARD_PITCH.x, row * CARD_PITCH.y}, CARD_SIZE));
    zv::GameObject* go = button->gameObject();
    zv::Image* mini =
        ui::Picture("Picture", go->transform(), {}, ui::Place::Centre({0.f, 3.f}, MINI_SIZE));
    mini->raycastTarget = false;
    go->AddComponent<zv::Animator>()->set_controller(SlotClip());
    auto* slot = go->AddComponent<ButtonSelectionDraw>();
    slot->_drawImage = mini;
    slot->Btn = button;
    slot->set_Index(k);
    ui::PopIn(go->transform(), 0.2f + 0.07f * static_cast<float>(k), 0.5f);
    return slot;
}

// Returns a function that builds one page under the strip it is given. A page is 1088 wide against
// the viewport's 960, so the neighbours of a centred page lie outside the window.
zv::Prefab PageTemplate() {
    return [](zv::Transform* strip) {
        zv::GameObject* go = ui::Panel(
            "Page", strip,
            ui::Place::Centre({}, {CarrouselImplementation::PAGE_WIDTH, VIEWPORT_SIZE.y}));
        auto* page = go->AddComponent<ItemCarrouselImplementation>();
        // Six matches the default of SelectionManager::_maxPerPage. With more pictures than slots
        // to a page, the surplus would not be shown.
        for (int k = 0; k < 6; ++k) page->Items.emplace_back(Slot(go->transform(), k));
        return go;
    };
}

void Dots(zv::Transform* parent) {
    ui::PageDots(parent, ui::Place::At({0.5f, 0.f}, {0.f, DOTS_Y}, {600.f, DOT_SIZE}),
                 {.colour = "Grape", .size = DOT_SIZE}, DOT_COLOURS);
}

}  // namespace

void BuildMagicPaintSelectionScene() {
    GameFrame frame =
        ui::LevelSelectionScreen(BOARD, LocalizationSpritesIds::Game_Title_PinturaMagica);
    if (auto* flow = frame.flow->GetComponent<SceneManagerController>())
        flow->_nextScene = MAGIC_PAINT_SCENE;

    // Drags that start anywhere, cards included, reach the swipe area.
    zv::Image* swipeArea =
        ui::FullScreenImage("SwipeArea", frame.canvas, zv::Color(1.f, 1.f, 1.f, 0.f));
    // Second among the canvas's children, so the later ones stay in front of it.
    swipeArea->transform()->SetSiblingIndex(1);
    swipeArea->gameObject()->AddComponent<CarrouselSlide>()->threshHold = SWIPE_THRESHOLD;
    zv::GameObject* viewport = ui::Panel("Viewport", swipeArea->transform(),
                                         ui::Place::Centre({0.f, VIEWPORT_Y}, VIEWPORT_SIZE));
    viewport->AddComponent<zv::RectMask2D>();
    // The strip has no width of its own; pages are placed by their distance from its origin,
    // whatever their number.
    zv::GameObject* strip = ui::Panel("Carrousel", viewport->transform(),
                                      ui::Place::Centre({}, {0.f, VIEWPORT_SIZE.y}));
    auto* carrousel = strip->AddComponent<CarrouselImplementation>();
    carrousel->_carrouselItem = PageTemplate();
    // The arrows hang on the safe area, outside the strip and its mask, so they neither slide nor
    // get clipped.
    carrousel->previous = ui::ImageButton(
        "Previous", frame.safe, "UI/Buttons/Previous",
        ui::Place::At({0.f, 0.5f}, {ARROW_INSET, VIEWPORT_Y}, {ARROW_SIZE, ARROW_SIZE}));
    carrousel->next = ui::ImageButton(
        "Next", frame.safe, "UI/Buttons/Next",
        ui::Place::At({1.f, 0.5f}, {-ARROW_INSET, VIEWPORT_Y}, {ARROW_SIZE, ARROW_SIZE}));
    Dots(frame.safe);

    // The manager's Awake reads both fields below, so they must be filled before it runs.
    auto* manager = frame.flow->AddComponent<SelectionManager>();
    manager->_carrousel = carrousel;
    manager->_miniDraws = LoadPlayableMiniDraws(MAGIC_PAINT_PICTURES_PATH);
}

}  // namespace zorvani
