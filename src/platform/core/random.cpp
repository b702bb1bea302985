/*
 * Advances one global state with each draw, so results depend on the seed and on the order of
 * calls across integers, floats and points alike.
 */
#include "platform/core/random.h"

#include <cmath>

namespace zv {
namespace {
// xoshiro256** seeded by splitmix64.
uint64_t g_state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    for (auto& s : g_state) s = SplitMix(seed);
}

uint64_t Random::NextBits() {
    uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the difference can exceed int; Range(3, 7) gives span 4 and
    // results 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextBits() % span));
}

float Random::value() {
    // The top 24 bits fit a float exactly, and dividing by 16777215 lets the largest draw reach 1.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1ull << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, enclosing a
    // quarter of the disc.
    float a = Range(0.f, 2.f * Mathf::PI), r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace zv
