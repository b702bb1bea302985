// A headless tile-painting scene made in code: a 3 x 2 paint board and its preview, the colour
// manager with four colour buttons and the help and picture buttons, the game flow with a win
// panel whose closing goes through the scene's win flow, and three small pictures.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_shell/game_frame.h"
#include "audio/audio_manager.h"
#include "common_ui/congratulations.h"
#include "platform/anim/tween.h"
#include "platform/services/settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui_fixture.h"
#include "scene_flow/scene_manager_controller.h"
#include "tile_painting/board_manager.h"
#include "tile_painting/board_texture.h"
#include "tile_painting/board_ui.h"
#include "tile_painting/color_manager.h"
#include "tile_painting/paint_tiles_manager.h"
#include "tile_painting/paint_tiles_ui.h"
#include "tile_painting/tile_board.h"

namespace zorvani::testing {

using zv::Vector2;

// Takes six colour indices, left to right and top row first: 0 is the blank paper, 1 red, 2 blue
// and 3 green. The result is const, so a test that needs another palette copies it first.
inline std::shared_ptr<const PictureData> Picture(std::string name, std::vector<int> data) {
    auto p = std::make_shared<PictureData>();
    p->name = std::move(name);
    p->rows = 2;
    p->columns = 3;
    p->_dataPicture = std::move(data);
    p->_colorConfiguration =
        ColorConfiguration({zv::Color::FromHex("#fff8ec"), zv::Color::FromHex("#f2554a"),
                            zv::Color::FromHex("#4fa8e8"), zv::Color::FromHex("#7cc84a")});
    return p;
}

// Build makes the scene and is called by each test that needs it, not by SetUp, so a test can
// configure services beforehand or do without the scene. The pointers below stay null until then,
// and point to objects that live in the world. The input helpers move the mouse and step frames,
// so a test acts through the same buttons and tiles as a player.
class TilePaintingTest : public zv::test::UITest {
  protected:
    // Neighbouring tile centres are CELL + GAP = 110 pixels apart, which DragThrough's step count
    // relies on.
    static constexpr float CELL = 100.f;
    static constexpr float GAP = 10.f;
    static constexpr int BUTTONS = 4;

    // This is done in the constructor so that a derived class that replaces SetUp still has tweens
    // and settings. In-memory settings start each test without stored counts.
    TilePaintingTest() {
        zv::InstallTweens(world);
        zv::PlayerPrefs::OpenInMemory();
    }
    ~TilePaintingTest() override { zv::PlayerPrefs::Close(); }

    // The 2 x 3 size must agree with the rows and columns that Picture sets.
    static SetupBoard BoardSetup() {
        SetupBoard setup;
        setup._rows = 2;
        setup._columns = 3;
        setup._cellSizeBigBoard = {CELL, CELL};
        setup._cellSizeMiniBoard = {20.f, 20.f};
        setup._spaceBetweenTile = GAP;
        return setup;
    }

    // Pictures: "One" wants red, blue, blank / blank, red, blue; "Two" all red then all blue;
    // "Three" one red tile.
    void Build(bool modeTen = true) {
        // The guard lives until Build returns, so all the references below are wired while it is
        // held.
        zv::World::BuildGuard guard(world);
        zv::Transform* root = MakeCanvas()->transform();
        auto board = [&](const char* name, Vector2 centre, bool mini) {
            zv::RectTransform* rt = MakeRect(name, root, centre, {10, 10});
            auto* ui = rt->gameObject()->AddComponent<BoardUI>();
            ui->_setup = BoardSetup();
            ui->_isMiniBoardDisplay = mini;
            return ui;
        };
        paint = board("PaintBoard", {400, 400}, false);
        preview = board("PreviewBoard", {1000, 500}, true);
        pop = MakeImage("TilePop", root, {0, 0}, {10, 10});
        // The pop image must not catch the pointer, or it could cover a tile while a drag is going
        // on.
        pop->raycastTarget = false;
        pop->gameObject()->SetActive(false);
        paint->_popImage = pop;
        zv::RectTransform* row = MakeRect("ColorRow", root, {640, 100}, {600, 120});
        auto* layout = row->gameObject()->AddComponent<zv::HorizontalLayoutGroup>();
        std::vector<zv::Ref<PaintSelectColorButton>> buttons;
        for (int i = 0; i < BUTTONS; ++i) {
            // Centres start at 60, 180, 300 and 420. With a width of 110 that leaves 10 between
            // neighbours. The paint image at {55, 55} sits in the middle of its button.
            zv::Image* face = MakeImage("ColorButton" + std::to_string(i), row,
                                        {60.f + 120.f * i, 60}, {110, 110});
            auto* select = face->gameObject()->AddComponent<PaintSelectColorButton>();
            select->_btn = face->gameObject()->AddComponent<zv::Button>();
            select->_imageBtn = MakeImage("Paint", face->transform(), {55, 55}, {80, 80});
            buttons.emplace_back(select);
        }
        auto button = [&](const char* name, Vector2 at) {
            return MakeImage(name, root, at, {120, 120})->gameObject()->AddComponent<zv::Button>();
        };
        help = button("HelpButton", {1000, 250});
        next = button("NextPicture", {1150, 400});
        previous = button("PreviousPicture", {850, 400});

        zv::GameObject* panelObject = zv::GameObject::CreateUI("WinPanel", root);
        panel = panelObject->AddComponent<Congratulations>();
        panelObject->SetActive(false);
        tutorial = zv::GameObject::CreateUI("Tutorial", root);
        tutorial->SetActive(false);

        zv::GameObject* boardObject = zv::GameObject::Create("BoardManager");
        colors = boardObject->AddComponent<ColorManager>();
        // Index 1 is red, so tests can paint red without picking a colour first.
        colors->_initialIndexColor = 1;
        manager = boardObject->AddComponent<BoardManager>();
        manager->_paintBoard = paint;
        manager->_visibleDrawBoard = preview;
        // "One" is the picture the game opens with. "Three" needs a single tile, the quickest way
        // to a win.
        manager->_dataPictures = {Picture("One", {1, 2, 0, 0, 1, 2}),
                                  Picture("Two", {1, 1, 1, 2, 2, 2}),
                                  Picture("Three", {0, 1, 0, 0, 0, 0})};
        controls = boardObject->AddComponent<PaintTilesUI>();
        controls->_selectColorBtns = buttons;
        controls->_helpBtn = help;
        controls->_nextPictureBtn = next;
        controls->_previusPictureBtn = previous;
        controls->_horizontalLayoutGroup = layout;

        zv::GameObject* flow = zv::GameObject::Create("SceneManager");
        flow->AddComponent<SceneManagerController>()->_backScene = "PixelsMenu";
        flow->AddComponent<MusicOffHere>();
        auto* win = flow->AddComponent<GameWinFlow>();
        zv::GameObject* gameObject = zv::GameObject::Create("PaintTilesManager");
        game = gameObject->AddComponent<PaintTilesManager>();
        game->_boardManager = manager;
        game->_congratulations = panel;
        game->_tutorialObject = tutorial;
        game->_isModeTen = modeTen;
        // The callback is kept by another object, so it holds a Ref and tests it before use, in
        // case the manager has been destroyed by then.
        zv::Ref<PaintTilesManager> ref = game;
        win->next = [ref] {
            if (ref) ref->OnNewGame();
        };
    }

    // Drops the depth and gives the position used as mouse coordinates.
    static Vector2 Centre(const zv::Component* c) {
        zv::Vector3 p = c->transform()->position();
        return {p.x, p.y};
    }
    Vector2 TileCentre(int index) const { return Centre(paint->TileAt(index)); }
    // Each mouse event gets a frame of its own, so the move, the press and the release are handled
    // one after another. The centre is read again each time, in case the target has moved.
    void Press(const zv::Component* c) {
        MouseMove(Centre(c));
        Step();
        MouseDown(Centre(c));
        Step();
        MouseUp(Centre(c));
        Step();
    }
    // A mouse drag through the centres of `tiles`, in steps of 10 pixels.
    void DragThrough(const std::vector<int>& tiles) {
        // The list must not be empty. With one tile there is no movement, just a press and a
        // release on it.
        Vector2 at = TileCentre(tiles.front());
        MouseMove(at);
        Step();
        MouseDown(at);
        Step();
        for (std::size_t i = 1; i < tiles.size(); ++i) {
            Vector2 to = TileCentre(tiles[i]);
            // Eleven steps cover the 110 pixels between neighbours at 10 each. Tiles further apart
            // get longer steps: from tile 0 to tile 2 is 220 pixels, so 20 each. The last step
            // lands exactly on the target, as 11 / 11 is 1.
            for (int s = 1; s <= 11; ++s) {
                MouseMove(at + (to - at) * (static_cast<float>(s) / 11.f));
                Step();
            }
            // The button stays down, and the next leg starts from this tile.
            at = to;
        }
        MouseUp(at);
        Step();
    }
    void PickColor(int index) {
        // Goes through the real button rather than the colour manager, so the controls are
        // exercised too. Build must have run.
        Press(controls->_selectColorBtns[static_cast<std::size_t>(index)].get());
    }
    std::vector<int> Current() const { return manager->board.GetPictureToSave(); }
    bool PanelShown() const { return panel->gameObject()->activeSelf(); }
    // A reference into the current picture: copy the name to compare it after the picture changes.
    const std::string& PictureName() { return manager->currentPicture()->name; }

    BoardUI* paint = nullptr;
    BoardUI* preview = nullptr;
    zv::Image* pop = nullptr;
    ColorManager* colors = nullptr;
    BoardManager* manager = nullptr;
    PaintTilesUI* controls = nullptr;
    PaintTilesManager* game = nullptr;
    Congratulations* panel = nullptr;
    zv::GameObject* tutorial = nullptr;
    zv::Button* help = nullptr;
    zv::Button* next = nullptr;
    zv::Button* previous = nullptr;
};

}  // namespace zorvani::testing
