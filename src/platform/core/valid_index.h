// Indices that come from outside the code (a stored setting, scene data, a script) checked
// against the list they pick from. Leaves out clamping to the nearest: an odd index means the
// list changed, and its first entry is the one a child expects.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/log.h"

namespace zv {

// `index` when it lies in [0, count), else 0 with the line
// "<what> <index> is outside the <count> <things>; opening the first".
inline int ValidIndexOrFirst(int index, int count, std::string_view what, std::string_view things) {
    if (index >= 0 && index < count) return index;
    std::string line(what);
    line += ' ';
    line += std::to_string(index);
    line += " is outside the ";
    line += std::to_string(count);
    line += ' ';
    line += things;
    line += "; opening the first";
    Log(line);
    return 0;
}

}  // namespace zv
