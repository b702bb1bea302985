/*
 * Builds the number-key panel of the parental gate and, around it, the modal version used by
 * guarded buttons. Keys and question label are handed to ParentalUI, ParentalControl gets that
 * display plus the receiver of the answer, and in the modal version the receiver is the guard on
 * the pop-up's root. Coordinates assume the panel's art size, so another size needs new positions.
 */
#include "app_shell/scenes/parental_panel.h"

#include <string>

#include "app_shell/scenes/menu_widgets.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zorvani {
namespace {

constexpr float KEY_SIZE = 140.f;
// Key centres on the panel art, from its centre: columns and rows of the tray.
constexpr float KEY_X[] = {-15.f, 131.f, 277.f};
// Centres lie 146 apart both ways, leaving 6 between keys of 140. The largest y comes first, which
// puts the first row at the top.
constexpr float KEY_Y[] = {144.f, -2.f, -148.f};
// The question plate: x 36..268, y 186..476 of the art, less a margin.
constexpr zv::Vector2 PLATE_CENTRE{-228.f, -71.f};
// The plate's middle in the art is (152, 331) and the panel's is (380, 260). With y turned upwards
// that gives (-228, -71). The plate measures 232 by 290, so the text keeps 10 free at each side
// and 14 above and below.
constexpr zv::Vector2 PLATE_TEXT_SIZE{212.f, 262.f};

// `digit` must be 1 to 9, as it indexes the tables unchecked. Digit 6 becomes slot 5: column 2,
// row 1, centre (277, -2).
ParentalButtonCorrect* BuildKey(zv::Transform* panel, int digit) {
    const int slot = digit - 1;
    const zv::Vector2 centre{KEY_X[slot % 3], KEY_Y[slot / 3]};
    const std::string name = "Key" + std::to_string(digit);
    zv::Button* button = ui::ImageButton(name, panel, "Parental/KeyNormal",
                                         ui::Place::Centre(centre, {KEY_SIZE, KEY_SIZE}));
    // A pressed-correctly key is disabled and must keep its green look, not a grey tint.
    button->colors.disabledColor = zv::Color::white();
    zv::Image* digitPicture = ui::Picture(
        "Digit", button->transform(), "Parental/Digit" + std::to_string(digit), ui::Place::Fill());
    // The digit covers the whole key, so it must let taps through to the button beneath.
    digitPicture->raycastTarget = false;
    auto* key = button->gameObject()->AddComponent<ParentalButtonCorrect>();
    key->_btnImage = button->GetComponent<zv::Image>();
    key->_btn = button;
    key->NumberValue = digit;
    return key;
}

}  // namespace

ParentalControl* BuildParentalPanel(zv::Transform* parent, ParentalResponses* response,
                                    const ui::Place& place) {
    zv::Image* panel = ui::Picture("ParentalPanel", parent, "Parental/Panel", place);
    zv::GameObject* go = panel->gameObject();
    auto* display = go->AddComponent<ParentalUI>();
    auto* control = go->AddComponent<ParentalControl>();
    auto* shake = go->AddComponent<zv::Animator>();
    shake->set_controller(ParentalShakeController());

    ui::LabelStyle words;
    words.fontSize = 44;
    words.bold = true;
    zv::Text* question = ui::Label("Question", panel->transform(),
                                   ui::Place::Centre(PLATE_CENTRE, PLATE_TEXT_SIZE), {}, words);
    question->lineSpacing = 1.15f;
    // The question may shrink from 44 to 22 to fit the plate, half its full size, unlike the menu
    // labels' 60 %.
    question->resizeTextForBestFit = true;
    question->resizeTextMinSize = 22;
    question->resizeTextMaxSize = words.fontSize;
    auto* numbers = question->gameObject()->AddComponent<ParentalTextNumbers>();
    numbers->NumbersText = question;
    numbers->onePerLine = true;

    display->_parentalTranslation = LoadParentalTranslation();
    display->_parentalAnimator = shake;
    display->_numbersText = numbers;
    display->_normalButtonSprite = ui::LoadSprite("Parental/KeyNormal");
    display->_correctButtonSprite = ui::LoadSprite("Parental/KeyCorrect");
    // Keys are added in ascending order, so the key for a digit sits at index digit - 1.
    for (int digit = 1; digit <= 9; ++digit)
        display->_numbersButtons.emplace_back(BuildKey(panel->transform(), digit));

    control->_parentalUi = display;
    control->_responses = response;
    return control;
}

// Reuses the pop-up for dimming, pop-in and hiding, but passes no frame art. The frame has exactly
// PARENTAL_PANEL_SIZE and the panel fills it, so the key positions match the art.
ParentalGuardedAction* BuildGuardedGate(zv::Transform* parent) {
    Popup gate = BuildPopup("ParentalGate", parent, {}, PARENTAL_PANEL_SIZE);
    // The frame is only the pop-in's holder here; the panel art is the gate's own.
    gate.frame->gameObject()->GetComponent<zv::Image>()->color = zv::Color(1.f, 1.f, 1.f, 0.f);
    auto* guard = gate.root->AddComponent<ParentalGuardedAction>();
    // The guard sits on the very object it is given as its panel, and it is also passed below as
    // the receiver of the panel's answers.
    guard->parentalPanel = gate.root;
    BuildParentalPanel(gate.frame, guard, ui::Place::Fill());
    // Not made with AddPopupClose, which would merely hide the root: closing has to go through
    // Cancel, so that the guard learns the request was dropped.
    ui::ImageButton("ParentalCloseButton", gate.frame, "UI/Buttons/Close",
                    ui::Place::Centre({372.f, 252.f}, {POPUP_CLOSE_SIZE, POPUP_CLOSE_SIZE}),
                    [guard = zv::Ref<ParentalGuardedAction>(guard)] {
                        if (guard) guard->Cancel();
                    });
    return guard;
}

}  // namespace zorvani
