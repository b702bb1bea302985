/*
 * Assembles the painting scene in two stages. The frame callback first builds what is on the
 * canvas: both boards, the pop image, the controls and the tutorial hand. Then two plain objects
 * receive the logic, one with the palette, board manager and control wiring, the other with the
 * game flow and saving, and are given references to the canvas parts. Without a mode or a picture
 * the scene keeps just its frame.
 */
#include <memory>
#include <string>

#include "app_shell/game_frame.h"
#include "common_ui/congratulations.h"
#include "common_ui/tutorial_hand.h"
#include "common_ui/ui_builders.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "tile_painting/board_manager.h"
#include "tile_painting/board_texture.h"
#include "tile_painting/board_ui.h"
#include "tile_painting/color_manager.h"
#include "tile_painting/paint_tiles_manager.h"
#include "tile_painting/paint_tiles_ui.h"
#include "tile_painting/save_picture.h"
#include "tile_painting/scenes/tile_modes.h"
#include "tile_painting/scenes/tile_painting_scenes.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* ART = "Games/TilePainting/";
constexpr Vector2 BOARD_CENTRE{-50.f, 72.f};
constexpr Vector2 PREVIEW_CENTRE{440.f, 205.f};
constexpr float FRAME_MARGIN = 22.f;
constexpr float COLOR_ROW_Y = -290.f;
constexpr float COLOR_BUTTON = 110.f;
constexpr float COLOR_GAP = 16.f;
// Upper limit on the colours a picture can offer here: PaintTilesUI shows no button for palette
// entries past the eighth and logs the shortage.
constexpr int COLOR_BUTTONS = 8;
constexpr float SIDE_BUTTON = 130.f;
constexpr const char* PAINT_SOUND = "Audio/Sfx/tiles_paint";
constexpr const char* PICK_SOUND = "Audio/Sfx/tiles_pick";

std::string Art(const char* name) {
    return std::string(ART) + name;
}

// Makes a decorative frame and the board on the same centre. The margin counts on both sides, so
// the frame is 2 x 22 = 44 units larger than the big board and 2 x 11 = 22 larger than the
// preview.
BoardUI* BoardOnScreen(const char* name, zv::Transform* parent, const char* frameSprite,
                       Vector2 centre, const SetupBoard& setup, bool mini) {
    Vector2 size = mini ? setup.SizeDeltaMiniBoard() : setup.SizeDeltaBigBoard();
    float margin = mini ? FRAME_MARGIN / 2.f : FRAME_MARGIN;
    zv::Image* frame =
        ui::Picture(std::string(name) + "Frame", parent, Art(frameSprite),
                    ui::Place::Centre(centre, size + Vector2{2.f * margin, 2.f * margin}));
    // The frame reaches past the board and must not catch presses.
    frame->raycastTarget = false;
    zv::GameObject* go = ui::Panel(name, parent, ui::Place::Centre(centre, size));
    auto* board = go->AddComponent<BoardUI>();
    // BoardUI::Awake sizes the grid and creates the tiles from these two fields, so they have to
    // be set before it runs.
    board->_setup = setup;
    board->_isMiniBoardDisplay = mini;
    // Added here so that raycasts can be switched off; BoardUI::Awake finds this image and does
    // not add its own.
    if (mini) go->AddComponent<zv::RawImage>()->raycastTarget = false;
    return board;
}

PaintSelectColorButton* ColorButton(zv::Transform* row, int index) {
    zv::Image* face = ui::Picture("ColorButton" + std::to_string(index), row, Art("ColorButton"),
                                  ui::Place::Centre({}, {COLOR_BUTTON, COLOR_BUTTON}));
    auto* button = face->gameObject()->AddComponent<zv::Button>();
    // The button's own press effects are off because PaintSelectColorButton animates the same
    // transform's scale.
    button->transition = zv::Selectable::Transition::None;
    button->scaleOnPress = false;
    zv::Image* paint =
        ui::Picture("Paint", face->transform(), Art("ColorPaint"), ui::Place::Fill());
    // The paint and the gloss cover the whole face; with raycasts off, a press reaches the button
    // beneath them.
    paint->raycastTarget = false;
    ui::Picture("Gloss", face->transform(), Art("ColorGloss"), ui::Place::Fill())->raycastTarget =
        false;
    auto* select = face->gameObject()->AddComponent<PaintSelectColorButton>();
    select->_btn = button;
    select->_imageBtn = paint;
    return select;
}

// Carries the widgets made inside the frame callback to the code after it, where PaintTilesUI is
// created and receives them.
struct Controls {
    zv::HorizontalLayoutGroup* row = nullptr;
    std::vector<zv::Ref<PaintSelectColorButton>> colors;
    zv::Button* help = nullptr;
    zv::Button* next = nullptr;
    zv::Button* previous = nullptr;
};

Controls BuildControls(zv::Transform* canvas) {
    Controls c;
    // Room for the full row: 8 x 110 + 7 x 16 = 992.
    float width = COLOR_BUTTONS * COLOR_BUTTON + (COLOR_BUTTONS - 1) * COLOR_GAP;
    zv::GameObject* row =
        ui::Panel("ColorRow", canvas, ui::Place::Centre({0.f, COLOR_ROW_Y}, {width, 140.f}));
    c.row = row->AddComponent<zv::HorizontalLayoutGroup>();
    c.row->spacing = COLOR_GAP;
    c.row->childAlignment = zv::TextAnchor::MiddleCenter;
    // The layout places the buttons without resizing or spreading them, so a short palette stays
    // gathered in the middle at the normal gap.
    c.row->childControlWidth = c.row->childControlHeight = false;
    c.row->childForceExpandWidth = c.row->childForceExpandHeight = false;
    // Creation order matters, since PaintTilesUI takes a button's position in this list as its
    // colour index.
    for (int i = 0; i < COLOR_BUTTONS; ++i) c.colors.emplace_back(ColorButton(row->transform(), i));
    Vector2 side{SIDE_BUTTON, SIDE_BUTTON};
    // Previous and next sit 95 units to either side of x 440, the centre shared by the preview and
    // the help button.
    c.previous = ui::ImageButton("PreviousPicture", canvas, "UI/Buttons/Previous",
                                 ui::Place::Centre({345.f, 10.f}, side));
    c.next = ui::ImageButton("NextPicture", canvas, "UI/Buttons/Next",
                             ui::Place::Centre({535.f, 10.f}, side));
    c.help = ui::ImageButton("HelpButton", canvas, Art("HelpButton"),
                             ui::Place::Centre({440.f, -135.f}, {150.f, 150.f}));
    return c;
}

}  // namespace

void BuildPixelsGameScene(const std::string& scene, bool modeTen) {
    std::shared_ptr<const TileMode> mode = zv::Resources::Load<TileMode>(TileModePath(scene));
    std::vector<std::shared_ptr<const PictureData>> pictures;
    if (mode) pictures = LoadModePictures(*mode);
    // Logged only for a mode that loaded but has no pictures.
    if (mode && pictures.empty()) zv::Log("Tile painting: " + scene + " has no picture to paint");

    BoardUI* paint = nullptr;
    BoardUI* preview = nullptr;
    Controls controls;
    zv::GameObject* tutorial = nullptr;
    GameFrameSetup setup{.background = "Games/TilePainting/Background",
                         .backScene = PIXELS_MENU_SCENE,
                         .gameName = "Tile painting"};
    // The callback fills the locals above by reference; the code after the call reads them, and a
    // null `paint` there means nothing was built.
    GameFrame frame = BuildGameFrame(setup, [&](GameFrame& f) {
        if (!mode || pictures.empty()) return;
        paint =
            BoardOnScreen("PaintBoard", f.canvas, "BoardFrame", BOARD_CENTRE, mode->setup, false);
        preview = BoardOnScreen("PreviewBoard", f.canvas, "PreviewFrame", PREVIEW_CENTRE,
                                mode->setup, true);
        // Over both boards, under the buttons: the painted tile's pop.
        zv::Image* pop = ui::Picture("TilePop", f.canvas, TILE_SHADE_SPRITE,
                                     ui::Place::Centre({}, {10.f, 10.f}));
        pop->raycastTarget = false;
        // Hidden until PopTile activates it for the first painted tile.
        pop->gameObject()->SetActive(false);
        paint->_popImage = pop;
        controls = BuildControls(f.canvas);
        zv::GameObject* start =
            ui::Panel("TutorialStart", f.canvas, ui::Place::Centre({470.f, -175.f}, {10.f, 10.f}));
        TutorialController* hand = BuildTutorial(f.canvas, TypeTutorial::Pixel, start->transform(),
                                                 nullptr, controls.help);
        tutorial = hand->gameObject();
        // Starts hidden; PaintTilesManager::CheckTutorial decides whether this visit shows it.
        tutorial->SetActive(false);
    });
    // The managers below need the boards and at least one picture, so they are not created without
    // them.
    if (!paint) return;

    zv::GameObject* boardObject = zv::GameObject::Create("BoardManager");
    auto* source = boardObject->AddComponent<zv::AudioSource>();
    // This source serves both the paint and the pick sound, and must stay quiet until one is asked
    // for.
    source->set_playOnAwake(false);
    auto* colors = boardObject->AddComponent<ColorManager>();
    colors->_initialIndexColor = 1;  // the first real colour, not the blank
    auto* board = boardObject->AddComponent<BoardManager>();
    board->_paintBoard = paint;
    board->_visibleDrawBoard = preview;
    board->_dataPictures = pictures;
    board->_paintSound = zv::Resources::Load<zv::AudioClip>(PAINT_SOUND);
    board->_audioSource = source;
    // Has to share the object with ColorManager, which its Awake looks up by GetComponent.
    auto* ui = boardObject->AddComponent<PaintTilesUI>();
    ui->_selectColorBtns = controls.colors;
    ui->_helpBtn = controls.help;
    ui->_nextPictureBtn = controls.next;
    ui->_previusPictureBtn = controls.previous;
    ui->_horizontalLayoutGroup = controls.row;
    ui->_pickSound = zv::Resources::Load<zv::AudioClip>(PICK_SOUND);
    ui->_audioSource = source;

    zv::GameObject* gameObject = zv::GameObject::Create("PaintTilesManager");
    auto* game = gameObject->AddComponent<PaintTilesManager>();
    game->_boardManager = board;
    game->_congratulations = frame.winPanel;
    game->_tutorialObject = tutorial;
    game->_savePicture = gameObject->AddComponent<SavePicture>();
    game->_isModeTen = modeTen;
    // Held as a Ref so the win flow can tell whether the manager still exists when it calls back.
    zv::Ref<PaintTilesManager> next = game;
    frame.winFlow->next = [next] {
        // OnCompletePicture has already moved the index, so starting a new game is enough to bring
        // the next picture.
        if (next) next->OnNewGame();
    };
}

}  // namespace zorvani
