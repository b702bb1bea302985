/*
 * Lays out the games menu from the loaded groups: one page per group on a strip that lies inside a
 * swipe area, and one card per game. Cards are built hidden and empty, and SelectionMenu receives
 * both the pages and the groups that belong to them. Arrows, dots and the back button hang on the
 * safe panel instead, so moving the strip does not carry them along. The services are made sure of
 * first, because the scene may be opened without the splash.
 */
#include "app_shell/scenes/games_menu_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app_shell/ads_service.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/games_menu/background_strip.h"
#include "app_shell/games_menu/carrousel_games.h"
#include "app_shell/games_menu/game_scriptable.h"
#include "app_shell/games_menu/selection_menu.h"
#include "app_shell/scenes/app_services.h"
#include "app_shell/scenes/app_shell_scenes.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/page_dots.h"
#include "common_ui/point_selector.h"
#include "common_ui/ui_builders.h"
#include "localization/localize_widgets.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

constexpr const char* BACKGROUND_ART = "Backgrounds/GamesMenu";
// Three screens of 1280 pixels wide.
constexpr zv::Vector2 BACKGROUND_SIZE{3840.f, 720.f};
constexpr zv::Vector2 PAGE_SIZE{CarrouselGames::PAGE_WIDTH, 720.f};
// Swipe distance per page turn, in pixels of a 1280-pixel-wide screen.
constexpr float SWIPE_THRESHOLD = 160.f;

// Three cards fit between the page arrows; rows of more cards shrink to the same width.
constexpr float CARD_SIZE = 290.f;
// Measured from centre to centre: a card of 290 leaves a gap of 30.
constexpr float CARD_PITCH = 320.f;
constexpr float CARD_ROW_WIDTH = 3.f * CARD_PITCH;
constexpr float CARD_Y = 15.f;
// The title picture (360 x 90) sits in the card's calm lower quarter, as parts of the card.
constexpr zv::Vector2 TITLE_SIZE{0.88f, 0.22f};
// Height of the title's centre as a part of the card's size, so it follows a shrunken card: at 290
// pixels it is 40.6 above the lower edge.
constexpr float TITLE_Y = 0.14f;

constexpr float ARROW_SIZE = 150.f;
constexpr float ARROW_INSET = 80.f;
constexpr float DOTS_Y = 62.f;
constexpr float DOT_SIZE = 40.f;

const char* const DOT_COLOURS[] = {"Tomato", "Orange", "Sun", "Grass", "Sky", "Grape", "Rose"};

struct CardRow {
    int count;
    float scale;
    // Centre of a slot, measured from the middle of the page. Three cards at full scale stand at
    // -320, 0 and 320, and two at -160 and 160, so a row of any length is centred.
    float X(int slot) const {
        return (static_cast<float>(slot) - (static_cast<float>(count) - 1.f) / 2.f) * CARD_PITCH *
               scale;
    }
};

// Up to three cards keep their full size. Four would need 1280 pixels, so they shrink to 960 /
// 1280 = 0.75, about 218 pixels each. Raising the count to at least 1 avoids a division by zero
// for an empty row.
CardRow RowFor(int count) {
    const float width = static_cast<float>(std::max(count, 1)) * CARD_PITCH;
    return {count, std::min(1.f, CARD_ROW_WIDTH / width)};
}

// Built inactive: the title widget wakes with the entry's id when the menu first shows it.
SelectGameButton* BuildGameButton(zv::Transform* page, int slot, const CardRow& row) {
    const float size = CARD_SIZE * row.scale;
    zv::Button* button = ui::ImageButton("GameButton" + std::to_string(slot), page, {},
                                         ui::Place::Centre({row.X(slot), CARD_Y}, {size, size}));
    zv::GameObject* go = button->gameObject();
    // Has to come before the components below are added, or they would wake while the card has no
    // game yet.
    go->SetActive(false);

    zv::Image* title =
        ui::Picture("Title", go->transform(), {},
                    ui::Place::At({0.5f, 0.f}, {0.f, TITLE_Y * size}, TITLE_SIZE * size));
    // The title lies over the button, so it must let presses through to it.
    title->raycastTarget = false;
    auto* select = go->AddComponent<SelectGameButton>();
    select->_btnImage = go->GetComponent<zv::Image>();
    select->_btn = button;
    select->_localizer = title->gameObject()->AddComponent<LocalizeImage>();
    // The banner call comes first, before the scene change is asked for. The bare pointer is sound
    // because the component sits on the same object as the button that calls it.
    button->onClick.Subscribe(select, [select] {
        select->HideBannerOnTheNextGame();
        select->ChangeSceneTo();
    });
    // Grows by 0.08 per slot, giving 0.15, 0.23 and 0.31 for the first three cards, so that they
    // do not all pop in together.
    ui::PopIn(go->transform(), 0.15f + 0.08f * static_cast<float>(slot), 0.5f);
    return select;
}

// Every page has its own entries' number of cards, centred, at the size the fullest page needs,
// so a last page with fewer games does not leave its cards at one side.
CarrouselGamesItem* BuildPage(zv::Transform* strip, int index, std::size_t buttons,
                              std::size_t largest) {
    const float x =
        CarrouselGames::FIRST_PAGE_X + CarrouselGames::PAGE_WIDTH * static_cast<float>(index);
    zv::GameObject* go =
        ui::Panel("Page" + std::to_string(index), strip, ui::Place::Centre({x, 0.f}, PAGE_SIZE));
    auto* page = go->AddComponent<CarrouselGamesItem>();
    // Count and scale come from different pages. With a fullest page of four and a last page of
    // two, the last page also uses 0.75 and puts its cards at -120 and 120.
    const CardRow row{static_cast<int>(buttons), RowFor(static_cast<int>(largest)).scale};
    // Items is filled in slot order, so the index of a card is its place from left to right.
    for (int slot = 0; slot < static_cast<int>(buttons); ++slot)
        page->Items.emplace_back(BuildGameButton(go->transform(), slot, row));
    return page;
}

void BuildDots(zv::Transform* parent) {
    ui::PageDots(parent, ui::Place::At({0.5f, 0.f}, {0.f, DOTS_Y}, {600.f, DOT_SIZE}),
                 {.colour = "Sky", .size = DOT_SIZE}, DOT_COLOURS);
}

// Zero for an empty list, in which case no page is built.
std::size_t LargestGroup(const std::vector<GameDataGroup>& groups) {
    std::size_t largest = 0;
    for (const GameDataGroup& group : groups)
        largest = std::max(largest, group.gameDataList.size());
    return largest;
}

}  // namespace

void BuildGamesMenuScene() {
    CreateMissingAppServices();
    // The scene table is consulted here, so the games' scenes have to be registered before this
    // menu is built.
    std::vector<GameDataGroup> groups =
        LoadGameDataGroups(GAMES_MENU_LIST_PATH, zv::SceneManager::Has);
    // An empty list is no reason to stop: the menu is still built, without pages, and its back
    // button remains.
    if (groups.empty()) zv::Log("Games menu: no game with a scene to show");

    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    zv::GameObject* background =
        MakeBackgroundStrip(canvas->transform(), BACKGROUND_ART, BACKGROUND_SIZE);

    // Drags that start anywhere, cards included, reach the swipe area above the pages.
    zv::Image* swipeArea =
        ui::FullScreenImage("SwipeArea", canvas->transform(), zv::Color(1.f, 1.f, 1.f, 0.f));
    // The image is fully transparent and there to catch drags. The strip is made its child, so a
    // drag that begins on a card can reach the swipe handler above it.
    swipeArea->gameObject()->AddComponent<CarrouselSlide>()->threshHold = SWIPE_THRESHOLD;
    zv::GameObject* strip =
        ui::Panel("Carrousel", swipeArea->transform(), ui::Place::Centre({}, PAGE_SIZE));

    zv::Transform* safe = MakeSafePanel(canvas->transform())->transform();
    auto* carrousel = strip->AddComponent<CarrouselGames>();
    carrousel->_backgroundTransform = background->transform();
    carrousel->previous = ui::ImageButton(
        "Previous", safe, "UI/Buttons/Previous",
        ui::Place::At({0.f, 0.5f}, {ARROW_INSET, CARD_Y}, {ARROW_SIZE, ARROW_SIZE}));
    carrousel->next = ui::ImageButton(
        "Next", safe, "UI/Buttons/Next",
        ui::Place::At({1.f, 0.5f}, {-ARROW_INSET, CARD_Y}, {ARROW_SIZE, ARROW_SIZE}));
    BuildDots(safe);

    zv::GameObject* manager = zv::GameObject::Create("SelectionMenu");
    auto* menu = manager->AddComponent<SelectionMenu>();
    const std::size_t largest = LargestGroup(groups);
    // Pages and groups are matched by index, so page i has exactly as many cards as group i has
    // games.
    for (std::size_t i = 0; i < groups.size(); ++i)
        menu->carrouselPages.emplace_back(BuildPage(strip->transform(), static_cast<int>(i),
                                                    groups[i].gameDataList.size(), largest));
    // Moved only now, since the largest count and the loop above still read the groups.
    menu->gameDataGroups = std::move(groups);

    ui::ImageButton("Back", safe, "UI/Buttons/Back",
                    ui::Place::At({0.f, 1.f}, {95.f, -95.f}, {ARROW_SIZE, ARROW_SIZE}))
        ->onClick.Subscribe(menu, [menu] { menu->ChangeToBackScene(); });

    zv::GameObject* flow = zv::GameObject::Create("SceneManager");
    flow->AddComponent<SceneManagerController>()->_backScene = MAIN_MENU_SCENE;
    flow->AddComponent<ShowAdsInScene>();
}

// Makes the scene known by name; a load by that name has to come after this.
void RegisterGamesMenuScene() {
    zv::SceneManager::Register(GAMES_MENU_SCENE, BuildGamesMenuScene);
}

}  // namespace zorvani
