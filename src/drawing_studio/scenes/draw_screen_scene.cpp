/*
 * Turns the free drawing page into a complete drawing screen for one page kind. BuildDrawingScreen
 * first has BuildDrawFreeScene lay out the page, then finds the paper, canvas and action rack by
 * name and adds picture layers, buttons and popups to them. The helpers hand back pointers, which
 * it wires into DrawUI, the snapshot panel and PaintDrawManager. Snapshot paths come from the
 * shared DrawModule, while deleting goes through the PaintDrawManager instance.
 */
#include <string>
#include <vector>

#include "app_shell/parental/parental_responses.h"
#include "app_shell/scenes/menu_widgets.h"
#include "app_shell/scenes/parental_panel.h"
#include "app_shell/sharing/share.h"
#include "common_ui/effect_clips.h"
#include "common_ui/panel_animation.h"
#include "common_ui/ui_builders.h"
#include "drawing_studio/draw_area.h"
#include "drawing_studio/draw_module.h"
#include "drawing_studio/draw_ui.h"
#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/scenes/drawing_scenes.h"
#include "drawing_studio/scenes/studio_scenes.h"
#include "drawing_studio/scenes/studio_sound.h"
#include "drawing_studio/snap_shot_panel.h"
#include "drawing_studio/tool_bar.h"
#include "localization/localize_widgets.h"
#include "pictures/screenshoot.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr const char* ART = "Games/Drawing/UI/";
constexpr Vector2 ACTION_BUTTON{80.f, 80.f};
// Distance between button centres: 80-unit buttons leave 4 units between neighbours, and six of
// them take 5 * 84 + 80 = 500 of the rack's 520.
constexpr float ACTION_PITCH = 84.f;
constexpr Vector2 ACTION_RACK{120.f, 520.f};
constexpr float ACTION_RACK_Y = -100.f;
constexpr Vector2 SNAPSHOT_PANEL{860.f, 600.f};
constexpr Vector2 SNAPSHOT_PICTURE{600.f, 360.f};
constexpr Vector2 DELETE_PANEL{560.f, 380.f};
constexpr float PANEL_BUTTON = 150.f;
// The share frame's window, in its pixels from the bottom-left (the frame is drawn at two pixels
// per unit: 640 x 420 units with the window at 40, 44 and 560 x 336 units).
constexpr zv::RectInt SHARE_WINDOW{80, 88, 1120, 672};

// Appends in steps because, before C++26, no operator+ joins a std::string and a string_view.
// Art("Save") gives Games/Drawing/UI/Save.
std::string Art(std::string_view name) {
    std::string s(ART);
    s += name;
    return s;
}

// A dimmed screen with a framed panel that grows in when shown and shrinks away when closed.
struct StudioPopup {
    // Sits on the dimmed root, so its gameObject() is the whole popup.
    PanelAnimation* panel;
    // Parent for the popup's contents, which are placed from the frame's centre.
    zv::Transform* frame;
};
// The canvas group, animator and PanelAnimation share the dimmer's object and the frame is its
// child, so switching that one object off hides the whole popup, including contents added later.
StudioPopup PanelPopup(std::string name, zv::Transform* parent, std::string_view art,
                       Vector2 size) {
    zv::Image* dim = ui::FullScreenImage(std::move(name), parent, POPUP_DIM);
    dim->gameObject()->AddComponent<zv::CanvasGroup>();
    dim->gameObject()->AddComponent<zv::Animator>()->set_controller(PanelAnimatorController());
    auto* panel = dim->gameObject()->AddComponent<PanelAnimation>();
    zv::Image* frame = ui::Picture("Frame", dim->transform(), art, ui::Place::Centre({}, size));
    dim->gameObject()->SetActive(false);
    return {panel, frame->transform()};
}

// The handler keeps a Ref and tests it on each press, so a press does nothing once the Ref is
// empty.
zv::Button* CloseButton(const StudioPopup& popup, std::string name, Vector2 position) {
    zv::Ref<PanelAnimation> panel(popup.panel);
    return ui::ImageButton(std::move(name), popup.frame, "UI/Buttons/Close",
                           ui::Place::Centre(position, {POPUP_CLOSE_SIZE, POPUP_CLOSE_SIZE}),
                           [panel] {
                               if (panel) panel->CloseAnimation();
                           });
}

struct Layers {
    zv::Image* original = nullptr;
    zv::Image* last = nullptr;
};

// Painting pages are ink line art drawn over the strokes; the other pages are backgrounds
// under the saved picture and the strokes.
Layers PageLayers(zv::GameObject* paper, DrawScreen screen) {
    Layers layers;
    layers.original = ui::Picture("PagePicture", paper->transform(), {}, ui::Place::Fill());
    layers.last = ui::Picture("SavedPicture", paper->transform(), {}, ui::Place::Fill());
    // Both pictures fill the paper, so they must ignore raycasts or they would take the touches
    // meant for drawing.
    layers.original->raycastTarget = false;
    layers.last->raycastTarget = false;
    if (screen == DrawScreen::Paint) {
        // Later siblings draw on top, so the saved picture goes beneath the paper's other children
        // and the line art above them.
        layers.last->transform()->SetAsFirstSibling();
        layers.original->transform()->SetAsLastSibling();
    } else {
        // Order matters: each call moves its picture to the bottom, so the original, moved second,
        // ends at index 0 with the saved picture at 1. Swapped, the background would cover the
        // saved picture.
        layers.last->transform()->SetAsFirstSibling();
        layers.original->transform()->SetAsFirstSibling();
    }
    // The neon canvas glows on black, whatever its picture.
    if (screen == DrawScreen::Neon)
        paper->GetComponent<zv::Image>()->color = zv::Color(0.f, 0.f, 0.f, 1.f);
    return layers;
}

// The rack under the back button takes the snapshot and delete buttons too: six in a column.
void ActionButtons(zv::Button*& snapshot, zv::Button*& remove) {
    // Without a rack both out parameters keep the caller's values, which are null in
    // BuildDrawingScreen.
    zv::GameObject* rack = zv::GameObject::Find("ActionRack");
    if (!rack) {
        zv::Log("Drawing screen: no action rack for the snapshot and delete buttons");
        return;
    }
    auto* rect = static_cast<zv::RectTransform*>(rack->transform());
    rect->set_sizeDelta(ACTION_RACK);
    rect->set_anchoredPosition({rect->anchoredPosition().x, ACTION_RACK_Y});
    snapshot = ui::ImageButton("SnapshotButton", rack->transform(), Art("Snapshot"),
                               ui::Place::Centre({}, ACTION_BUTTON));
    remove = ui::ImageButton("DeleteButton", rack->transform(), Art("Delete"),
                             ui::Place::Centre({}, ACTION_BUTTON));
    // Column order from top to bottom. The strings must match the object names exactly: the first
    // and last are created above, the others are looked up among the rack's children.
    const char* order[] = {"SnapshotButton", "UndoButton",  "StampButton",
                           "EraserButton",   "ClearButton", "DeleteButton"};
    // Half of the five gaps, which centres the column: y runs 210, 126, 42, -42, -126, -210.
    float y = ACTION_PITCH * 2.5f;
    for (const char* name : order) {
        zv::Transform* child = nullptr;
        // Does not stop at a match, so among children with the same name the last one is used.
        for (int i = 0; i < rack->transform()->childCount(); ++i)
            if (rack->transform()->GetChild(i)->gameObject()->name() == name)
                child = rack->transform()->GetChild(i);
        if (auto* button = static_cast<zv::RectTransform*>(child)) {
            button->set_sizeDelta(ACTION_BUTTON);
            button->set_anchoredPosition({0.f, y});
        }
        // Steps down even when the name was not found, so an absent button leaves a gap and the
        // others keep their places.
        y -= ACTION_PITCH;
    }
}

ParentalShare* ShareGate(zv::Transform* canvas, Share* share) {
    Popup gate = BuildPopup("ParentalShareGate", canvas, {}, PARENTAL_PANEL_SIZE);
    // Zero alpha hides the frame's own picture, while the object remains as the parent that the
    // parental panel fills.
    gate.frame->gameObject()->GetComponent<zv::Image>()->color = zv::Color(1.f, 1.f, 1.f, 0.f);
    auto* parental = gate.root->AddComponent<ParentalShare>();
    parental->parentalPanel = gate.root;
    parental->shareComponent = share;
    BuildParentalPanel(gate.frame, parental, ui::Place::Fill());
    AddPopupClose(gate, "ParentalCloseButton", {372.f, 252.f});
    return parental;
}

SnapShotPanel* SnapshotPanel(zv::Transform* canvas, Screenshoot* screenshoot) {
    StudioPopup popup = PanelPopup("SnapShotPanel", canvas, Art("SnapshotPanel"), SNAPSHOT_PANEL);
    zv::GameObject* root = popup.panel->gameObject();
    auto* panel = root->AddComponent<SnapShotPanel>();
    panel->_animationPanel = popup.panel;
    panel->_screenshoot = screenshoot;
    // Centred at -70 and 600 wide, the picture ends at x = 230; the 150-wide buttons centred at
    // 310 start at 235, leaving 5 units between them.
    zv::Image* picture = ui::Picture("SnapShotPicture", popup.frame, {},
                                     ui::Place::Centre({-70.f, 10.f}, SNAPSHOT_PICTURE));
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    panel->_snapShot = picture;
    panel->_saveBtn =
        ui::ImageButton("SaveButton", popup.frame, Art("Save"),
                        ui::Place::Centre({310.f, 90.f}, {PANEL_BUTTON, PANEL_BUTTON}));
    // Has the save button's exact rectangle and is created after it, so it covers the button while
    // active.
    zv::Image* saved = ui::Picture("SavedMark", popup.frame, Art("Saved"),
                                   ui::Place::Centre({310.f, 90.f}, {PANEL_BUTTON, PANEL_BUTTON}));
    saved->raycastTarget = false;
    panel->_saveDisableObject = saved->gameObject();
    // Takes the taps on the spent save button, so they do not reach what lies under the panel.
    zv::Image* blocker =
        ui::Picture("SaveBlocker", popup.frame, {},
                    ui::Place::Centre({310.f, 90.f}, {PANEL_BUTTON, PANEL_BUTTON}));
    blocker->color = zv::Color(1.f, 1.f, 1.f, 0.f);
    panel->_blockerButton = blocker->gameObject();
    panel->_shareBtn =
        ui::ImageButton("ShareButton", popup.frame, "UI/Buttons/Share",
                        ui::Place::Centre({310.f, -100.f}, {PANEL_BUTTON, PANEL_BUTTON}));
    CloseButton(popup, "SnapShotClose", {400.f, 270.f});
    panel->savedSound = StudioSound(root, "draw_saved");
    panel->failedSound = StudioSound(root, "draw_save_failed");
    // These two belong together: SHARE_WINDOW is measured in this picture's pixels, so different
    // frame art needs different numbers.
    panel->_framePath = Art("ShareFrame");
    panel->_frameWindow = SHARE_WINDOW;

    // The share lives outside the panels: the gate hides itself before the share runs.
    zv::GameObject* shareObject = zv::GameObject::Create("ShareDraw");
    auto* share = shareObject->AddComponent<Share>();
    // Invisible by its zero alpha: the label is there to carry the localized message to Share
    // through textTranslation.
    zv::Text* message = ui::Label("ShareMessage", canvas, ui::Place::Centre({}, {10.f, 10.f}));
    message->gameObject()->AddComponent<LocalizeText>(LocalizationIds::ShareDrawMessage);
    message->color = zv::Color(1.f, 1.f, 1.f, 0.f);
    message->raycastTarget = false;
    share->textTranslation = message;
    panel->_share = share;
    // Built on the same canvas after the snapshot panel, so the gate draws over it.
    panel->_parental = ShareGate(canvas, share);
    return panel;
}

PanelAnimation* DeletePanel(zv::Transform* canvas) {
    StudioPopup popup = PanelPopup("DeletePanel", canvas, Art("DeletePanel"), DELETE_PANEL);
    zv::Ref<PanelAnimation> panel(popup.panel);
    ui::ImageButton("ConfirmDelete", popup.frame, "UI/Buttons/Confirm",
                    ui::Place::Centre({150.f, -120.f}, {PANEL_BUTTON, PANEL_BUTTON}), [panel] {
                        // Looked up at press time because BuildDrawingScreen creates the manager
                        // after this panel. With no manager nothing is deleted, but the panel
                        // still closes.
                        if (PaintDrawManager* manager = PaintDrawManager::Instance.get())
                            manager->DeleteDraw();
                        if (panel) panel->CloseAnimation();
                    });
    ui::ImageButton("CancelDelete", popup.frame, "UI/Buttons/Close",
                    ui::Place::Centre({-150.f, -120.f}, {PANEL_BUTTON, PANEL_BUTTON}), [panel] {
                        if (panel) panel->CloseAnimation();
                    });
    return popup.panel;
}

}  // namespace

void BuildDrawingScreen(DrawScreen screen) {
    DrawModule& module = DrawModule::Shared();
    BuildDrawFreeScene();
    if (auto* flow = zv::FindObjectOfType<SceneManagerController>())
        flow->_backScene = DRAWING_GALLERY_SCENE;
    // These names must match the objects BuildDrawFreeScene creates. If either is missing, the
    // plain page stays without layers, DrawUI or manager.
    zv::GameObject* paper = zv::GameObject::Find("DrawArea");
    zv::GameObject* canvas = zv::GameObject::Find("Canvas");
    if (!paper || !canvas) {
        zv::Log("Drawing screen: the page was not built");
        return;
    }
    const Layers layers = PageLayers(paper, screen);
    zv::Button* snapshot = nullptr;
    zv::Button* remove = nullptr;
    ActionButtons(snapshot, remove);

    zv::GameObject* uiObject = zv::GameObject::Create("DrawUI");
    auto* screenshoot = uiObject->AddComponent<Screenshoot>();
    screenshoot->rt = static_cast<zv::RectTransform*>(paper->transform());
    // A function instead of fixed strings, so the module is asked for its paths at each call. The
    // capture refers to the shared module itself, not to this function's stack.
    screenshoot->paths = [&module] {
        return PicturePaths{module.FilePath(), module.FilePathMini()};
    };
    zv::AudioSource* shutter = StudioSound(uiObject, "draw_snapshot");
    screenshoot->CaptureStartEvent.Subscribe(uiObject, [s = zv::Ref<zv::AudioSource>(shutter)] {
        if (s) s->Play();
    });
    // The casts give both branches of ?: one common type. Free, Paint and Neon all use
    // PaintDrawUI.
    DrawUI* drawUi = screen == DrawScreen::Decor
                         ? static_cast<DrawUI*>(uiObject->AddComponent<DecorarDrawUi>())
                         : static_cast<DrawUI*>(uiObject->AddComponent<PaintDrawUI>());
    drawUi->_drawModule = &module;
    drawUi->_snapShot = snapshot;
    drawUi->_deleteBtn = remove;
    // Collects the containers that exist now; one created after this loop would not be in
    // hideables.
    for (ToolsContainer* container : zv::FindObjectsOfType<ToolsContainer>())
        drawUi->hideables.emplace_back(container);
    drawUi->_snapShotPanel = SnapshotPanel(canvas->transform(), screenshoot);
    drawUi->_deletePanel = DeletePanel(canvas->transform());

    zv::GameObject* managerObject = zv::GameObject::Create("PaintDrawManager");
    auto* manager = managerObject->AddComponent<PaintDrawManager>();
    manager->_originalImage = layers.original;
    manager->_lastImage = layers.last;
    manager->_drawModuleInstance = DrawModuleInstance::Instance;
    manager->_contents = zv::FindObjectOfType<DrawingContents>();
}

}  // namespace zorvani
