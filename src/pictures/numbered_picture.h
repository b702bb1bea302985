// The names the app gives the pictures it keeps for the family: a prefix, a number, ".png"
// ("Custom3.png", "Monster12.png"). Leaves out folders: each feature keeps its own.
#pragma once

#include <optional>
#include <string_view>

namespace zorvani {

// The number in `prefix` + digits + ".png", or nothing for any other name (another case, a
// sign, a folder part, "..", a number too large for an int).
std::optional<int> NumberedPictureNumber(std::string_view fileName, std::string_view prefix);

}  // namespace zorvani
