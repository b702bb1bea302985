// Pieces the menu screens share: language button, localized and rich labels, pop-up frames.
// Leaves out behaviour: the scene builders wire it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common_ui/ui_builders.h"
#include "localization/localization_ids.h"
#include "platform/core/math.h"

namespace zv {
class RichText;
}

namespace zorvani {

// The art's ink, dimming what lies behind a pop-up.
inline constexpr zv::Color POPUP_DIM{0.18f, 0.137f, 0.275f, 0.55f};
inline constexpr zv::Color LABEL_WHITE{1.f, 1.f, 1.f, 1.f};
inline constexpr float POPUP_CLOSE_SIZE = 110.f;

// The globe button with the current language's flag on its corner.
zv::Button* BuildLanguageButton(zv::Transform* parent, const ui::Place& place);

// Labels whose text comes from a dictionary shrink (to 60 % at most) until the translation fits
// their box, so boxes are sized for the text's lines at full size.
// A label that shows the text of `id` in the current language.
zv::Text* LocalizedLabel(std::string name, zv::Transform* parent, const ui::Place& place,
                         LocalizationIds id, const ui::LabelStyle& style = {});
// A rich-text label that takes taps (for its links).
zv::RichText* RichLabel(std::string name, zv::Transform* parent, const ui::Place& place,
                        const ui::LabelStyle& style = {});

// The welcome frame's ribbon face, in frame units from the frame's centre (Menu/WelcomePopup):
// a title box there stays clear of the face's rounded ends and the hearts on its tails, with a
// little room for drawn text that comes out wider than measured.
inline constexpr zv::Vector2 WELCOME_RIBBON_CENTRE{0.f, 198.f};
inline constexpr zv::Vector2 WELCOME_RIBBON_TITLE{360.f, 64.f};

// Paragraphs of one panel set at one size: each label's best fit is worked out on its own, and
// all of them take the smallest, again whenever a text changes (a language change).
class SameTextSize : public zv::Behaviour {
  public:
    std::vector<zv::Ref<zv::Text>> labels;

  protected:
    void LateUpdate() override;
    bool Idle() const override;

  private:
    std::vector<std::string> _fittedTexts;
    std::vector<int> _largest;  // each label's own size limit
};
// Adds SameTextSize for `labels` to the first label's object.
SameTextSize* SetAtOneSize(std::vector<zv::Text*> labels);

struct Popup {
    zv::GameObject* root;  // the dimmed screen; hidden until shown
    zv::Transform* frame;  // the frame picture, which pops in each time the root is shown
};
// A frame picture of `size` centred over a dim that swallows taps; the root starts hidden.
Popup BuildPopup(std::string name, zv::Transform* parent, std::string_view frameArt,
                 zv::Vector2 size);
// A close button on the frame that hides the pop-up.
zv::Button* AddPopupClose(const Popup& popup, std::string name, zv::Vector2 position);

}  // namespace zorvani
