/*
 * Draws random picks from a colour list and reads that list from JSON. The picks of several
 * colours return indices, not colours, and reach distinctness in two ways: one redraws on a
 * repeat, the other removes each pick from a pool of candidates.
 */
#include "common_ui/available_colors.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/random.h"

namespace zorvani {
namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

zv::Color ColorFromJson(const nlohmann::json& j) {
    if (j.is_string()) {
        std::string hex = j.get<std::string>();
        // Seven characters are '#' and six digits, nine add the alpha pair. The search starts at 1
        // to pass over the '#', so "#ff00g0" is refused for its g.
        if ((hex.size() == 7 || hex.size() == 9) && hex[0] == '#' &&
            hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return zv::Color::FromHex(hex.c_str());
        throw std::runtime_error("colour '" + hex + "' is not #rrggbb or #rrggbbaa");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Three numbers mean an opaque colour: [1, 0.5, 0] gets alpha 1.
        float a = j.size() == 4 ? j[3].get<float>() : 1.f;
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), a};
    }
    throw std::runtime_error("a colour is a hex string or an array of 3 or 4 numbers");
}

}  // namespace

int AvailableColors::GetRandomColorIndex() const {
    return zv::Random::Range(0, static_cast<int>(_colors.size()));
}

zv::Color AvailableColors::RandomColor() const {
    if (_colors.empty()) return zv::Color::white();
    return _colors[static_cast<std::size_t>(GetRandomColorIndex())];
}

std::optional<std::vector<int>> AvailableColors::GetRandomColorsWithoutRepeat(int amount) const {
    // The upper limit also guarantees that the loop below can end, as no more distinct indices
    // exist than colours.
    if (amount <= 0 || amount > static_cast<int>(_colors.size())) return std::nullopt;
    std::vector<int> result;
    while (static_cast<int>(result.size()) < amount) {
        int index = GetRandomColorIndex();
        // Draws of 2, 2, 0, 1 for an amount of 3 give {2, 0, 1}.
        if (!Contains(result, index)) result.push_back(index);
    }
    return result;
}

std::optional<std::vector<int>> AvailableColors::GetRandomColorsWithoutRepeatExcludingList(
    int amount, const std::vector<int>& excludes) const {
    int n = static_cast<int>(_colors.size());
    if (amount <= 0 || amount > n) return std::nullopt;
    std::vector<int> candidates;
    // Excluded values outside the list, or repeated ones, have no effect.
    for (int i = 0; i < n; ++i)
        if (!Contains(excludes, i)) candidates.push_back(i);
    std::vector<int> result;
    for (int k = 0; k < amount; ++k) {
        // With 4 colours, {0, 1} excluded and an amount of 3, indices 2 and 3 go first; the pool
        // is then refilled with 0 and 1 for the last pick. Since amount is at most n, a refill is
        // never empty.
        if (candidates.empty())
            for (int i = 0; i < n; ++i)
                if (!Contains(result, i)) candidates.push_back(i);
        int at = zv::Random::Range(0, static_cast<int>(candidates.size()));
        result.push_back(candidates[static_cast<std::size_t>(at)]);
        candidates.erase(candidates.begin() + at);
    }
    return result;
}

void from_json(const nlohmann::json& j, AvailableColors& out) {
    // Filled apart from out, so a bad colour that throws leaves out unchanged.
    std::vector<zv::Color> colors;
    for (const nlohmann::json& c : j.at("_colors")) colors.push_back(ColorFromJson(c));
    out = AvailableColors(std::move(colors));
}

}  // namespace zorvani
