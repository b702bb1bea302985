// One seedable generator for the whole game, so tests and --seed runs repeat exactly.
// Our own small generator and ranges, so results match on every standard library.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace zv {

class Random {
  public:
    static void InitState(uint64_t seed);
    // Integers: min inclusive, max exclusive (max <= min gives min).
    static int Range(int minInclusive, int maxExclusive);
    // Floats: both ends inclusive.
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
    static uint64_t NextBits();
};

}  // namespace zv
