/*
 * Builds the free drawing screen in code: the page with its stroke and stamp layers, the colour
 * strip, the tool and action racks, the stamp panel and the manager that connects them. Each
 * builder stores what later ones need in one Studio record, so their order matters, and Manager
 * comes last because it reads nearly everything. Strokes live outside the canvas as world objects,
 * seen by two cameras and shown on the page through two raw images. Buttons and bars that depend
 * on loaded data are handed over as templates. Click handlers hold checked references, so a
 * handler whose target is gone does nothing.
 */
#include <memory>
#include <string>
#include <vector>

#include "app_shell/ads_service.h"
#include "app_shell/game_frame.h"
#include "common_ui/effect_clips.h"
#include "common_ui/panel_animation.h"
#include "common_ui/toggle_button.h"
#include "common_ui/ui_builders.h"
#include "drawing_studio/draw_area.h"
#include "drawing_studio/draw_module.h"
#include "drawing_studio/draw_tool_manager.h"
#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/scenes/drawing_scenes.h"
#include "drawing_studio/scenes/studio_sound.h"
#include "drawing_studio/stamp_canvas.h"
#include "drawing_studio/stamps.h"
#include "drawing_studio/stroke_canvas.h"
#include "drawing_studio/tool_bar.h"
#include "drawing_studio/tools.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* ART = "Games/Drawing/";
// In canvas units. Against the 10 x 6 world units below, that is 100 canvas units to one world
// unit on both axes.
constexpr Vector2 PAGE_SIZE{1000.f, 600.f};
constexpr Vector2 PAGE_CENTRE{5.f, 80.f};  // from the centre of the 1280 x 720 layout
// The page keeps its 1000 x 600 units and is shown smaller, to leave room for the bars.
constexpr float PAGE_SCALE = 0.88f;
// An orthographic size is half the height seen, so 3 covers the page's 6 world units.
constexpr float WORLD_HALF_HEIGHT = 3.f;  // the page is 10 x 6 world units
constexpr float COLOUR_BUTTON = 96.f;
// Button width plus a gap of 8; ToolBarTemplate derives its spacing from the difference.
constexpr float COLOUR_STEP = 104.f;
// Room for eight colours: 8 * 104 + 8 = 840, the same sum ToolBarTemplate uses for its width.
constexpr float STRIP_WIDTH = 840.f;
// Must match the panel's grid of three rows of six; further stamps in the set get no button.
constexpr int STAMP_PANEL_BUTTONS = 18;

// Manager loads the tools in this order and skips a name whose asset does not load.
const std::vector<std::string> LINE_TOOLS = {"Crayon",     "Pencil",     "Brush",
                                             "NeonCrayon", "NeonPencil", "NeonBrush"};

std::string Art(std::string_view path) {
    std::string s(ART);
    s += path;
    return s;
}

std::shared_ptr<const ToolData> LoadTool(const std::string& name) {
    return zv::Resources::Load<ToolData>(Art("Tools/") + name);
}

// The cast is unchecked, so the component must sit on a UI object, whose transform is a
// RectTransform.
zv::RectTransform* RectOf(zv::Component* c) {
    return static_cast<zv::RectTransform*>(c->transform());
}

// A picture with a tinted base and its outline over it, in a slot of its own so the strip's
// layout places the slot and selection moves the button within it. The base takes the hits.
zv::Prefab ToolButtonTemplate(Vector2 slot, Vector2 size, bool selector) {
    return [slot, size, selector](zv::Transform* parent) {
        // The layout moves only this holder. Its child can therefore slide or turn without the
        // layout putting it back.
        zv::GameObject* holder = ui::Panel("Slot", parent, ui::Place::Centre({}, slot));
        zv::Image* base = ui::Picture(selector ? "ToolSelector" : "ToolButton", holder->transform(),
                                      {}, ui::Place::Centre({}, size));
        base->gameObject()->AddComponent<zv::Button>()->scaleOnPress = true;
        zv::Image* lines = ui::Picture("Lines", base->transform(), {}, ui::Place::Fill());
        // The outline covers the whole base, so it would otherwise take the presses meant for the
        // button beneath.
        lines->raycastTarget = false;
        ToolUI* tool = selector ? base->gameObject()->AddComponent<ToolSelector>()
                                : base->gameObject()->AddComponent<ToolUI>();
        tool->_imageBaseColor = base;
        tool->_imageWithLines = lines;
        // Buttons start lowered (selectors pushed aside); selecting one raises it.
        if (selector) {
            // Turned by 90 degrees, the 76 x 152 selector lies 152 wide and 76 high, which fits
            // the 84 high slot. The 65 units push it right, away from the page.
            base->transform()->set_localEulerAngles({0.f, 0.f, 90.f});
            base->transform()->set_localPosition({65.f, 0.f, 0.f});
        } else {
            base->transform()->set_localPosition({0.f, -25.f, 0.f});
        }
        // Returns the button, not its slot; the slot is the parent of what the caller receives.
        return base->gameObject();
    };
}

zv::Prefab ToolBarTemplate(int buttons) {
    return [buttons](zv::Transform* parent) {
        // Ten colours give 10 * 104 + 8 = 1048: 8 of padding on the left, then each button with
        // the gap after it.
        float width = COLOUR_STEP * static_cast<float>(buttons) + 8.f;
        zv::GameObject* bar = ui::Panel(
            "ToolsBar", parent, ui::Place::At({0.f, 0.5f}, {width / 2.f, 0.f}, {width, 120.f}));
        auto* rt = static_cast<zv::RectTransform*>(bar->transform());
        // With the pivot on the left edge, the zero position set next lines the bar's left edge up
        // with the window's, whatever its width.
        rt->set_pivot({0.f, 0.5f});
        rt->set_anchoredPosition({});
        auto* layout = bar->AddComponent<zv::HorizontalLayoutGroup>();
        layout->spacing = COLOUR_STEP - COLOUR_BUTTON;
        layout->padding = {8, 0, 0, 0};
        layout->childAlignment = zv::TextAnchor::MiddleLeft;
        // The layout only places the slots; their sizes stay as the template made them.
        layout->childControlWidth = layout->childControlHeight = false;
        // A transparent strip behind the buttons takes the swipes between them.
        zv::Image* hit = bar->AddComponent<zv::Image>();
        hit->color = zv::Color::white().WithAlpha(0.f);
        bar->AddComponent<ToolBarSlider>();
        bar->AddComponent<ToolsBar>();
        return bar;
    };
}

// Raw pointers gathered while the scene is built. The record lives on the stack of
// BuildDrawFreeScene, so handlers that run later must capture references to the objects and never
// the record itself.
struct Studio {
    zv::Transform* canvas = nullptr;
    zv::Transform* layout = nullptr;  // the centred 1280 x 720 region
    DrawArea* area = nullptr;
    zv::RectTransform* page = nullptr;
    DrawingContents* contents = nullptr;
    zv::GameObject* stampLayer = nullptr;
    zv::CanvasGroup* stampGroup = nullptr;
    StrokeCanvas* strokes = nullptr;
    zv::Camera* liveCamera = nullptr;
    zv::GameObject* stripParent = nullptr;
    zv::GameObject* selectorParent = nullptr;
    ToggleButton* eraser = nullptr;
    PanelAnimation* stampPanel = nullptr;
    zv::Button* undo = nullptr;
    zv::Button* clear = nullptr;
    zv::Button* stampButton = nullptr;
};

// Makes a camera that sees one layer only: layer 8, say, gives the mask 1 << 8 = 256. It stands 10
// units in front of the page, and its clear background lets the paper show between the strokes.
zv::Camera* DrawingCamera(const char* name, int layer) {
    zv::GameObject* go = zv::GameObject::Create(name);
    go->transform()->set_position({0.f, 0.f, -10.f});
    auto* cam = go->AddComponent<zv::Camera>();
    cam->set_orthographicSize(WORLD_HALF_HEIGHT);
    cam->set_cullingMask(1u << layer);
    cam->set_backgroundColor(zv::Color::clear());
    // Only the stroke canvas draws with it, and Camera::main stays the screen's.
    cam->set_enabled(false);
    return cam;
}

void Page(Studio& s) {
    // A sibling of the paper rather than a child, so it does not inherit the page's scale and
    // multiplies its size itself: 1040 x 640 becomes 915.2 x 563.2. It is made first to lie
    // beneath.
    zv::Image* shadow =
        ui::Picture("PageShadow", s.layout, Art("UI/PageShadow"),
                    ui::Place::Centre(PAGE_CENTRE + Vector2{6.f, -8.f},
                                      (PAGE_SIZE + Vector2{40.f, 40.f}) * PAGE_SCALE));
    shadow->raycastTarget = false;
    zv::Image* paper = ui::Picture("DrawArea", s.layout, Art("UI/Paper"),
                                   ui::Place::Centre(PAGE_CENTRE, PAGE_SIZE));
    // Only the scale shrinks the page, to 880 x 528 on the layout; positions inside it still run
    // over 1000 x 600.
    paper->transform()->set_localScale({PAGE_SCALE, PAGE_SCALE, 1.f});
    s.page = RectOf(paper);
    // The page's textures: painted strokes, and over them the ones still changing.
    zv::RawImage* baked = ui::Panel("Strokes", paper->transform())->AddComponent<zv::RawImage>();
    // Neither texture may take hits, or touches would stop there instead of reaching the paper
    // with its DrawArea.
    baked->raycastTarget = false;
    zv::RawImage* live = ui::Panel("LiveStrokes", paper->transform())->AddComponent<zv::RawImage>();
    live->raycastTarget = false;

    zv::GameObject* contentsObject = zv::GameObject::Create("DrawingContents");
    // Must be the layer in the live camera's mask, since a stroke made from MakeLineTemplate takes
    // the layer of its parent.
    contentsObject->layer = StrokeCanvas::LIVE_LAYER;
    // Shares the object with DrawingContents because Manager fetches it from there for the undo
    // button.
    contentsObject->AddComponent<History>();
    s.contents = contentsObject->AddComponent<DrawingContents>();
    s.area = paper->gameObject()->AddComponent<DrawArea>();
    s.area->DrawingContents = s.contents;

    // One camera for each layer: strokes still changing can be drawn again without the ones
    // already painted into the other texture.
    s.liveCamera = DrawingCamera("DrawCamera", StrokeCanvas::LIVE_LAYER);
    zv::Camera* bake = DrawingCamera("PageCamera", StrokeCanvas::BAKED_LAYER);
    s.strokes = paper->gameObject()->AddComponent<StrokeCanvas>();
    s.strokes->liveCamera = s.liveCamera;
    s.strokes->bakeCamera = bake;
    s.strokes->bakedImage = baked;
    s.strokes->liveImage = live;
    s.strokes->contents = s.contents;
    s.strokes->page = s.page;

    // Stamps sit over the strokes, beside the page rather than in it, so a tap on a stamp is
    // not a tap on the page; the layer takes hits only with the eraser or the stamp tool.
    zv::GameObject* stampCanvas =
        ui::Panel("StampCanvas", s.layout, ui::Place::Centre(PAGE_CENTRE, PAGE_SIZE));
    // The same centre, size and scale as the paper, so a position on the stamp canvas is the same
    // place on the page.
    stampCanvas->transform()->set_localScale({PAGE_SCALE, PAGE_SCALE, 1.f});
    auto* sc = stampCanvas->AddComponent<StampDrawCanvas>();
    // The same camera and page go to the tool manager, which keeps stamps and strokes on one
    // mapping between screen and world.
    sc->canvasCamera = DrawingView{s.liveCamera, s.page};
    s.stampLayer = ui::Panel("Stamps", stampCanvas->transform());
    s.stampGroup = s.stampLayer->AddComponent<zv::CanvasGroup>();
    s.stampGroup->blocksRaycasts = false;
}

zv::Prefab StampHandleTemplate() {
    return [](zv::Transform* parent) {
        // Starts at the first entry of SIZES as a square box; preserveAspect fits a picture that
        // is not square inside it.
        zv::Image* image =
            ui::Picture("StampHandler", parent, {},
                        ui::Place::Centre({}, {StampHandler::SIZES[0], StampHandler::SIZES[0]}));
        image->preserveAspect = true;
        image->gameObject()->AddComponent<StampHandler>()->_stampImage = image;
        return image->gameObject();
    };
}

zv::Prefab StampTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* go = zv::GameObject::Create("Stamp", parent);
        go->AddComponent<Stamp>();
        return go;
    };
}

ToolsContainer* Container(zv::GameObject* go, Vector2 hiddenOffset) {
    auto* c = go->AddComponent<ToolsContainer>();
    c->hiddenOffset = hiddenOffset;
    return c;
}

// The colour strip under the page: a masked window that pages with the arrows or a swipe.
void ColourStrip(Studio& s) {
    // Centred at -296 and 120 high, the tray spans -356 to -236: inside the layout's bottom edge
    // at -360 and clear of the page, which ends at 80 - 264 = -184.
    zv::Image* tray = ui::Picture("ColourTray", s.layout, Art("UI/ColourTray"),
                                  ui::Place::Centre({PAGE_CENTRE.x, -296.f}, {1000.f, 120.f}));
    tray->raycastTarget = false;
    // Moved by this offset, the tray's top goes from -236 to -406, below the layout's edge.
    Container(tray->gameObject(), {0.f, -170.f});
    // Taller than the tray and equal to the slot height in Manager: a lowered button reaches from
    // -73 to 23 around the centre, within the window's 75 either way, so the mask does not cut it.
    zv::GameObject* window = ui::Panel("ColourWindow", tray->transform(),
                                       ui::Place::Centre({0.f, 12.f}, {STRIP_WIDTH, 150.f}));
    window->AddComponent<zv::RectMask2D>();
    window->AddComponent<TestSizze>();
    // Manager passes this on as the parent of the colour bars, so they are clipped by the mask.
    s.stripParent = window;
    auto arrow = [&](const char* name, bool right, float x) {
        zv::Button* b =
            ui::ImageButton(name, tray->transform(), Art(right ? "UI/ArrowRight" : "UI/ArrowLeft"),
                            ui::Place::Centre({x, 4.f}, {64.f, 80.f}));
        b->gameObject()->AddComponent<ToolbarButtonSlide>()->_right = right;
    };
    // At 460 with a width of 64, an arrow spans 428 to 492: outside the window, which ends at 420,
    // and inside the tray, which ends at 500.
    arrow("ArrowLeft", false, -460.f);
    arrow("ArrowRight", true, 460.f);
}

// Tools lie on their side along the right edge, tips to the page; the chosen one slides out.
void SelectorColumn(Studio& s, zv::Transform* safe) {
    zv::Image* rack = ui::Picture("ToolRack", safe, Art("UI/ToolRack"),
                                  ui::Place::At({1.f, 0.5f}, {-70.f, 20.f}, {150.f, 640.f}));
    rack->raycastTarget = false;
    // The rack's left edge lies 145 units inside the right edge of its parent, so 220 carries it
    // 75 past.
    Container(rack->gameObject(), {220.f, 0.f});
    zv::GameObject* column = ui::Panel("ToolSelectors", rack->transform(),
                                       ui::Place::Centre({-18.f, 0.f}, {150.f, 600.f}));
    auto* layout = column->AddComponent<zv::VerticalLayoutGroup>();
    // Six selectors take 6 * 84 + 5 * 4 = 524 of the column's 600; a seventh would need 612.
    layout->spacing = 4.f;
    layout->childAlignment = zv::TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    s.selectorParent = column;
}

// Undo, clear, the eraser and the stamps on the left, under the back button.
void ActionColumn(Studio& s, zv::Transform* safe) {
    zv::Image* rack = ui::Picture("ActionRack", safe, Art("UI/ActionRack"),
                                  ui::Place::At({0.f, 0.5f}, {70.f, -80.f}, {130.f, 500.f}));
    rack->raycastTarget = false;
    // Mirrors the tool rack: the right edge, 135 units in from the left, ends 85 beyond it.
    Container(rack->gameObject(), {-220.f, 0.f});
    Vector2 size{104.f, 104.f};
    // The four buttons stand 120 apart and are 104 high, which leaves gaps of 16 and keeps the
    // column within 232 of the rack's centre, inside its half height of 250.
    s.undo = ui::ImageButton("UndoButton", rack->transform(), Art("UI/Undo"),
                             ui::Place::Centre({0.f, 180.f}, size));
    s.stampButton = ui::ImageButton("StampButton", rack->transform(), Art("UI/StampButton"),
                                    ui::Place::Centre({0.f, 60.f}, size));
    zv::Button* eraser = ui::ImageButton("EraserButton", rack->transform(), Art("UI/EraserOff"),
                                         ui::Place::Centre({0.f, -60.f}, size));
    auto* toggle = eraser->gameObject()->AddComponent<ToggleButton>();
    toggle->TurnImage = ui::LoadSprite(Art("UI/EraserOn"));
    toggle->OffImage = ui::LoadSprite(Art("UI/EraserOff"));
    // Set after both pictures are assigned, so the button starts as off with the right one
    // available.
    toggle->SetButtonState(false);
    s.eraser = toggle;
    s.clear = ui::ImageButton("ClearButton", rack->transform(), Art("UI/Clear"),
                              ui::Place::Centre({0.f, -180.f}, size));
}

void StampPanel(Studio& s, DrawModule& module) {
    zv::Image* panel = ui::Picture("StampPanel", s.canvas, Art("UI/StampPanel"),
                                   ui::Place::Centre({}, {900.f, 560.f}));
    panel->gameObject()->AddComponent<zv::CanvasGroup>();
    panel->gameObject()->AddComponent<zv::Animator>()->set_controller(PanelAnimatorController());
    s.stampPanel = panel->gameObject()->AddComponent<PanelAnimation>();
    // Up to 18 stamps in three rows of six.
    zv::GameObject* grid =
        ui::Panel("StampGrid", panel->transform(), ui::Place::Centre({0.f, -14.f}, {800.f, 400.f}));
    auto* layout = grid->AddComponent<zv::GridLayoutGroup>();
    // Six cells and five gaps make 6 * 120 + 5 * 16 = 800, the full grid width; three rows make
    // 392 of the 400 height. Changing the cell, the gap or the column count means changing the
    // grid as well.
    layout->cellSize = {120.f, 120.f};
    layout->spacing = {16.f, 16.f};
    layout->constraint = zv::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 6;
    layout->childAlignment = zv::TextAnchor::MiddleCenter;
    // No stamp set counts as zero buttons; Manager then hides the button that opens the panel.
    int buttons = module.Stamps ? static_cast<int>(module.Stamps->Sprites().size()) : 0;
    buttons = std::min(buttons, STAMP_PANEL_BUTTONS);
    for (int i = 0; i < buttons; ++i) {
        zv::Button* b = ui::ImageButton("StampButton" + std::to_string(i), grid->transform(), {},
                                        ui::Place::Centre({}, {120.f, 120.f}));
        // The button starts without a sprite; stamps of other proportions must not be stretched to
        // the square cell.
        b->GetComponent<zv::Image>()->preserveAspect = true;
        b->gameObject()->AddComponent<StampButton>();
    }
    ui::ImageButton("CloseStamps", panel->transform(), Art("UI/Close"),
                    ui::Place::At({1.f, 1.f}, {-30.f, -30.f}, {96.f, 96.f}),
                    [p = zv::Ref<PanelAnimation>(s.stampPanel)] {
                        if (p) p->CloseAnimation();
                    });
    auto* stamps = panel->gameObject()->AddComponent<StampsPanel>();
    stamps->_panel = s.stampPanel;
    // Held as a plain pointer, so the module has to outlive the panel. The scene passes the shared
    // one.
    stamps->_drawModule = &module;
    stamps->SelectStampSound = StudioSound(panel->gameObject(), "draw_tool_pick");
    // Hidden only once everything is in place; the stamp button opens it through ShowPanel.
    panel->gameObject()->SetActive(false);
}

// Loads the tools and colours, fills in the tool bar and the tool manager, then connects the
// buttons. Needs a Studio that the other builders have completed, since it uses their parents,
// cameras, buttons and panel without checking them. `flow` may be null, and then no ads are
// attached.
void Manager(Studio& s, DrawModule& module, zv::GameObject* flow) {
    zv::GameObject* go = zv::GameObject::Create("DrawToolManager");
    go->AddComponent<DrawModuleInstance>()->_drawModule = &module;
    std::vector<std::shared_ptr<const ToolData>> lineTools;
    for (const std::string& name : LINE_TOOLS)
        if (auto tool = LoadTool(name)) lineTools.push_back(tool);
    std::shared_ptr<const ToolData> eraser = LoadTool("Eraser");
    std::shared_ptr<const ToolData> sticker = LoadTool("Stamp");

    // The bar is made first so the manager finds it when it wakes.
    auto* ui = go->AddComponent<DrawToolManagerUI>();
    ui->_colors = zv::Resources::Load<ToolsColors>(Art("Palettes/Colours"));
    // The bar receives the line tools only; the eraser is handed over separately and has its own
    // toggle button.
    ui->_toolsData = lineTools;
    ui->_toolEraserData = eraser;
    // Counted before the bar template is made, because the template captures the number to work
    // out its width. Without a palette it is zero.
    int colours = ui->_colors ? static_cast<int>(ui->_colors->Colors().size()) : 0;
    ui->_toolUiTemplate =
        ToolButtonTemplate({COLOUR_BUTTON, 150.f}, {COLOUR_BUTTON, COLOUR_BUTTON}, false);
    ui->_toolbarTemplate = ToolBarTemplate(colours);
    // The slot is wide and low while the button is narrow and tall, because the template turns
    // selectors on their side.
    ui->_toolSelectorTemplate = ToolButtonTemplate({150.f, 84.f}, {76.f, 152.f}, true);
    ui->_toolBarParent = s.stripParent;
    ui->_toolSelectorParent = s.selectorParent;
    ui->stampsCanvasGroup = s.stampGroup;
    ui->_eraserBtn = s.eraser;
    ui->_drawModule = &module;
    ui->toolPickSound = StudioSound(go, "draw_tool_pick");
    ui->colourPickSound = StudioSound(go, "draw_colour_pick");

    auto* manager = go->AddComponent<DrawToolManager>();
    // A copy, so adding the eraser and the stamp tool does not put them among the bar's selectors.
    // Either one is left out if its asset did not load.
    std::vector<std::shared_ptr<const ToolData>> all = lineTools;
    if (eraser) all.push_back(eraser);
    if (sticker) all.push_back(sticker);
    manager->_dataTools = all;
    // Must be the pair given to the stamp canvas in Page, or stamps would land beside the touch.
    manager->_drawCamera = DrawingView{s.liveCamera, s.page};
    manager->_originalDrawTransform = s.contents->gameObject();
    manager->_stampsHandlersParent = s.stampLayer;
    manager->StampSound = StudioSound(go, "draw_stamp");
    manager->StampEraseSound = StudioSound(go, "draw_stamp_erase");
    manager->StampGrowSound = StudioSound(go, "draw_stamp_grow");
    manager->_stampTemplate = StampTemplate();
    manager->_stampHandlerTemplate = StampHandleTemplate();
    manager->_drawArea = s.area;
    // Called after the tool data, templates, parents and sounds are assigned.
    manager->CreateTools();

    zv::AudioSource* clearSound = StudioSound(go, "draw_clear");
    zv::Ref<History> history = s.contents->GetComponent<History>();
    zv::Ref<DrawingContents> contents = s.contents;
    // The handler keeps its own reference to the history, since `s` is gone by the time a button
    // is pressed.
    s.undo->onClick.Subscribe(go, [history] {
        if (history) history->UnDo();
    });
    s.clear->onClick.Subscribe(go, [contents, clearSound = zv::Ref<zv::AudioSource>(clearSound)] {
        if (clearSound) clearSound->Play();
        if (contents) contents->CleanAll();
    });
    zv::Ref<DrawToolManagerUI> uiRef = ui;
    s.eraser->GetComponent<zv::Button>()->onClick.Subscribe(go, [uiRef] {
        if (uiRef) uiRef->EraserButtonPress();
    });
    zv::Ref<PanelAnimation> panel = s.stampPanel;
    s.stampButton->onClick.Subscribe(go, [panel] {
        if (panel) panel->ShowPanel();
    });
    // Without a stamp set there is nothing to pick.
    if (!module.Stamps || module.Stamps->Sprites().empty())
        s.stampButton->gameObject()->SetActive(false);
    // The panel's StampsPanel is looked up here, so StampPanel must have run before.
    if (auto* ads = flow ? flow->GetComponent<ShowAdsInScene>() : nullptr)
        s.stampPanel->GetComponent<StampsPanel>()->adShower = ads;
}

}  // namespace

// Makes sure there is a drawing and a stamp set, then builds the screen from back to front: page
// and strip inside the frame, racks in the safe area, stamp panel, and finally the manager.
void BuildDrawFreeScene() {
    DrawModule& module = DrawModule::Shared();
    // A drawing that was already chosen is kept. Without one, a drawing with the id "Free" is
    // made, so the rest of the scene has one to work with.
    if (!module.Draw) {
        auto draw = std::make_shared<DrawData>();
        draw->Id = "Free";
        draw->Category = CategoryIds::Free;
        draw->TypeStamps = StampType::Drawing;
        module.Draw = draw;
    }
    // Has to come before StampPanel, which makes one button for each loaded sprite.
    module.LoadStamps();

    Studio s;
    GameFrameSetup setup{.background = "Games/Drawing/UI/Desk",
                         .backScene = "GamesMenu",
                         .gameName = DRAWING_STUDIO_GAME,
                         .winPanel = false};
    // The callback fills `s` by reference, and the calls below depend on that: StampPanel needs
    // s.canvas, and Manager needs what Page and ColourStrip stored.
    GameFrame frame = BuildGameFrame(setup, [&](GameFrame& f) {
        s.canvas = f.canvas;
        s.layout =
            ui::Panel("Studio", f.canvas, ui::Place::Centre({}, {1280.f, 720.f}))->transform();
        Page(s);
        ColourStrip(s);
    });
    SelectorColumn(s, frame.safe);
    ActionColumn(s, frame.safe);
    StampPanel(s, module);
    // Last, because it reads the parents, buttons and panel that the four builders above have
    // stored.
    Manager(s, module, frame.flow);
}

}  // namespace zorvani
