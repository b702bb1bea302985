// A colour list data asset and the random picks games make from it (one colour, or several
// distinct ones that avoid some until the rest are used up). Leaves out what the colours tint.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace zorvani {

class AvailableColors {
  public:
    AvailableColors() = default;
    explicit AvailableColors(std::vector<zv::Color> colors) : _colors(std::move(colors)) {}

    const std::vector<zv::Color>& Colors() const { return _colors; }

    // Uniform in [0, number of colours); 0 for an empty list.
    int GetRandomColorIndex() const;
    // The colour at GetRandomColorIndex(); white for an empty list.
    zv::Color RandomColor() const;
    // `amount` distinct indices in drawing order; none when `amount` is not in 1..size.
    std::optional<std::vector<int>> GetRandomColorsWithoutRepeat(int amount) const;
    // `amount` distinct indices; the excluded ones only once every other one is used.
    std::optional<std::vector<int>> GetRandomColorsWithoutRepeatExcludingList(
        int amount, const std::vector<int>& excludes) const;

  private:
    std::vector<zv::Color> _colors;
};

// {"_colors": [...]} where each colour is "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in
// 0..1.
void from_json(const nlohmann::json& j, AvailableColors& out);

}  // namespace zorvani
