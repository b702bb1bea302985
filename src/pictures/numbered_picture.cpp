/*
 * Extracts the number from a picture's file name by checking the prefix and suffix, then the
 * digits between them.
 */
#include "pictures/numbered_picture.h"

#include <algorithm>
#include <charconv>

namespace zorvani {

std::optional<int> NumberedPictureNumber(std::string_view fileName, std::string_view prefix) {
    constexpr std::string_view SUFFIX = ".png";
    // The <= demands at least one digit: with the prefix "Custom", "Custom.png" has exactly 6 + 4
    // characters and is refused.
    if (fileName.size() <= prefix.size() + SUFFIX.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(SUFFIX))
        return std::nullopt;
    const std::string_view digits =
        fileName.substr(prefix.size(), fileName.size() - prefix.size() - SUFFIX.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

}  // namespace zorvani
