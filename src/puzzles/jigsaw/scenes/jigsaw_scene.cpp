/*
 * Builds the jigsaw scene in code. The loaded board data becomes prefabs for pieces and slots,
 * while the frame callback lays out the board, the pick panel, the blocker and the help hand and
 * notes them in a Scene struct. The manager's object is then put together while inactive, given
 * those references and switched on last, so its components wake with everything in place. Creation
 * order matters throughout, because later siblings are drawn over earlier ones.
 */
#include <memory>
#include <string>
#include <vector>

#include "app_shell/game_frame.h"
#include "common_ui/congratulations.h"
#include "common_ui/tutorial_hand.h"
#include "common_ui/ui_builders.h"
#include "common_ui/vertical_slider.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/core/audio_facade.h"
#include "puzzles/core/puzzle_catalogue.h"
#include "puzzles/core/puzzle_piece.h"
#include "puzzles/core/scenes/puzzle_core_scenes.h"
#include "puzzles/core/scenes/puzzle_game_scene.h"
#include "puzzles/jigsaw/board.h"
#include "puzzles/jigsaw/pick_panel.h"
#include "puzzles/jigsaw/piece_drag.h"
#include "puzzles/jigsaw/piece_shape_image.h"
#include "puzzles/jigsaw/puzzle_manager.h"
#include "puzzles/jigsaw/puzzle_references.h"
#include "puzzles/jigsaw/scenes/jigsaw_board_data.h"
#include "puzzles/jigsaw/scenes/jigsaw_scenes.h"

namespace zorvani::jigsaw {
namespace {

using zv::Vector2;

constexpr Vector2 BOARD_POS{-150.f, -10.f};
// Reaches 26 beyond the 600 wide board on each side.
constexpr float FRAME_SIZE = 652.f;
constexpr Vector2 PANEL_POS{450.f, 0.f};
constexpr Vector2 PANEL_ART{340.f, 716.f};
// Narrower than the panel's art by 5 on each side, so the clipped strip stays within the picture's
// border.
constexpr float PANEL_WIDTH = 330.f;
constexpr float SPOT_X = 65.f;
// Negative because spots are anchored to the top of the strip and y grows upwards.
constexpr float FIRST_SPOT_Y = -130.f;
constexpr float ARROW = 100.f;
constexpr float SCROLL_SPEED = 700.f;
// The slot a held piece belongs to glows in the sun's light colour.
const zv::Color SLOT_GLOW{1.f, 0.945f, 0.651f, 0.9f};
const zv::Color LIFT_SHADOW{0.18f, 0.137f, 0.275f, 0.22f};
constexpr Vector2 LIFT_OFFSET{7.f, -10.f};
constexpr float HELP_PICTURE_ALPHA = 0.32f;

// The cast is unchecked, so pass only objects made with a RectTransform.
zv::RectTransform* Rect(zv::GameObject* go) {
    return static_cast<zv::RectTransform*>(go->transform());
}

// Gives pieces and slots the same cut. The frame is the whole board seen from the piece's centre:
// on a 600 board, a piece at (100, -50) gets a frame starting at (-400, -250), so its part of the
// picture lines up with its neighbours once it is home.
PieceShapeImage* Shape(zv::GameObject* go, const JigsawPieceData& piece, float boardSize) {
    auto* shape = go->AddComponent<PieceShapeImage>();
    shape->outline = piece.outline;
    const float half = boardSize / 2.f;
    shape->pictureFrame = {-half - piece.position.x, -half - piece.position.y, boardSize,
                           boardSize};
    return shape;
}

// Returns a function that builds the pieces under a given parent each time it is called. It holds
// the variant by shared pointer, so the data outlives the loading code.
zv::Prefab PiecesTemplate(std::shared_ptr<const JigsawVariantData> variant, float boardSize) {
    return [variant, boardSize](zv::Transform* parent) {
        zv::GameObject* root = ui::Panel("Pieces", parent);
        auto* view = root->AddComponent<BoardView>();
        const Vector2 size{variant->pieceSize, variant->pieceSize};
        for (const JigsawPieceData& p : variant->pieces) {
            zv::GameObject* go = ui::Panel("Piece" + std::to_string(p.id), root->transform(),
                                           ui::Place::Centre(p.position, size));
            go->AddComponent<zv::CanvasGroup>();
            // Created before the other children so that it lies beneath the piece, with
            // LIFT_OFFSET moving it right and down.
            zv::Image* shadow = ui::Picture("Shadow", go->transform(), p.mask,
                                            ui::Place::Centre(LIFT_OFFSET, size));
            shadow->color = LIFT_SHADOW;
            shadow->raycastTarget = false;
            shadow->gameObject()->SetActive(false);
            zv::GameObject* drawObject = ui::Panel("Draw", go->transform());
            PieceShapeImage* draw = Shape(drawObject, p, boardSize);
            zv::Image* details =
                ui::Picture("Details", go->transform(), p.details, ui::Place::Fill());
            // Shadow and details fill plain squares. With both out of the raycasts, presses are
            // left to the Draw shape, which accepts them only inside the outline.
            details->raycastTarget = false;
            auto* move = go->AddComponent<PieceMoveAnimations>();
            auto* piece = go->AddComponent<PieceUI>();
            piece->_drawImage = draw;
            piece->_detailsImage = details;
            piece->_whiteImage = shadow;
            piece->_moveAnimations = move;
            piece->_scaleFactor = p.scaleFactor;
            // Added last because its Awake looks up the CanvasGroup, the PieceMoveAnimations and
            // the PieceUI on this object; waking before they exist would leave those references
            // empty.
            go->AddComponent<DragAndDropeable>();
            // Pieces go in by id order, which the loader has checked, so the index in the view
            // equals the id.
            view->_pieces.emplace_back(piece);
        }
        return root;
    };
}

// Mirrors PiecesTemplate with the same positions, sizes and outlines, so a piece put at its slot's
// position fits exactly.
zv::Prefab SlotsTemplate(std::shared_ptr<const JigsawVariantData> variant, float boardSize) {
    return [variant, boardSize](zv::Transform* parent) {
        zv::GameObject* root = ui::Panel("Slots", parent);
        auto* view = root->AddComponent<BoardPlaceHolderView>();
        const Vector2 size{variant->pieceSize, variant->pieceSize};
        for (const JigsawPieceData& p : variant->pieces) {
            zv::GameObject* go = ui::Panel("Slot" + std::to_string(p.id), root->transform(),
                                           ui::Place::Centre(p.position, size));
            // The drop area is the slot's own shape; it is drawn by the glow alone.
            Shape(go, p, boardSize)->color = zv::Color(1.f, 1.f, 1.f, 0.f);
            zv::Image* glow = ui::Picture("White", go->transform(), p.mask, ui::Place::Fill());
            glow->color = SLOT_GLOW;
            // A drop climbs from the object it hits to the slot above it. If the square glow took
            // hits, a drop outside the outline would still count for this slot.
            glow->raycastTarget = false;
            auto* slot = go->AddComponent<PiecePlaceHolderView>();
            slot->_whiteImage = glow;
            // The same order as the pieces, so slot and piece with equal index belong together.
            view->_placeHolderPieces.emplace_back(slot);
        }
        return root;
    };
}

std::vector<std::shared_ptr<const BoardsDataLevel>> BoardLevels(const JigsawBoardsData& data) {
    std::vector<std::shared_ptr<const BoardsDataLevel>> out;
    for (const JigsawLevelData& level : data.levels) {
        auto l = std::make_shared<BoardsDataLevel>();
        l->_totalPieces = level.totalPieces;
        for (const JigsawVariantData& variant : level.variants) {
            // One copy serves both templates of the board. The outlines inside are shared
            // pointers, so their points are not copied.
            auto shared = std::make_shared<const JigsawVariantData>(variant);
            auto board = std::make_shared<BoardData>();
            board->_board = PiecesTemplate(shared, data.boardSize);
            board->_boardPlaceHolders = SlotsTemplate(shared, data.boardSize);
            board->_boardSprite = ui::LoadSprite(variant.grid);
            l->_boardsData.push_back(board);
        }
        out.push_back(l);
    }
    return out;
}

zv::Prefab SpotTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* go =
            ui::Panel("Spot", parent, ui::Place::At({0.5f, 1.f}, {}, {100.f, 100.f}));
        go->AddComponent<Spot>();
        return go;
    };
}

// Carries what the layout steps create over to the wiring of the manager. The pointers do not own
// anything, and references must be set before Board or PickPanel is called, as both write through
// it.
struct Scene {
    PuzzleReferences* references = nullptr;
    PickPanelFacade* panel = nullptr;
    zv::GameObject* blocker = nullptr;
    Tutorial* tutorial = nullptr;
    BoardHelp* help = nullptr;
};

void Board(zv::Transform* canvas, Scene& scene) {
    ui::Picture("BoardFrame", canvas, "Games/Puzzles/Jigsaw/BoardFrame",
                ui::Place::Centre(BOARD_POS, {FRAME_SIZE, FRAME_SIZE}))
        ->raycastTarget = false;
    zv::GameObject* board =
        ui::Panel("Board", canvas, ui::Place::Centre(BOARD_POS, {600.f, 600.f}));
    zv::Image* grid = ui::Picture("Grid", board->transform(), {}, ui::Place::Fill());
    // The grid and the help picture are only looked at; neither should take presses or turn up in
    // a drop.
    grid->raycastTarget = false;
    grid->gameObject()->AddComponent<BoardGrid>();
    // Created after the grid, so the faint picture lies over it.
    zv::Image* help = ui::Picture("HelpPicture", board->transform(), {}, ui::Place::Fill());
    help->raycastTarget = false;
    help->color = zv::Color::white().WithAlpha(HELP_PICTURE_ALPHA);
    scene.help = help->gameObject()->AddComponent<BoardHelp>();
    scene.help->_initValue = true;
    scene.references->_parentBoard = board;
    scene.references->_boardGrid = grid->GetComponent<BoardGrid>();
    scene.references->_boardHelp = scene.help;
}

// Builds a fixed window that clips and a taller strip that slides behind it. The facade sits on an
// object of its own, where the manager later finds it by type.
void PickPanel(zv::Transform* canvas, zv::Transform* safe, Scene& scene) {
    ui::Picture("PickPanelBack", canvas, "Games/Puzzles/Jigsaw/PickPanel",
                ui::Place::Centre(PANEL_POS, PANEL_ART))
        ->raycastTarget = false;
    zv::GameObject* window =
        ui::Panel("PickWindow", canvas,
                  ui::Place::Centre(PANEL_POS, {PANEL_WIDTH, VerticalSlider::VISIBLE_HEIGHT}));
    window->AddComponent<zv::RectMask2D>();
    zv::GameObject* content = ui::Panel("PickContent", window->transform(),
                                        ui::Place::At({0.5f, 1.f}, {}, {PANEL_WIDTH, 0.f}));
    // With the pivot at the top edge, a change of height extends the strip downwards and leaves
    // the first spot where it was.
    Rect(content)->set_pivot({0.5f, 1.f});
    Rect(content)->set_anchoredPosition({0.f, 0.f});
    auto* slider = content->AddComponent<VerticalSlider>();
    slider->speed = SCROLL_SPEED;
    slider->overrideAlto = true;
    auto* panel = zv::GameObject::Create("PickPanel")->AddComponent<PickPanelFacade>();
    panel->_pickPanelTransform = Rect(content);
    panel->_sliderVertical = slider;
    panel->_spotTemplate = SpotTemplate();
    panel->startingPointX = SPOT_X;
    panel->startingPointY = FIRST_SPOT_Y;
    for (int i = 0; i < 2; ++i) {
        const bool up = i == 0;
        // The x works out as 450 - 170 - 50 + 10 = 240. An arrow 100 wide then reaches from 190 to
        // 290 and overlaps the panel's left edge at 280 by 10.
        zv::Button* arrow = ui::ImageButton(
            up ? "ScrollUp" : "ScrollDown", safe,
            up ? "Games/Puzzles/Jigsaw/ScrollUp" : "Games/Puzzles/Jigsaw/ScrollDown",
            ui::Place::Centre(
                {PANEL_POS.x - PANEL_ART.x / 2.f - ARROW / 2.f + 10.f, up ? 110.f : -110.f},
                {ARROW, ARROW}));
        auto* move = arrow->gameObject()->AddComponent<ButtonMoveSlider>();
        move->sliderBar = slider;
        // Up shows the pieces further down, so the strip itself moves up.
        move->_right = !up;
        panel->_scrollButtons.emplace_back(arrow->gameObject());
    }
    scene.panel = panel;
    // This is the fixed window, not the strip that scrolls inside it.
    scene.references->_panelPickTransform = window;
}

}  // namespace

void BuildJigsawScene() {
    std::shared_ptr<const JigsawBoardsData> data =
        zv::Resources::Load<JigsawBoardsData>(JIGSAW_BOARDS_PATH);
    // Building goes on without data: the level list stays empty, and the manager logs that and
    // stops its setup.
    if (!data) zv::Log("Jigsaw: no board data, the board stays empty");
    std::shared_ptr<PuzzleSelectedData> selection = PuzzleSelectedData::Shared();
    // Opened without a choice (straight from the command line): the stored picture index's
    // default picture.
    EnsurePuzzlePicture(*selection, false);

    Scene scene;
    GameFrameSetup setup{.background = PUZZLE_BACKGROUND,
                         .backScene = PUZZLE_SELECTION_SCENE,
                         .gameName = PUZZLES_GAME_NAME};
    // The callback fills the local scene by reference, and the wiring below relies on it having
    // run before BuildGameFrame returns.
    GameFrame frame = BuildGameFrame(setup, [&](GameFrame& f) {
        zv::GameObject* refs = zv::GameObject::Create("PuzzleReferences");
        scene.references = refs->AddComponent<PuzzleReferences>();
        refs->AddComponent<PuzzleGameEvents>();
        Board(f.canvas, scene);
        zv::GameObject* gameplay = ui::Panel("Gameplay", f.canvas);
        scene.references->_parentGameplay = gameplay;
        PickPanel(f.canvas, f.canvas, scene);
        // Lifts the gameplay layer over the panel built after it, so a dragged piece passes in
        // front of the panel. The blocker and the hand are created later and remain above both.
        gameplay->transform()->SetAsLastSibling();
        // Holds the board still while the pieces are dealt.
        zv::Image* blocker =
            ui::FullScreenImage("ClickBlocker", f.canvas, zv::Color(1.f, 1.f, 1.f, 0.f));
        scene.blocker = blocker->gameObject();
        // Above the blocker, so nothing on the board hides the hand.
        zv::GameObject* handLayer = ui::Panel("HandLayer", f.canvas);
        zv::GameObject* hand = BuildHand(handLayer->transform(), "HelpHand");
        scene.tutorial = handLayer->AddComponent<Tutorial>();
        scene.tutorial->_handTransform = hand->transform();
    });

    zv::GameObject* game = zv::GameObject::Create("PuzzleManager");
    // Kept inactive so that no component wakes while the manager's fields are still empty; its
    // Awake gives up if the references are missing.
    game->SetActive(false);
    // The manager finds both facades by type in its Awake, so they have to be on the object before
    // it is switched on.
    game->AddComponent<BoardFacade>();
    game->AddComponent<PiecesFacade>();
    game->AddComponent<PiecesMovementHandler>();
    AddPuzzleSounds(game);
    auto* manager = game->AddComponent<PuzzleManager>();
    manager->puzzleData = selection;
    if (data) manager->_boardsLevelsData = BoardLevels(*data);
    manager->_puzzleReferences = scene.references;
    manager->_congratulations = frame.winPanel;
    manager->_tutorial = scene.tutorial;
    manager->_clickBlocker = scene.blocker;

    ui::ImageButton("HelpButton", frame.safe, "Games/Puzzles/Jigsaw/HelpButton",
                    ui::Place::At({0.f, 0.f}, {88.f, 88.f}, {140.f, 140.f}),
                    [manager] { manager->RequestHelp(); });
    // Copied out of scene because the button's callback outlives this function and must not refer
    // to its locals.
    BoardHelp* help = scene.help;
    // Sits 152 above the help button, which leaves a gap of 12 between two buttons 140 high.
    ui::ImageButton("PictureButton", frame.safe, "Games/Puzzles/Jigsaw/PictureButton",
                    ui::Place::At({0.f, 0.f}, {88.f, 240.f}, {140.f, 140.f}), [help] {
                        if (help) help->TogleHelp();
                    });
    // Everything the manager reads in Awake has to be assigned above this call.
    game->SetActive(true);
}

// Only records the builder under the scene's name; nothing is created here.
void RegisterJigsawScenes() {
    zv::SceneManager::Register(JIGSAW_SCENE, BuildJigsawScene);
}

}  // namespace zorvani::jigsaw
