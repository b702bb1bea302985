/*
 * Assembles the main menu: background, title, play and corner buttons, two pop-ups and the
 * parental gate, then the animators and the scene flow. Buttons that leave the app go through one
 * shared gate, and their open functions return whether a page opened, which decides between
 * success and a wobble. Animation runs in two stages: one entrance clip on the canvas scales
 * objects found by their paths, and idle loops on single objects start disabled. Object names, the
 * parents they sit under and the order of building therefore matter as much as the layout numbers.
 */
#include <memory>
#include <string>
#include <vector>

#include "app_shell/ads_service.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/main_menu/app_info.h"
#include "app_shell/main_menu/main_menu.h"
#include "app_shell/main_menu/store_links.h"
#include "app_shell/parental/parental_responses.h"
#include "app_shell/scenes/app_services.h"
#include "app_shell/scenes/app_shell_scenes.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "app_shell/scenes/menu_widgets.h"
#include "app_shell/scenes/parental_panel.h"
#include "app_shell/scenes/parents_scenes.h"
#include "common_ui/sound_switches.h"
#include "common_ui/ui_builders.h"
#include "localization/localize_widgets.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

using zv::AnimationClip;
using zv::Key;
using zv::Vector3;

// Corner buttons sit in pairs, with centres CORNER_NEAR and CORNER_FAR from the screen's side. The
// two differ by 158, so buttons of size 150 keep a gap of 8; change the three numbers together.
constexpr float BUTTON_SIZE = 150.f;
constexpr float CORNER_NEAR = 100.f;
constexpr float CORNER_FAR = 258.f;
constexpr zv::Vector2 POPUP_SIZE{800.f, 520.f};

// The objects the entrance animation brings in after the title and the play button, in order.
const char* const SIDE_BUTTONS[] = {"SafeArea/MusicButton",    "SafeArea/SoundButton",
                                    "SafeArea/LanguageButton", "SafeArea/Download",
                                    "SafeArea/ParentsButton",  "SafeArea/PrivacyButton",
                                    "SafeArea/RateButton",     "SafeArea/MoreAppsButton"};

Vector3 Uniform(float s) {
    return {s, s, s};
}

// Scale keys that keep an object invisible until `at`, overshoot to `peak` 0.18 s later and settle
// at full size after 0.3 s. With `at` 0.5 the keys fall at 0, 0.5, 0.68 and 0.8. The key at 0 is
// needed to hold the object at zero while it waits its turn.
std::vector<Key<Vector3>> PopAt(float at, float peak = 1.12f) {
    return {{0.f, Uniform(0.f)},
            {at, Uniform(0.f)},
            {at + 0.18f, Uniform(peak)},
            {at + 0.3f, Uniform(1.f)}};
}

// Built on the first call and shared afterwards, as the clip depends on no scene object. It refers
// to its targets by path from the animator's object, the canvas, so renaming or reparenting one of
// them means changing its path here or in SIDE_BUTTONS.
std::shared_ptr<const zv::AnimatorController> EntranceController() {
    static const auto controller = [] {
        AnimationClip entrance("Entrance");
        entrance.LocalScale("Title", PopAt(0.f, 1.08f))
            .LocalScale("SafeArea/Play", PopAt(0.25f, 1.15f));
        // The side buttons overlap in time: each starts 0.07 s after the previous one, while a pop
        // lasts 0.3 s. The first starts at 0.5 s; the eighth starts at 0.99 s and settles at 1.29
        // s, which ends the clip.
        float at = 0.5f;
        for (const char* button : SIDE_BUTTONS) {
            entrance.LocalScale(button, PopAt(at));
            at += 0.07f;
        }
        // The event sits at the clip's end, so adding or delaying buttons moves it along without
        // another number to adjust.
        entrance.EventAtEnd(MainMenuAnimatorManager::FINISH_EVENT);
        return zv::AnimatorController::Builder().State("Entrance", std::move(entrance)).Build();
    }();
    return controller;
}

// An idle loop that starts switched off; the entrance hands over to it.
zv::Animator* IdleLoop(zv::GameObject* target, std::string name, std::vector<Key<Vector3>> scale,
                       std::vector<Key<Vector3>> angles = {}) {
    // The clip takes its name first, because `name` is moved into the state further down.
    AnimationClip clip(name);
    clip.Loop();
    // An empty key list adds no track, so the loop leaves that property alone: the wiggle never
    // touches scale, and breathing never touches rotation.
    if (!scale.empty()) clip.LocalScale("", std::move(scale));
    if (!angles.empty()) clip.LocalEulerAngles("", std::move(angles));
    auto* anim = target->AddComponent<zv::Animator>();
    anim->set_controller(
        zv::AnimatorController::Builder().State(std::move(name), std::move(clip)).Build());
    // Must stay off during the entrance: for the title and the play button both animators write
    // the same scale, and the loop would fight the pop-in.
    anim->set_enabled(false);
    return anim;
}

// Starts and ends at scale 1, so the loop repeats without a jump and picks up where the entrance
// left the object. For the title, a swell of 1.04 and a period of 2.4 put the peak at 1.2 s.
zv::Animator* Breathing(zv::GameObject* target, float swell, float period) {
    return IdleLoop(target, "Breathe",
                    {{0.f, Uniform(1.f)}, {period / 2.f, Uniform(swell)}, {period, Uniform(1.f)}});
}

zv::Button* RoundButton(std::string name, zv::Transform* parent, std::string_view art,
                        zv::Vector2 anchor, zv::Vector2 position, std::function<void()> onClick) {
    return ui::ImageButton(std::move(name), parent, art,
                           ui::Place::At(anchor, position, {BUTTON_SIZE, BUTTON_SIZE}),
                           std::move(onClick));
}

// A button that opens a page behind the gate; when nothing opened it wobbles instead.
zv::Button* OpeningButton(std::string name, zv::Transform* parent, std::string_view art,
                          zv::Vector2 anchor, zv::Vector2 position,
                          zv::Ref<ParentalGuardedAction> gate, std::function<bool()> open) {
    // Created without a click handler, since the handler needs the button's own transform for the
    // wobble and that exists only after this call.
    zv::Button* button = RoundButton(std::move(name), parent, art, anchor, position, {});
    zv::Ref<zv::Transform> shaken(button->transform());
    button->onClick.Subscribe(button, Guarded(std::move(gate), [shaken, open = std::move(open)] {
                                  if (!open()) ShakeNotOpened(shaken.get());
                              }));
    return button;
}

// What the link buttons need, passed around as one value. `info` may be null; the code that reads
// it here checks first, and the button then reports that nothing opened.
struct Links {
    std::shared_ptr<const AppInfo> info;
    zv::Ref<Rate> rate;
    zv::Ref<MoreGames> moreGames;
};

// Both components share the same app info. The parameter is copied into each of them and moved
// only in the return, so a new component has to be given its copy before that line.
Links BuildLinks(std::shared_ptr<const AppInfo> info) {
    zv::GameObject* go = zv::GameObject::Create("StoreLinks");
    auto* rate = go->AddComponent<Rate>();
    rate->_info = info;
    auto* more = go->AddComponent<MoreGames>();
    more->_info = info;
    return {std::move(info), rate, more};
}

// The returned function owns a share of the info, so it can run long after the builder has
// returned. Missing info yields false, the same answer as a page that failed to open, and leads to
// the same wobble.
std::function<bool()> OpenPrivacy(std::shared_ptr<const AppInfo> info) {
    return [info = std::move(info)] { return info && OpenAddress(info->PRIVACY_POLICY_LINK); };
}

// The picture is created without art because the image depends on the language; LocalizeImage is
// given the sprite id instead. It sits directly under the canvas, not the safe panel, which is why
// its entrance path is plain "Title".
zv::Image* BuildTitle(zv::Transform* canvas) {
    zv::Image* title =
        ui::Picture("Title", canvas, {}, ui::Place::At({0.5f, 1.f}, {0.f, -128.f}, {630.f, 198.f}));
    title->raycastTarget = false;
    title->gameObject()->AddComponent<LocalizeImage>(LocalizationSpritesIds::TitleImage);
    return title;
}

// The button fills a holder named "Play", and it is the holder that is returned and animated. The
// entrance and the breathing loop scale the holder, leaving the button's own scale out of it.
zv::GameObject* BuildPlay(zv::Transform* safe) {
    zv::GameObject* holder =
        ui::Panel("Play", safe, ui::Place::Centre({0.f, -40.f}, {250.f, 250.f}));
    ui::ImageButton("PlayButton", holder->transform(), "UI/Buttons/Play", ui::Place::Fill(), [] {
        // The controller is looked up at the moment of the tap: this scene creates its own only
        // after the buttons. The target of ChangeNext is the `_nextScene` set at the end of
        // BuildMainMenuScene.
        if (SceneManagerController::Instance) SceneManagerController::Instance->ChangeNext();
    });
    return holder;
}

// Holds a picture button and a caption under one object, so that the entrance, the wiggle and
// hiding act on both together. The holder is returned even when hidden, and the caller still
// attaches its idle loop.
zv::GameObject* BuildDownload(zv::Transform* safe, const Links& links,
                              zv::Ref<ParentalGuardedAction> gate) {
    zv::GameObject* holder =
        ui::Panel("Download", safe, ui::Place::At({1.f, 0.5f}, {-118.f, 30.f}, {170.f, 206.f}));
    zv::Button* button = ui::ImageButton("DownloadButton", holder->transform(), {},
                                         ui::Place::At({0.5f, 1.f}, {0.f, -85.f}, {170.f, 170.f}));
    ui::LabelStyle style;
    style.fontSize = 26;
    style.bold = true;
    LocalizedLabel("DownloadLabel", holder->transform(),
                   ui::Place::At({0.5f, 0.f}, {0.f, 18.f}, {220.f, 44.f}),
                   LocalizationIds::Download, style);
    auto* download = holder->AddComponent<DownloadGame>();
    download->buttonDownload = button;
    download->iconImage = button->GetComponent<zv::Image>();
    download->_info = links.info;
    download->gate = gate;
    if (links.info) download->games = links.info->advertisedApps;
    // With no apps to advertise, or no app info at all, the list is empty and the whole holder
    // disappears, caption included. The check has to follow the copy above.
    if (download->games.empty()) holder->SetActive(false);
    return holder;
}

// Offsets count from the anchored corner, with y upwards: buttons at the top have a negative y and
// those on the right a negative x. On the bottom right, the far slot belongs to the rate button
// and the near one to more apps.
void BuildCornerButtons(zv::Transform* safe, const Links& links,
                        zv::Ref<ParentalGuardedAction> gate) {
    BuildSoundSwitches(safe, {{0.f, 1.f},
                              {CORNER_NEAR, -CORNER_NEAR},
                              {CORNER_FAR, -CORNER_NEAR},
                              {BUTTON_SIZE, BUTTON_SIZE}});
    BuildLanguageButton(
        safe, ui::Place::At({1.f, 1.f}, {-CORNER_NEAR, -CORNER_NEAR}, {BUTTON_SIZE, BUTTON_SIZE}));
    // Takes no pop-up gate, unlike its neighbours: the tap itself leads to PARENTAL_GATE_SCENE.
    RoundButton("ParentsButton", safe, "UI/Buttons/Parents", {0.f, 0.f}, {CORNER_NEAR, CORNER_NEAR},
                [] {
                    if (SceneManagerController::Instance)
                        SceneManagerController::Instance->ChangeScene(PARENTAL_GATE_SCENE);
                });
    OpeningButton("PrivacyButton", safe, "UI/Buttons/Privacy", {0.f, 0.f},
                  {CORNER_FAR, CORNER_NEAR}, gate, OpenPrivacy(links.info));
    // The reference is tested before the call, so a missing component counts as "nothing opened"
    // and the button wobbles.
    OpeningButton("MoreAppsButton", safe, "UI/Buttons/MoreApps", {1.f, 0.f},
                  {-CORNER_NEAR, CORNER_NEAR}, gate,
                  [more = links.moreGames] { return more && more->ShowMoreApps(); });
    OpeningButton("RateButton", safe, "UI/Buttons/Rate", {1.f, 0.f}, {-CORNER_FAR, CORNER_NEAR},
                  gate, [rate = links.rate] { return rate && rate->OpenRateLink(); });
}

// The default colour is read from a default LabelStyle, so callers that name no colour follow the
// shared one if it changes.
ui::LabelStyle Style(int size, bool bold, zv::Color color = ui::LabelStyle{}.color) {
    ui::LabelStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.color = color;
    return style;
}

zv::GameObject* BuildWelcomePopup(zv::Transform* canvas, const Links& links,
                                  zv::Ref<ParentalGuardedAction> gate) {
    Popup popup = BuildPopup("WelcomePopup", canvas, "Menu/WelcomePopup", POPUP_SIZE);
    zv::Transform* frame = popup.frame;
    LocalizedLabel("Ribbon", frame, ui::Place::Centre(WELCOME_RIBBON_CENTRE, WELCOME_RIBBON_TITLE),
                   LocalizationIds::Welcome, Style(40, true, LABEL_WHITE));
    LocalizedLabel("TermsTitle", frame, ui::Place::Centre({0.f, 76.f}, {620.f, 54.f}),
                   LocalizationIds::TermsAndServicesTitle, Style(32, true));
    zv::Text* free =
        LocalizedLabel("TermsFree", frame, ui::Place::Centre({0.f, 16.f}, {620.f, 80.f}),
                       LocalizationIds::TermsWeKeepThisGame, Style(24, false));

    zv::RichText* privacy = RichLabel(
        "TermsPrivacy", frame, ui::Place::Centre({0.f, -62.f}, {620.f, 80.f}), Style(24, false));
    // The two paragraphs read as one text, so they must not shrink by different amounts. The
    // helper component lands on the first label listed, and both start from the same limit of 24.
    SetAtOneSize({free, privacy});
    privacy->gameObject()->AddComponent<TermsLinkText>();
    // The link inside the text opens a page too, so it gets the same app info and the same gate as
    // the privacy button.
    auto* link = privacy->gameObject()->AddComponent<OpenLink>();
    link->_info = links.info;
    link->gate = gate;

    zv::Text* byClicking =
        LocalizedLabel("TermsAccept", frame, ui::Place::Centre({-90.f, -162.f}, {460.f, 66.f}),
                       LocalizationIds::Terms_ByClicking, Style(20, false));
    byClicking->alignment = zv::TextAnchor::MiddleLeft;
    zv::Ref<zv::GameObject> root(popup.root);
    // Accepting hides the pop-up just as the close button does; this handler stores nothing.
    ui::ImageButton("AcceptButton", frame, "Parental/KeyCorrectTick",
                    ui::Place::Centre({268.f, -150.f}, {84.f, 84.f}), [root] {
                        if (root) root->SetActive(false);
                    });
    LocalizedLabel("AcceptLabel", frame, ui::Place::Centre({268.f, -203.f}, {160.f, 38.f}),
                   LocalizationIds::Accept, Style(22, true));
    AddPopupClose(popup, "WelcomeCloseButton", {352.f, 192.f});
    return popup.root;
}

// `menu` must exist already, because a successful rating is reported to it. The click handler
// holds references to the menu, the root and the button, and tests menu and root before using
// them, since it runs much later than this builder.
zv::GameObject* BuildRatePopup(zv::Transform* canvas, MainMenu* menu, const Links& links,
                               zv::Ref<ParentalGuardedAction> gate) {
    Popup popup = BuildPopup("RatePopup", canvas, "Menu/RatePopup", POPUP_SIZE);
    zv::Transform* frame = popup.frame;
    LocalizedLabel("Ribbon", frame, ui::Place::Centre({0.f, 158.f}, {400.f, 60.f}),
                   LocalizationIds::Like_our_Game, Style(30, true, LABEL_WHITE));
    LocalizedLabel("PleaseHelp", frame, ui::Place::Centre({0.f, 56.f}, {620.f, 54.f}),
                   LocalizationIds::Pleasehelpus, Style(32, true));
    LocalizedLabel("Opinion", frame, ui::Place::Centre({0.f, -12.f}, {600.f, 80.f}),
                   LocalizationIds::Youropinionallows, Style(24, false));
    zv::Ref<zv::GameObject> root(popup.root);
    zv::Button* rateButton = ui::ImageButton("RatePopupButton", frame, "UI/Buttons/Rate",
                                             ui::Place::Centre({0.f, -132.f}, {130.f, 130.f}), {});
    zv::Ref<zv::Transform> shaken(rateButton->transform());
    // Rated only once the store page really opened; otherwise the request stays for a retry.
    rateButton->onClick.Subscribe(rateButton, Guarded(gate, [menu = zv::Ref<MainMenu>(menu),
                                                             rate = links.rate, root, shaken] {
                                      // A missing Rate component and a page that did not open are
                                      // treated alike: the button wobbles, the pop-up stays and
                                      // ClickRate is not called.
                                      if (!rate || !rate->OpenRateLink()) {
                                          ShakeNotOpened(shaken.get());
                                          return;
                                      }
                                      // Hiding does not depend on the menu: if it is gone, the
                                      // pop-up still closes.
                                      if (menu) menu->ClickRate();
                                      if (root) root->SetActive(false);
                                  }));
    AddPopupClose(popup, "RateCloseButton", {352.f, 150.f});
    return popup.root;
}

}  // namespace

// The order of calls fixes the stacking, as later siblings are drawn over earlier ones:
// background, title, safe panel, then the pop-ups. Links come before the widgets that copy them,
// and MainMenu before the rating pop-up that reports to it.
void BuildMainMenuScene() {
    CreateMissingAppServices();
    const Links links = BuildLinks(LoadAppInfo());

    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    MakeCoverBackground(canvas->transform(), "Backgrounds/MainMenu");
    zv::Image* title = BuildTitle(canvas->transform());
    zv::Transform* safe = MakeSafePanel(canvas->transform())->transform();
    zv::GameObject* play = BuildPlay(safe);

    // Built first so the buttons can hold it; moved to the front below.
    ParentalGuardedAction* gate = BuildGuardedGate(canvas->transform());
    zv::GameObject* download = BuildDownload(safe, links, gate);
    BuildCornerButtons(safe, links, gate);

    zv::GameObject* menuObject = zv::GameObject::Create("MainMenu");
    auto* menu = menuObject->AddComponent<MainMenu>();
    menu->WelcomePopup = BuildWelcomePopup(canvas->transform(), links, gate);
    menu->RatePopup = BuildRatePopup(canvas->transform(), menu, links, gate);
    // Both pop-ups contain guarded actions, so the gate has to open above them. Left at its place
    // of creation, it would appear behind the pop-up that asked for it. Any overlay added later
    // needs to come before this line.
    gate->transform()->SetAsLastSibling();

    // The entrance animator belongs on the canvas itself, because the clip's paths start at the
    // canvas's children.
    auto* entrance = canvas->AddComponent<zv::Animator>();
    entrance->set_controller(EntranceController());
    auto* animations = canvas->AddComponent<MainMenuAnimatorManager>();
    // The loops kept off until the entrance is over. The wiggle turns 4 degrees to each side and
    // passes through 0 at 0, 1.2 and 2.4 s, so it too repeats without a jump.
    animations->_animators = {Breathing(title->gameObject(), 1.04f, 2.4f),
                              Breathing(play, 1.07f, 1.6f),
                              IdleLoop(download, "Wiggle", {},
                                       {{0.f, {0.f, 0.f, 0.f}},
                                        {0.6f, {0.f, 0.f, 4.f}},
                                        {1.2f, {0.f, 0.f, 0.f}},
                                        {1.8f, {0.f, 0.f, -4.f}},
                                        {2.4f, {0.f, 0.f, 0.f}}})};
    menu->AnimatorScene = entrance;

    zv::GameObject* flow = zv::GameObject::Create("SceneManager");
    flow->AddComponent<SceneManagerController>()->_nextScene = GAMES_MENU_SCENE;
    flow->AddComponent<ShowAdsInScene>();
}

}  // namespace zorvani
