// Pieces the menu screens share: language button, localized and rich labels, pop-up frames.
// Leaves out behaviour: the scene builders wire it.
#pragma once

#include <string>
#include <string_view>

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
