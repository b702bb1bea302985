/*
 * Builds the three screens that lead into a puzzle game: the mode cards, the picture and
 * difficulty selection, and the classic jigsaw selection. Each builder starts from the same framed
 * background, lays out widgets in code, and wires them to components that read and write the
 * shared PuzzleSelectedData, which carries the choices from screen to screen. Objects whose
 * components need their fields on waking are created inactive, filled in, and only then activated,
 * so the order of the steps matters. RegisterPuzzleCoreScenes ties each builder to its scene name.
 */
#include "puzzles/core/scenes/puzzle_core_scenes.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app_shell/game_frame.h"
#include "app_shell/games_menu/game_scriptable.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/page_dots.h"
#include "common_ui/point_selector.h"
#include "common_ui/toggle_button.h"
#include "common_ui/ui_builders.h"
#include "custom_pictures/camera.h"
#include "custom_pictures/pick_picture.h"
#include "custom_pictures/select_custom_picture_button.h"
#include "custom_pictures/texture_loader.h"
#include "localization/localize_widgets.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/valid_index.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/core/classic_selection.h"
#include "puzzles/core/mode_select.h"
#include "puzzles/core/picture_selection.h"
#include "puzzles/core/puzzle_difficulty.h"
#include "puzzles/core/select_custom_picture.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr Vector2 MODE_CARD{300.f, 300.f};
constexpr Vector2 MODE_TITLE{300.f, 75.f};
// The mode cards share the width a 4:3 screen shows, and grow no larger than MODE_CARD.
constexpr float MODE_ROW_WIDTH = 960.f;
// Taken off each card's share of the row before the scale is worked out, so shrunken cards still
// have 20 units between them.
constexpr float MODE_GAP = 20.f;
constexpr Vector2 LEVEL_BUTTON{150.f, 110.f};
constexpr float LEVEL_COLUMN_X = 80.f;  // from the safe panel's left edge
// The page area's centre. With PAGE_AREA it spans x from -360 to 500 and y from -245 to 205; the
// arrows, dots and family panel are all placed from these two values, so moving them moves the
// rest.
constexpr Vector2 PAGE_AREA_POS{70.f, -20.f};
constexpr Vector2 PAGE_AREA{860.f, 450.f};
constexpr Vector2 PICTURE_BUTTON{190.f, 190.f};
constexpr float PICTURE_GAP = 38.f;
constexpr float ARROW = 120.f;
constexpr Vector2 TAB{170.f, 110.f};
constexpr float DOT = 34.f;

// One controller is built on the first call and shared by all the mode cards. The Selected clip
// ends at 1.08, not 1, so a chosen card stays slightly larger until the bool turns false and Idle
// puts it back to 1.
std::shared_ptr<const zv::AnimatorController> ModeButtonController() {
    static const auto controller =
        zv::AnimatorController::Builder()
            .State("Idle", zv::AnimationClip("Idle").LocalScale("", {{0.f, {1.f, 1.f, 1.f}}}))
            .State("Selected", zv::AnimationClip("Selected")
                                   .LocalScale("", {{0.f, {1.f, 1.f, 1.f}},
                                                    {0.12f, {1.16f, 1.16f, 1.f}},
                                                    {0.24f, {1.08f, 1.08f, 1.f}}}))
            .Bool(SelectModeButton::IsSelected)
            .OnBool(SelectModeButton::IsSelected, true, "Idle", "Selected")
            .OnBool(SelectModeButton::IsSelected, false, "Selected", "Idle")
            .Build();
    return controller;
}

// Click ends at scale 1, the same value Idle holds, so the return to Idle at the end of the clip
// shows no jump.
std::shared_ptr<const zv::AnimatorController> ClassicPageController() {
    static const auto controller =
        zv::AnimatorController::Builder()
            .State("Idle", zv::AnimationClip("Idle").LocalScale("", {{0.f, {1.f, 1.f, 1.f}}}))
            .State("Click", zv::AnimationClip("Click").LocalScale("", {{0.f, {1.f, 1.f, 1.f}},
                                                                       {0.12f, {0.85f, 0.85f, 1.f}},
                                                                       {0.3f, {1.06f, 1.06f, 1.f}},
                                                                       {0.45f, {1.f, 1.f, 1.f}}}))
            .OnTrigger(GalleryItemPuzzleClassic::CLICK_TRIGGER, "Idle", "Click")
            .AtEnd("Click", "Idle")
            .Build();
    return controller;
}

// The common start of all three screens: a frame with a back button target and a localized title.
// Callers still have to set _nextScene on the returned frame's flow object, since nothing here
// does.
GameFrame SelectionFrame(const std::string& backScene, LocalizationSpritesIds title) {
    GameFrame frame = BuildGameFrame({.background = PUZZLE_BACKGROUND,
                                      .backScene = backScene,
                                      .musicOff = false,
                                      .winPanel = false});
    zv::Image* picture = ui::Picture("Title", frame.safe, {},
                                     ui::Place::At({0.5f, 1.f}, {0.f, -78.f}, {480.f, 120.f}));
    // The title is decoration, so it must not catch presses meant for what lies beneath it.
    picture->raycastTarget = false;
    picture->gameObject()->AddComponent<LocalizeImage>(title);
    ui::PopIn(picture->transform(), 0.1f);
    return frame;
}

// Builds one mode card and adds its SelectModeButton to the manager's group. The manager's object
// must still be inactive at this point, so that it wakes with the group complete. The scale
// applies to the card, the title and the title's offset alike, which keeps their proportions.
void ModeButton(zv::Transform* parent, const ModeGame& mode, Vector2 position, float scale,
                float delay, ModeSelectManager& manager) {
    zv::Button* button = ui::ImageButton("Mode" + mode._id, parent, mode._buttonSprite,
                                         ui::Place::Centre(position, MODE_CARD * scale));
    zv::GameObject* go = button->gameObject();
    // Its fields are set before it wakes and listens.
    go->SetActive(false);
    go->AddComponent<zv::Animator>()->set_controller(ModeButtonController());
    auto* select = go->AddComponent<SelectModeButton>();
    select->_selectBtn = button;
    manager._selectModeButtonsGroup.emplace_back(select);
    // A title id that matches no localized sprite leaves the card without a title, but the card
    // still works as a button.
    if (auto id = LocalizationSpritesIdNamed(mode._titleId)) {
        zv::Image* title =
            ui::Picture("Title", go->transform(), {},
                        ui::Place::At({0.5f, 0.f}, Vector2{0.f, 48.f} * scale, MODE_TITLE * scale));
        title->raycastTarget = false;
        title->gameObject()->AddComponent<LocalizeImage>(*id);
    }
    go->SetActive(true);
    ui::PopIn(go->transform(), delay);
}

void Dots(zv::Transform* parent, float y) {
    // The dots are centred under the page area by sharing its x. At y -300 with a 34 unit dot
    // their top is at -283, 38 units below the area's lower edge at -245.
    ui::PageDots(parent, ui::Place::At({0.5f, 0.5f}, {PAGE_AREA_POS.x, y}, {600.f, DOT}),
                 {.size = DOT, .spacing = 14.f});
}

// The swipe area over the pages, with the strip the pages go in, and the page arrows.
template <class C>
C* PagedStrip(zv::Transform* parent, zv::Transform* safe) {
    // The arrows hang from safe while the area hangs from parent. A caller that hides its pages
    // behind a tab passes the same panel for both, so that the arrows disappear with the pages.
    // The caller must still set _carrouselItem on the returned carousel.
    zv::Image* area =
        ui::Picture("PageArea", parent, {}, ui::Place::Centre(PAGE_AREA_POS, PAGE_AREA));
    // Fully transparent, yet raycastTarget is left as it is, because this image is the surface the
    // swipe component sits on.
    area->color = zv::Color(1.f, 1.f, 1.f, 0.f);
    area->gameObject()->AddComponent<CarrouselSlide>();
    zv::GameObject* strip =
        ui::Panel("Carrousel", area->transform(), ui::Place::Centre({}, PAGE_AREA));
    auto* carrousel = strip->AddComponent<C>();
    // Distance from the area's centre to an arrow's centre: 430 + 60 - 10 = 480, so the arrows sit
    // at x -410 and 550 and each overlaps the area's edge by 10 units.
    const float half = PAGE_AREA.x / 2.f + ARROW / 2.f - 10.f;
    carrousel->previous = ui::ImageButton(
        "Previous", safe, "UI/Buttons/Previous",
        ui::Place::Centre({PAGE_AREA_POS.x - half, PAGE_AREA_POS.y}, {ARROW, ARROW}));
    carrousel->next = ui::ImageButton(
        "Next", safe, "UI/Buttons/Next",
        ui::Place::Centre({PAGE_AREA_POS.x + half, PAGE_AREA_POS.y}, {ARROW, ARROW}));
    return carrousel;
}

// Returns a builder, not an object: each call makes one new page of six picture buttons under the
// given parent.
zv::Prefab DefaultPicturesPage() {
    return [](zv::Transform* parent) {
        zv::GameObject* go = ui::Panel("Page", parent, ui::Place::Centre({}, PAGE_AREA));
        auto* page = go->AddComponent<GalleryItemPuzzleSelection>();
        for (int b = 0; b < 6; ++b) {
            // Columns fall at x -228, 0 and 228. Buttons 0 to 2 take the upper row at y 104.5 and
            // 3 to 5 the lower at -104.5, which leaves 19 units between rows, half of the 38
            // between columns.
            const float x = (static_cast<float>(b % 3) - 1.f) * (PICTURE_BUTTON.x + PICTURE_GAP);
            const float y = b < 3 ? PICTURE_BUTTON.y / 2.f + PICTURE_GAP / 4.f
                                  : -PICTURE_BUTTON.y / 2.f - PICTURE_GAP / 4.f;
            zv::Button* button = ui::ImageButton("Picture" + std::to_string(b), go->transform(),
                                                 "Games/Puzzles/UI/PictureFrame",
                                                 ui::Place::Centre({x, y}, PICTURE_BUTTON));
            zv::Image* draw = ui::Picture("Draw", button->transform(), {}, ui::Place::Fill(14.f));
            // The drawing covers most of its button, so it has to let presses through to the
            // button below.
            draw->raycastTarget = false;
            auto* select = button->gameObject()->AddComponent<ButtonSelectDefaultImage>();
            select->_btn = button;
            select->_drawImage = draw;
            // The order of this list is the reading order on the page, left to right and then
            // down.
            page->_buttons.emplace_back(select);
            // Buttons start hidden, so a page with fewer than six pictures need not show empty
            // frames; whoever fills the page has to activate the ones it uses.
            button->gameObject()->SetActive(false);
        }
        return go;
    };
}

zv::Prefab ClassicPage() {
    return [](zv::Transform* parent) {
        constexpr Vector2 size{420.f, 420.f};
        zv::Button* button = ui::ImageButton("Page", parent, "Games/Puzzles/UI/PictureFrame",
                                             ui::Place::Centre({}, size));
        // The Click clip already animates the scale of this same transform, so the button's own
        // press scaling is switched off to keep the two from competing.
        button->scaleOnPress = false;
        zv::GameObject* go = button->gameObject();
        go->AddComponent<zv::Animator>()->set_controller(ClassicPageController());
        auto* page = go->AddComponent<GalleryItemPuzzleClassic>();
        zv::Image* draw = ui::Picture("Draw", go->transform(), {}, ui::Place::Fill(26.f));
        draw->raycastTarget = false;
        page->_drawImage = draw;
        return go;
    };
}

// The family's pictures: camera and gallery on the left, the paged row of saved pictures on the
// right in a window of its own, arrows under it. The controller stays awake while the tabs hide
// either panel, and hands the chosen photo to the default pictures' extra-picture draw and
// scene change.
constexpr Vector2 FAMILY_ROW_POS{PAGE_AREA_POS.x + 95.f, PAGE_AREA_POS.y + 10.f};
// Centred at x 165, the window runs from -155 to 485. The source buttons, centred at -260 and 150
// wide, end at -185, so 30 units stay free between them and the window.
constexpr Vector2 FAMILY_ROW{640.f, 420.f};
constexpr float FAMILY_BUTTON = 180.f;
constexpr float FAMILY_DELETE = 70.f;
// Centre to centre distances: with 180 unit buttons they leave gaps of 25 across and 20 down.
constexpr Vector2 FAMILY_SPACING{205.f, 200.f};
constexpr float FAMILY_SOURCE = 150.f;
constexpr float FAMILY_ARROW = 96.f;

// Builds one saved-picture button under the row; SelectCustomPicture uses it as its template. The
// object stays inactive until the image and both buttons are assigned, so the component wakes with
// its fields set.
SelectCustomPictureButton* FamilyPictureButton(zv::Transform* row) {
    zv::Button* select = ui::ImageButton("CustomPicture", row, "Games/Puzzles/UI/PictureFrame",
                                         ui::Place::Centre({}, {FAMILY_BUTTON, FAMILY_BUTTON}));
    zv::GameObject* go = select->gameObject();
    go->SetActive(false);
    zv::Image* draw = ui::Picture("Draw", go->transform(), {}, ui::Place::Fill(14.f));
    draw->raycastTarget = false;
    // The delete button is centred 76 units right of and above the picture's centre, so it
    // straddles the corner and sticks out 21 units past the frame. It is a child, so it moves and
    // hides with the picture.
    zv::Button* del =
        ui::ImageButton("DeletePicture", go->transform(), "UI/Buttons/Close",
                        ui::Place::Centre({FAMILY_BUTTON / 2.f - 14.f, FAMILY_BUTTON / 2.f - 14.f},
                                          {FAMILY_DELETE, FAMILY_DELETE}));
    auto* button = go->AddComponent<SelectCustomPictureButton>();
    button->_image = draw;
    button->_selectBtn = select;
    button->_deleteBtn = del;
    go->SetActive(true);
    return button;
}

// Fills the family panel and creates the controller that runs it. What the player sees hangs from
// the panel and hides with it, while the controller hangs from safe. The generator and the panel
// are passed on as plain pointers, so they must outlive the controller's use of them.
void FamilyPanel(zv::GameObject* panel, zv::Transform* safe, IExtraPicturesGenerator* generator,
                 const std::shared_ptr<PuzzleSelectedData>& data) {
    zv::Transform* t = panel->transform();
    ui::Picture("Board", t, "Games/Puzzles/UI/FamilyPanel",
                ui::Place::Centre(PAGE_AREA_POS, PAGE_AREA))
        ->raycastTarget = false;

    // One holder serves both pipelines, as the receiver ends up with the camera's.
    zv::GameObject* pickers = zv::GameObject::Create("CustomPicturePickers", t);
    auto* holder = pickers->AddComponent<TextureLoader>();
    auto* gallery = pickers->AddComponent<PickPictureImplementation>();
    auto* camera = pickers->AddComponent<TakePhotoImplementation>();

    // With a camera the two source buttons stack at 95 above and below the centre, 40 units apart.
    // Without one the gallery button moves to the centre and no camera button is created.
    const bool hasCamera = Camera::Current().Available();
    const float sourceX = PAGE_AREA_POS.x - PAGE_AREA.x / 2.f + 100.f;
    zv::Button* search =
        ui::ImageButton("SearchPicture", t, "Games/Puzzles/UI/Gallery",
                        ui::Place::Centre({sourceX, PAGE_AREA_POS.y + (hasCamera ? -95.f : 0.f)},
                                          {FAMILY_SOURCE, FAMILY_SOURCE}));
    ui::PopIn(search->transform(), 0.2f);
    // Stays null on a device without a camera and is handed to the controller that way, so code
    // using _takePictureButton has to allow for null.
    zv::Button* take = nullptr;
    if (hasCamera) {
        take = ui::ImageButton(
            "TakePhoto", t, "Games/Puzzles/UI/Camera",
            ui::Place::Centre({sourceX, PAGE_AREA_POS.y + 95.f}, {FAMILY_SOURCE, FAMILY_SOURCE}));
        ui::PopIn(take->transform(), 0.3f);
    }

    zv::GameObject* window =
        ui::Panel("CustomWindow", t, ui::Place::Centre(FAMILY_ROW_POS, FAMILY_ROW));
    // Later pages lie a full window width to the right inside the same row; the mask cuts them off
    // until the row is moved.
    window->AddComponent<zv::RectMask2D>();
    zv::GameObject* row =
        ui::Panel("CustomRow", window->transform(), ui::Place::Centre({}, FAMILY_ROW));
    // Works out to -248, so the arrows overlap the window's lower edge by 20 units but stay 10
    // below the bottom pictures, which end at -190.
    const float arrowY = FAMILY_ROW_POS.y - FAMILY_ROW.y / 2.f - FAMILY_ARROW / 2.f + 20.f;
    zv::Button* previous = ui::ImageButton(
        "CustomPrevious", t, "UI/Buttons/Previous",
        ui::Place::Centre({FAMILY_ROW_POS.x - 110.f, arrowY}, {FAMILY_ARROW, FAMILY_ARROW}));
    zv::Button* next = ui::ImageButton(
        "CustomNext", t, "UI/Buttons/Next",
        ui::Place::Centre({FAMILY_ROW_POS.x + 110.f, arrowY}, {FAMILY_ARROW, FAMILY_ARROW}));

    // Its fields are set before its first frame, where it starts.
    auto* select =
        zv::GameObject::Create("CustomPictureSelection", safe)->AddComponent<SelectCustomPicture>();
    select->_extraPicturesGenerator = generator;
    select->_puzzleSelectionData = data;
    select->_pickPictureImplementation = gallery;
    select->_takePhotoImplementation = camera;
    select->_textureLoader = holder;
    select->_pictureButtonTemplate = FamilyPictureButton;
    // The page width and the count of six must agree with _buttonPlace below, which has the same
    // six written in. Changing one alone would put pictures on a different page from the one the
    // controller scrolls to.
    select->_config = {._spacePage = FAMILY_ROW.x, ._maxPerPage = 6};
    // Turns a picture's index into its place in the row. Index 7 is page 1, slot 1, giving x 640 +
    // 0 and y 100; index 5 is page 0, slot 5, giving x 205 and y -100.
    select->_buttonPlace = [](int index) {
        const int page = index / 6, slot = index % 6;
        return Vector2{FAMILY_ROW.x * static_cast<float>(page) +
                           FAMILY_SPACING.x * static_cast<float>(slot % 3 - 1),
                       slot < 3 ? FAMILY_SPACING.y / 2.f : -FAMILY_SPACING.y / 2.f};
    };
    // The cast is unchecked and relies on ui::Panel giving its object a RectTransform.
    select->_parentItems = static_cast<zv::RectTransform*>(row->transform());
    select->_takePictureButton = take;
    select->_searchPictureButton = search;
    select->_buttonNext = next;
    select->_buttonPrevious = previous;
    select->_panelCustomSelection = panel;
    select->_failureSound = zv::Resources::Load<zv::AudioClip>("Audio/Sfx/incorrect");
}

// Links the two tab buttons to their panels. Both panels must exist already, as the toggle is
// activated at the end of this function.
void Tabs(zv::Transform* safe, zv::GameObject* defaults, zv::GameObject* family) {
    zv::GameObject* go = ui::Panel("Tabs", safe, ui::Place::Fill());
    // Wakes once its panels and tabs are set.
    go->SetActive(false);
    auto* toggle = go->AddComponent<TogglePanel>();
    // Panels, buttons and sprite pairs are matched by position, so index 0 is the default pictures
    // and 1 the family's in all three lists. A new tab needs an entry in each, in the same order.
    toggle->_panelsGroup = {defaults, family};
    const char* names[] = {"TabPictures", "TabFamily"};
    const char* art[] = {"Games/Puzzles/UI/TabPictures", "Games/Puzzles/UI/TabFamily"};
    for (int i = 0; i < 2; ++i) {
        // The tabs are anchored to the top right at x -290 and -120. Their distance equals the tab
        // width of 170, so they touch without overlapping.
        zv::Button* tab = ui::ImageButton(
            names[i], safe, std::string(art[i]) + "Off",
            ui::Place::At({1.f, 1.f}, {-290.f + 170.f * static_cast<float>(i), -70.f}, TAB));
        toggle->_buttonsGroup.emplace_back(tab);
        // Each pair holds the On art first and the Off art second.
        toggle->_tabSprites.push_back({ui::LoadSprite(std::string(art[i]) + "On"),
                                       ui::LoadSprite(std::string(art[i]) + "Off")});
    }
    go->SetActive(true);
}

}  // namespace

// Builds one toggle per level, top to bottom in list order, and returns the component that manages
// them. The caller still has to connect it to whatever receives the chosen level.
SelectTypePuzzle* BuildDifficultyColumn(zv::Transform* safe,
                                        const std::vector<PuzzleLevel>& levels) {
    zv::GameObject* column =
        ui::Panel("Difficulty", safe,
                  ui::Place::At({0.f, 0.5f}, {LEVEL_COLUMN_X, -40.f}, {LEVEL_BUTTON.x, 480.f}));
    auto* select = column->AddComponent<SelectTypePuzzle>();
    const float step = LEVEL_BUTTON.y + 10.f;
    // Centres the column on its panel: with a step of 120, three levels sit at 120, 0 and -120. An
    // empty list builds no slots, and nothing else reads this value.
    const float top = step * static_cast<float>(levels.size() - 1) / 2.f;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Each button sits in a slot whose centre is the button's "off" place, so the slide
        // out to the chosen place moves the button alone.
        zv::GameObject* slot =
            ui::Panel("Level" + std::to_string(levels[i].pieces) + "Slot", column->transform(),
                      ui::Place::Centre({0.f, top - step * static_cast<float>(i)}, LEVEL_BUTTON));
        zv::Button* button =
            ui::ImageButton("Level" + std::to_string(levels[i].pieces), slot->transform(),
                            levels[i].buttonOff, ui::Place::Centre({}, LEVEL_BUTTON));
        button->transform()->set_localPosition({SelectTypePuzzle::OFF_X, 0.f, 0.f});
        auto* toggle = button->gameObject()->AddComponent<ToggleButton>();
        toggle->TurnImage = ui::LoadSprite(levels[i].buttonOn);
        toggle->OffImage = ui::LoadSprite(levels[i].buttonOff);
        // The images and the off state go in before Init, so that it starts from complete data.
        toggle->_currentState = false;
        toggle->Init();
        select->_selectLevelBtns.emplace_back(toggle);
        // The value passed on is the index in the list, not the number of pieces. It is copied for
        // the callback because i changes with each turn of the loop.
        const int level = static_cast<int>(i);
        button->onClick.Subscribe(select, [select, level] { select->SelectLevel(level); });
        // The slot is animated, not the button, so the entrance leaves the button's own offset
        // alone. Each slot starts 0.08 later than the one above.
        ui::PopIn(slot->transform(), 0.15f + 0.08f * static_cast<float>(i));
    }
    return select;
}

// Lays out a card for each mode in one centred row. Whatever mode is picked, the next scene is the
// picture selection; the mode's own game scene is only read there.
void BuildPuzzleModesScene() {
    GameFrame frame =
        SelectionFrame(GAMES_MENU_SCENE, LocalizationSpritesIds::Game_Title_PuzzleClassic);
    std::vector<std::shared_ptr<const ModeGame>> modes = LoadPuzzleModes();
    if (modes.empty()) zv::Log("Puzzle modes: no mode to show");
    frame.flow->GetComponent<SceneManagerController>()->_nextScene = PUZZLE_SELECTION_SCENE;

    zv::GameObject* go = zv::GameObject::Create("ModeSelectManager");
    // Kept inactive until every card is in its group, and activated as the last step.
    go->SetActive(false);
    auto* manager = go->AddComponent<ModeSelectManager>();
    manager->_puzzleSelectedData = PuzzleSelectedData::Shared();
    manager->_modeGames = modes;
    // At least 1, so that an empty mode list doesn't divide by zero below.
    const float count = static_cast<float>(std::max<std::size_t>(modes.size(), 1));
    // Three modes get 320 each, less the gap 300, so the scale is 1. Four get 240, less the gap
    // 220, so the scale is about 0.73.
    const float scale = std::min(1.f, (MODE_ROW_WIDTH / count - MODE_GAP) / MODE_CARD.x);
    // Few cards stay close together instead of spreading over the row: two modes are 360 apart,
    // not 480. Four are 240 apart and start at -360.
    const float step = std::min(MODE_CARD.x + 60.f, MODE_ROW_WIDTH / count);
    const float first = -step * static_cast<float>(modes.size() - 1) / 2.f;
    for (std::size_t i = 0; i < modes.size(); ++i)
        if (modes[i])
            ModeButton(frame.safe, *modes[i], {first + step * static_cast<float>(i), -30.f}, scale,
                       0.2f + 0.1f * static_cast<float>(i), *manager);
    go->SetActive(true);
}

// Builds the screen with the difficulty column, the two picture tabs and the way on to the chosen
// mode's game. It needs a mode in the shared data before the next scene is set, hence the fallback
// first.
void BuildPuzzleSelectionScene() {
    std::shared_ptr<PuzzleSelectedData> data = PuzzleSelectedData::Shared();
    // Opened without a mode (straight from the command line): the first mode's game.
    if (!data->GameMode()) {
        std::vector<std::shared_ptr<const ModeGame>> modes = LoadPuzzleModes();
        if (!modes.empty()) data->SetGameMode(modes.front());
    }
    GameFrame frame =
        SelectionFrame(PUZZLE_MODES_SCENE, LocalizationSpritesIds::Game_Title_PuzzleClassic);
    // Read once, while building, so a mode set later would not change the target. It is an empty
    // name when no mode could be loaded.
    frame.flow->GetComponent<SceneManagerController>()->_nextScene = data->GetNextScene();

    std::vector<PuzzleLevel> levels = LoadPuzzleLevels();
    zv::GameObject* difficulty = zv::GameObject::Create("PuzzleDifficultyManager");
    difficulty->SetActive(false);
    auto* manager = difficulty->AddComponent<PuzzleDifficultyManager>();
    manager->_puzzleSelectionData = data;
    manager->_selectTypePuzzle = BuildDifficultyColumn(frame.safe, levels);

    zv::GameObject* defaults = ui::Panel("DefaultPictures", frame.safe);
    // The panel is passed as both parents, so the family tab hides the arrows along with the
    // pages.
    auto* carrousel =
        PagedStrip<CarrouselPuzzleDefaultPictures>(defaults->transform(), defaults->transform());
    carrousel->_carrouselItem = DefaultPicturesPage();
    Dots(defaults->transform(), -300.f);
    auto* selection = defaults->AddComponent<PuzzleDefaultPictureSelection>();
    selection->_carrousel = carrousel;
    selection->_puzzleSprites = LoadPuzzlePictures();
    selection->_puzzleSelectionData = data;

    zv::GameObject* family = ui::Panel("FamilyPictures", frame.safe);
    // The default pictures' selection also acts as the extra-picture generator for family photos,
    // so it has to be built before this call.
    FamilyPanel(family, frame.safe, selection, data);
    Tabs(frame.safe, defaults, family);
    // Woken last, once the column and both panels exist.
    difficulty->SetActive(true);
}

// Builds the jigsaw's own selection screen, which has no tabs: a carousel of single large pictures
// next to the difficulty column.
void BuildPuzzleClassicScene() {
    std::shared_ptr<PuzzleSelectedData> data = PuzzleSelectedData::Shared();
    GameFrame frame = SelectionFrame(PUZZLE_MODES_SCENE, LocalizationSpritesIds::Game_Title_Jigsaw);
    std::shared_ptr<const ModeGame> jigsaw = FindPuzzleMode("Jigsaw");
    // The target is the Jigsaw mode's scene whatever mode the shared data holds. If that mode
    // isn't found the name stays empty.
    frame.flow->GetComponent<SceneManagerController>()->_nextScene =
        jigsaw ? jigsaw->_sceneName : std::string();

    std::vector<PuzzleLevel> levels = LoadPuzzleLevels();
    zv::GameObject* go = zv::GameObject::Create("PuzzleClassicSelection");
    go->SetActive(false);
    auto* carrousel = PagedStrip<CarrouselPuzzleClassic>(frame.safe, frame.safe);
    carrousel->_carrouselItem = ClassicPage();
    Dots(frame.safe, -300.f);
    auto* selection = go->AddComponent<PuzzleClassicSelection>();
    selection->_carrousel = carrousel;
    selection->_puzzleSprites = LoadPuzzlePictures();
    selection->_puzzleSelectionData = data;
    // Has to match the list the column is built from, since the column reports levels as indexes
    // into it.
    selection->levelCount = static_cast<int>(levels.size());
    SelectTypePuzzle* column = BuildDifficultyColumn(frame.safe, levels);
    go->SetActive(true);
    // The classic screen takes the level choices itself; it shows the stored one on entry.
    column->SetISelecterPuzzleLevel(zv::Ref<ISelecterPuzzleLevel>(selection));
    // The column gets its receiver first, then Init, and only then is a button lit.
    column->Init();
    // The stored level is an index that outlives a single screen, so it is checked against the
    // current list before it picks a button.
    column->TurnOnButton(zv::ValidIndexOrFirst(
        data->LevelDificulty(), static_cast<int>(levels.size()), "Puzzle level", "levels"));
}

// Has to run before any of these scenes is opened by name.
void RegisterPuzzleCoreScenes() {
    zv::SceneManager::Register(PUZZLE_MODES_SCENE, BuildPuzzleModesScene);
    zv::SceneManager::Register(PUZZLE_SELECTION_SCENE, BuildPuzzleSelectionScene);
    zv::SceneManager::Register(PUZZLE_CLASSIC_SCENE, BuildPuzzleClassicScene);
}

}  // namespace zorvani
