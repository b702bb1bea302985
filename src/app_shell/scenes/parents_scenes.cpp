/*
 * Builds two screens in code, both on the canvas, veil, safe panel and back button that
 * BuildScreen makes. Each scene function first creates the app services, then hangs its widgets on
 * the safe panel and calls BuildFlow for the controller that holds the names of the scenes to go
 * to. The gate passes its panel a response that sits beside that controller; the corner adds
 * switches, a privacy card and a play-time card. Play time goes from the analytics record through
 * LongestPlayed, which sorts and cuts it, to rows named by PlayTimeNameId or, for an unknown id,
 * by RowName.
 */
#include "app_shell/scenes/parents_scenes.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app_shell/analytics/analytics.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/main_menu/app_info.h"
#include "app_shell/main_menu/main_menu.h"
#include "app_shell/main_menu/store_links.h"
#include "app_shell/scenes/app_services.h"
#include "app_shell/scenes/app_shell_scenes.h"
#include "app_shell/scenes/menu_widgets.h"
#include "app_shell/scenes/parental_panel.h"
#include "common_ui/sound_switches.h"
#include "common_ui/ui_builders.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

// Pale paper over the meadow, so texts read well.
constexpr zv::Color VEIL{1.f, 0.973f, 0.925f, 0.5f};
constexpr float BACK_SIZE = 150.f;
constexpr float SWITCH_SIZE = 130.f;
constexpr float SWITCH_ROW_Y = 150.f;
constexpr float SWITCH_PITCH = 210.f;
constexpr float CARD_SCALE = 0.62f;
// 800 by 520 scaled by 0.62 gives 496 by 322.4. Positions measured at full size, such as the
// ribbon's, need the same factor or they drift off the picture.
constexpr zv::Vector2 CARD_SIZE{800.f * CARD_SCALE, 520.f * CARD_SCALE};
// Used as -268 and 268: cards 496 wide then end at -20 and start at 20, which leaves a gap of 40
// between them.
constexpr float CARD_X = 268.f;
// Half a card is 161.2 high, so its top edge lies at 11.2, below the switch captions, whose boxes
// end at 36.
constexpr float CARD_Y = -150.f;
constexpr float ROW_HEIGHT = 34.f;

// The default colour is read from a fresh LabelStyle, so a caller that names no colour gets the
// same one as any plain label.
ui::LabelStyle Style(int size, bool bold, zv::TextAnchor alignment = zv::TextAnchor::MiddleCenter,
                     zv::Color color = ui::LabelStyle{}.color) {
    ui::LabelStyle style;
    style.fontSize = size;
    style.bold = bold;
    style.alignment = alignment;
    style.color = color;
    return style;
}

zv::Transform* BuildScreen() {
    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    MakeCoverBackground(canvas->transform(), "Backgrounds/MainMenu");
    // The veil covers the whole screen, so it must not be a raycast target, or it could take
    // presses meant for other widgets.
    ui::FullScreenImage("Veil", canvas->transform(), VEIL)->raycastTarget = false;
    zv::Transform* safe = MakeSafePanel(canvas->transform())->transform();
    ui::ImageButton("BackButton", safe, "UI/Buttons/Back",
                    ui::Place::At({0.f, 1.f}, {95.f, -95.f}, {BACK_SIZE, BACK_SIZE}), [] {
                        // Looked up at the press, not while building: both scenes call BuildFlow
                        // after BuildScreen, so this scene's controller does not exist yet when
                        // the button is made.
                        if (SceneManagerController::Instance)
                            SceneManagerController::Instance->ChangeBack();
                    });
    return safe;
}

// An empty scene name means there is nowhere to go in that direction; the corner passes an empty
// next scene because it can only be left backwards.
SceneManagerController* BuildFlow(std::string next, std::string back) {
    zv::GameObject* flow = zv::GameObject::Create("SceneManager");
    auto* controller = flow->AddComponent<SceneManagerController>();
    controller->_nextScene = std::move(next);
    controller->_backScene = std::move(back);
    return controller;
}

std::string MinutesText(double minutes) {
    // Zero and negative totals both read "0 min"; the empty play-time card relies on this for its
    // text.
    if (minutes <= 0.0) return "0 min";
    char text[32];
    // Short times keep one decimal so that they still tell games apart: 3.25 shows tenths, while
    // 42.3 becomes "42 min". The limit is tested before rounding, so 9.96 reads "10.0 min".
    std::snprintf(text, sizeof text, minutes < 10.0 ? "%.1f min" : "%.0f min", minutes);
    return text;
}

// A switch with its name under it.
void Caption(zv::Transform* safe, float x, LocalizationIds id) {
    // The caption's centre is 150 - 65 - 26 = 59: half a switch down from the row's centre, then
    // 26 more. At 200 wide, captions 210 apart stay clear of each other.
    LocalizedLabel(
        std::string(NameOf(id)) + "Caption", safe,
        ui::Place::At({0.5f, 0.5f}, {x, SWITCH_ROW_Y - SWITCH_SIZE / 2.f - 26.f}, {200.f, 46.f}),
        id, Style(28, true));
}

// Three switches, 210 apart: language at -210, music at 0, sounds at 210. The captions are placed
// separately with the same x values, so a switch that moves needs its caption moved too.
void BuildSwitchRow(zv::Transform* safe) {
    BuildLanguageButton(
        safe, ui::Place::Centre({-SWITCH_PITCH, SWITCH_ROW_Y}, {SWITCH_SIZE, SWITCH_SIZE}));
    BuildSoundSwitches(safe, {{0.5f, 0.5f},
                              {0.f, SWITCH_ROW_Y},
                              {SWITCH_PITCH, SWITCH_ROW_Y},
                              {SWITCH_SIZE, SWITCH_SIZE}});
    Caption(safe, -SWITCH_PITCH, LocalizationIds::Language);
    Caption(safe, 0.f, LocalizationIds::Music);
    Caption(safe, SWITCH_PITCH, LocalizationIds::Sounds);
}

void BuildPrivacyCard(zv::Transform* safe, const std::shared_ptr<const AppInfo>& info) {
    zv::Image* card = ui::Picture("PrivacyCard", safe, "Menu/WelcomePopup",
                                  ui::Place::Centre({-CARD_X, CARD_Y}, CARD_SIZE));
    zv::Transform* t = card->transform();
    // The ribbon's centre and size are kept for the full-size popup, hence the scale on both.
    LocalizedLabel(
        "Ribbon", t,
        ui::Place::Centre(WELCOME_RIBBON_CENTRE * CARD_SCALE, WELCOME_RIBBON_TITLE * CARD_SCALE),
        LocalizationIds::Privacy_Policy,
        Style(24, true, zv::TextAnchor::MiddleCenter, LABEL_WHITE));
    zv::Text* free = LocalizedLabel("PrivacyFree", t, ui::Place::Centre({0.f, 32.f}, {400.f, 76.f}),
                                    LocalizationIds::TermsWeKeepThisGame, Style(20, false));
    zv::RichText* privacy = RichLabel(
        "PrivacyLink", t, ui::Place::Centre({0.f, -52.f}, {400.f, 84.f}), Style(20, false));
    SetAtOneSize({free, privacy});
    privacy->gameObject()->AddComponent<TermsLinkText>();
    // OpenLink and the button below share ownership of the same info, so it lives as long as
    // either needs it, after this function has returned. A null info leaves the button without
    // effect.
    privacy->gameObject()->AddComponent<OpenLink>()->_info = info;
    // Past the gate already: the grown-up opens the page straight away.
    ui::ImageButton("PrivacyButton", t, "UI/Buttons/Privacy",
                    ui::Place::Centre({205.f, -128.f}, {90.f, 90.f}), [info] {
                        if (info) OpenAddress(info->PRIVACY_POLICY_LINK);
                    });
}

// The stable ids are the games' TimeController::GameName; the shown names come from the
// dictionaries, so the list reads in the current language.
constexpr std::pair<std::string_view, LocalizationIds> PLAY_TIME_NAMES[] = {
    {"Build game", LocalizationIds::GameName_BuildGame},
    {"Shapes game", LocalizationIds::GameName_ShapesGame},
    {"Drawing studio", LocalizationIds::GameName_DrawingStudio},
    {"Magic paint", LocalizationIds::GameName_MagicPaint},
    {"Tile painting", LocalizationIds::GameName_TilePainting},
    {"Puzzles", LocalizationIds::GameName_Puzzles},
    {"Monster maker", LocalizationIds::GameName_MonsterMaker},
    {"Fruit catch", LocalizationIds::GameName_FruitCatch},
    {"Xylophone", LocalizationIds::GameName_Xylophone},
};

// An id the list does not know (a record from another version) shows as it is, cut so it stays
// clear of the minutes.
std::string RowName(const std::string& game) {
    // Counted in bytes, not letters. The three dots come on top, so a cut name takes at most 25
    // bytes.
    constexpr std::size_t MAX_NAME = 22;
    if (game.size() <= MAX_NAME) return game;
    std::size_t cut = MAX_NAME;
    // A byte of the form 10xxxxxx continues a letter, so the cut moves back to the letter's first
    // byte. With a two-byte letter at bytes 21 and 22, the cut goes from 22 to 21 and the whole
    // letter is dropped.
    while (cut > 0 && (static_cast<unsigned char>(game[cut]) & 0xC0) == 0x80)
        --cut;  // whole UTF-8 letters
    return game.substr(0, cut) + "...";
}

std::vector<std::pair<std::string, double>> LongestPlayed() {
    const std::map<std::string, double> minutes = PlayMinutesByGame(AnalyticsRecordPath());
    std::vector<std::pair<std::string, double>> rows(minutes.begin(), minutes.end());
    // The map hands the games over in id order and the sort is stable, so games with equal minutes
    // stay in id order and the list does not change between visits.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Cut only after sorting, or the games dropped would be the last by id instead of the least
    // played. Fewer games than PLAY_TIME_ROWS simply give a shorter list.
    if (rows.size() > static_cast<std::size_t>(PLAY_TIME_ROWS)) rows.resize(PLAY_TIME_ROWS);
    return rows;
}

void BuildPlayTimeCard(zv::Transform* safe) {
    zv::Image* card = ui::Picture("PlayTimeCard", safe, "Menu/RatePopup",
                                  ui::Place::Centre({CARD_X, CARD_Y}, CARD_SIZE));
    zv::Transform* t = card->transform();
    LocalizedLabel("Ribbon", t, ui::Place::Centre({0.f, 158.f * CARD_SCALE}, {250.f, 42.f}),
                   LocalizationIds::Zorvani,
                   Style(24, true, zv::TextAnchor::MiddleCenter, LABEL_WHITE));
    const std::vector<std::pair<std::string, double>> rows = LongestPlayed();
    // With no record the card still shows "0 min" in place of the rows, so it is never blank.
    if (rows.empty()) {
        ui::Label("NoPlayTime", t, ui::Place::Centre({0.f, -40.f}, {380.f, 48.f}), MinutesText(0.0),
                  Style(26, true));
        return;
    }
    // Rows go down from here by ROW_HEIGHT: 42, 8, -26, -60, -94, -128. The sixth ends at -145,
    // inside the card's lower edge at -161.2, so a seventh would not fit.
    const float top = 42.f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = top - ROW_HEIGHT * static_cast<float>(i);
        const std::string row = "PlayTime" + std::to_string(i);
        // The name box runs from -190 to 90 and the minutes box from 80 to 200. They overlap by
        // 10, but names start at the left and minutes end at the right.
        const ui::Place place = ui::Place::Centre({-50.f, y}, {280.f, ROW_HEIGHT});
        const ui::LabelStyle style = Style(20, false, zv::TextAnchor::MiddleLeft);
        if (const std::optional<LocalizationIds> name = PlayTimeNameId(rows[i].first)) {
            LocalizedLabel(row + "Game", t, place, *name, style);
        } else {
            // Logged once for each unknown id shown, every time the corner is built.
            zv::Log("Parents' corner: no name in the dictionaries for the game \"" + rows[i].first +
                    "\"");
            zv::Text* game = ui::Label(row + "Game", t, place, RowName(rows[i].first), style);
            // The raw id may be wider than its box; RowName has already limited its length, so it
            // may run over instead of being wrapped or clipped.
            game->horizontalOverflow = zv::HorizontalWrapMode::Overflow;
            game->verticalOverflow = zv::VerticalWrapMode::Overflow;
        }
        zv::Text* played =
            ui::Label(row + "Minutes", t, ui::Place::Centre({140.f, y}, {120.f, ROW_HEIGHT}),
                      MinutesText(rows[i].second), Style(20, true, zv::TextAnchor::MiddleRight));
        played->verticalOverflow = zv::VerticalWrapMode::Overflow;
    }
}

}  // namespace

// Compares the whole id, case included: "Puzzles" is found, "puzzles" is not. The caller then
// falls back to the raw id.
std::optional<LocalizationIds> PlayTimeNameId(std::string_view gameId) {
    for (const auto& [id, name] : PLAY_TIME_NAMES)
        if (id == gameId) return name;
    return std::nullopt;
}

void BuildParentalGateScene() {
    CreateMissingAppServices();
    zv::Transform* safe = BuildScreen();
    LocalizedLabel("GateTitle", safe, ui::Place::At({0.5f, 1.f}, {0.f, -52.f}, {700.f, 72.f}),
                   LocalizationIds::parental_Control, Style(44, true));
    // The controller has to come before the panel: the response is added to its object, and the
    // panel is built with that response.
    SceneManagerController* controller = BuildFlow(PARENTS_CORNER_SCENE, MAIN_MENU_SCENE);
    auto* response = controller->gameObject()->AddComponent<ParentalChangeScene>();
    ParentalControl* gate =
        BuildParentalPanel(safe, response, ui::Place::Centre({0.f, -34.f}, PARENTAL_PANEL_SIZE));
    ui::PopIn(gate->transform(), 0.1f, 0.5f);
}

void BuildParentsCornerScene() {
    // Services come first, ahead of the widgets built on this screen.
    CreateMissingAppServices();
    zv::Transform* safe = BuildScreen();
    LocalizedLabel("CornerTitle", safe, ui::Place::At({0.5f, 1.f}, {0.f, -70.f}, {700.f, 86.f}),
                   LocalizationIds::Adults, Style(52, true));
    BuildSwitchRow(safe);
    BuildPrivacyCard(safe, LoadAppInfo());
    BuildPlayTimeCard(safe);
    BuildFlow({}, MAIN_MENU_SCENE);
}

}  // namespace zorvani
