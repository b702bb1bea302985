/*
 * Builds a row object whose layout group centres its children side by side, and gives its
 * PointSelector a function that makes one dot with a lit and an unlit picture. The row is still
 * empty when PageDots returns: the dots appear when InstantiatePoints is called on the returned
 * selector.
 */
#include "common_ui/page_dots.h"

#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"

namespace zorvani::ui {

PointSelector* PageDots(zv::Transform* parent, const Place& place, const PageDotsStyle& style,
                        std::span<const char* const> colours) {
    zv::GameObject* go = Panel("Dots", parent, place);
    auto* layout = go->AddComponent<zv::HorizontalLayoutGroup>();
    layout->spacing = style.spacing;
    layout->childAlignment = zv::TextAnchor::MiddleCenter;
    // The group only places the dots; each keeps the square size its template gives it.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;

    auto* dots = go->AddComponent<PointSelector>();
    const std::string base = "UI/Dots/Dot" + style.colour;
    const float size = style.size;
    // Captures copies, because the template runs after this function's locals are gone.
    dots->_pointTemplate = [base, size](zv::Transform* row) {
        zv::GameObject* dot = Panel("Dot", row, Place::Centre({}, {size, size}));
        auto* slider = dot->AddComponent<PointSlider>();
        slider->_onImage = Picture("On", dot->transform(), base + "On", Place::Fill());
        slider->_offImage = Picture("Off", dot->transform(), base + "Off", Place::Fill());
        slider->_onImage->raycastTarget = false;
        slider->_offImage->raycastTarget = false;
        return dot;
    };
    if (!colours.empty()) {
        dots->allowDiferentColors = true;
        for (const char* colour : colours) {
            std::string name = "UI/Dots/Dot";
            name += colour;
            // Off comes first, matching the field order of PointSliderColors.
            dots->colorSprites.push_back({LoadSprite(name + "Off"), LoadSprite(name + "On")});
        }
    }
    return dots;
}

}  // namespace zorvani::ui
