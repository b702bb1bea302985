/*
 * Builds widgets shared by the menu screens and keeps their text inside its boxes. Labels get a
 * shrink range from their font size, and SameTextSize can then level a group by lowering each
 * label's upper limit to the smallest fitted size. Pop-ups are a dimmed root with an animated
 * frame inside it, so switching the root on or off is all it takes to show or hide one.
 */
#include "app_shell/scenes/menu_widgets.h"

#include <algorithm>

#include "common_ui/effect_clips.h"
#include "common_ui/panel_animation.h"
#include "localization/button_change_language.h"
#include "localization/localize_widgets.h"
#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rich_text.h"

namespace zorvani {
namespace {

// Sets the range for best fit from the current font size, which must therefore be set first. Size
// 40 may shrink to 24; size 24 to 14, as the division drops the fraction; below 20 the floor of 12
// takes over.
void FitTranslations(zv::Text& label) {
    label.resizeTextMaxSize = label.fontSize;
    label.resizeTextMinSize = std::max(12, label.fontSize * 3 / 5);
    label.resizeTextForBestFit = true;
}

}  // namespace

zv::Button* BuildLanguageButton(zv::Transform* parent, const ui::Place& place) {
    zv::Button* button = ui::ImageButton("LanguageButton", parent, "UI/Buttons/Language", place);
    button->gameObject()->AddComponent<ButtonChangeLanguage>();
    // The flag's numbers are drawn for a button 150 wide and scale with the actual width. At 150
    // the flag reaches 46 + 43 = 89 from the centre, 14 beyond the button's edge.
    const float scale = place.size.x / 150.f;
    zv::Image* flag =
        ui::Picture("Flag", button->transform(), {},
                    ui::Place::Centre({46.f * scale, -46.f * scale}, {86.f * scale, 60.f * scale}));
    flag->raycastTarget = false;
    flag->gameObject()->AddComponent<LocalizeImage>(LocalizationSpritesIds::FlagImage);
    return button;
}

zv::Text* LocalizedLabel(std::string name, zv::Transform* parent, const ui::Place& place,
                         LocalizationIds id, const ui::LabelStyle& style) {
    zv::Text* label = ui::Label(std::move(name), parent, place, {}, style);
    FitTranslations(*label);
    label->gameObject()->AddComponent<LocalizeText>(id);
    return label;
}

// Starts from a bare panel, so the style's fields are copied by hand; a field added to LabelStyle
// has no effect here until it is copied too.
zv::RichText* RichLabel(std::string name, zv::Transform* parent, const ui::Place& place,
                        const ui::LabelStyle& style) {
    zv::GameObject* go = ui::Panel(std::move(name), parent, place);
    auto* label = go->AddComponent<zv::RichText>();
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->alignment = style.alignment;
    label->fontStyle = style.bold ? zv::FontStyle::Bold : zv::FontStyle::Normal;
    FitTranslations(*label);
    return label;
}

// Works only when some text differs from the last fitted set. Missing labels count as empty
// strings, which keeps the indices of all three lists aligned.
void SameTextSize::LateUpdate() {
    std::vector<std::string> texts;
    texts.reserve(labels.size());
    for (const zv::Ref<zv::Text>& label : labels)
        texts.push_back(label ? label->text : std::string());
    if (texts == _fittedTexts) return;
    // The original limits are recorded before the first shrink. Reading them later would take the
    // shrunken size for the label's own, and text could never grow back.
    if (_largest.size() != labels.size()) {
        _largest.clear();
        for (const zv::Ref<zv::Text>& label : labels)
            _largest.push_back(label ? label->resizeTextMaxSize : 0);
    }
    int smallest = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        zv::Text* label = labels[i].get();
        if (!label || label->text.empty()) continue;
        // Each label is measured at its full limit again. If the best fits are 24 and 19, both end
        // at 19; a language that fits at 22 and 24 then brings both to 22.
        label->resizeTextMaxSize = _largest[i];
        const int size = label->cachedFontSize();
        smallest = smallest == 0 ? size : std::min(smallest, size);
    }
    // Zero means that no label had text, and the limits stay as they are. The minimum keeps a
    // label with a smaller limit from being enlarged.
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (zv::Text* label = labels[i].get(); label && smallest > 0)
            label->resizeTextMaxSize = std::min(_largest[i], smallest);
    _fittedTexts = std::move(texts);
}

// Makes the same comparison as LateUpdate, without building a list; the two must keep the same
// rule for missing labels.
bool SameTextSize::Idle() const {
    if (_fittedTexts.size() != labels.size()) return false;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const zv::Text* label = labels[i].get();
        if (label ? label->text != _fittedTexts[i] : !_fittedTexts[i].empty()) return false;
    }
    return true;
}

// Returns null when the list is empty or its first label is null, as there is no object to carry
// the component. Null entries further on are kept and skipped during fitting.
SameTextSize* SetAtOneSize(std::vector<zv::Text*> labels) {
    if (labels.empty() || !labels.front()) return nullptr;
    auto* same = labels.front()->gameObject()->AddComponent<SameTextSize>();
    for (zv::Text* label : labels) same->labels.emplace_back(label);
    return same;
}

Popup BuildPopup(std::string name, zv::Transform* parent, std::string_view frameArt,
                 zv::Vector2 size) {
    zv::Image* dim = ui::FullScreenImage(std::move(name), parent, POPUP_DIM);
    zv::Image* frame =
        ui::Picture("Frame", dim->transform(), frameArt, ui::Place::Centre({}, size));
    frame->gameObject()->AddComponent<zv::CanvasGroup>();
    frame->gameObject()->AddComponent<zv::Animator>()->set_controller(PanelAnimatorController());
    frame->gameObject()->AddComponent<PanelAnimation>();
    // Hidden last, once the frame and its components are in place; callers can go on adding
    // children to the hidden pop-up.
    dim->gameObject()->SetActive(false);
    return {dim->gameObject(), frame->transform()};
}

zv::Button* AddPopupClose(const Popup& popup, std::string name, zv::Vector2 position) {
    zv::Ref<zv::GameObject> root(popup.root);
    return ui::ImageButton(std::move(name), popup.frame, "UI/Buttons/Close",
                           ui::Place::Centre(position, {POPUP_CLOSE_SIZE, POPUP_CLOSE_SIZE}),
                           [root] {
                               if (root) root->SetActive(false);
                           });
}

}  // namespace zorvani
