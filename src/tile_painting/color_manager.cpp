/*
 * Keeps the palette and the picked index behind one shared instance. A lookup outside the palette
 * falls back to white, while a selection outside it is refused and leaves the pick as it was.
 */
#include "tile_painting/color_manager.h"

#include <string>

#include "platform/core/log.h"

namespace zorvani {

void ColorManager::Awake() {
    Instance = this;
    WhitenFirst();
    _currentColorIndex = _initialIndexColor;
}

void ColorManager::OnDestroy() {
    // Clears the instance only if it is still this one, so a later manager that took the place
    // keeps it.
    if (Instance.get() == this) Instance.reset();
}

void ColorManager::WhitenFirst() {
    if (isWhiteTheFirstColor && !_colors.empty()) _colors[0] = zv::Color::white();
}

void ColorManager::SetColors(const std::vector<zv::Color>& colors) {
    _colors = colors;
    SetToInitialColor();
}

zv::Color ColorManager::GetColorByIndex(int index) const {
    if (index < 0 || index >= GetColorsAmount()) {
        zv::Log("Tile painting: colour " + std::to_string(index) + " is outside the palette of " +
                std::to_string(GetColorsAmount()));
        return zv::Color::white();
    }
    return _colors[static_cast<std::size_t>(index)];
}

bool ColorManager::SelectColorIndex(int newColorSelected) {
    if (newColorSelected < 0 || newColorSelected >= GetColorsAmount()) return false;
    _currentColorIndex = newColorSelected;
    return true;
}

}  // namespace zorvani
