/*
 * Reads and checks the round's settings and gives the rest of the game one place to get them.
 * Current returns the settings of the loader that last woke up, or built-in defaults when there is
 * none, so callers need no null check.
 */
#include "fruit_catch/fruit_catch_data.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zorvani {

// The switch has no default, which lets compilers warn when a new kind lacks a name. The last
// return covers numbers cast from outside the enumeration.
const char* KindName(CATCHABLE_TYPE type) {
    switch (type) {
        case CATCHABLE_TYPE::BANANA:
            return "Banana";
        case CATCHABLE_TYPE::APPLE:
            return "Apple";
        case CATCHABLE_TYPE::GRAPE:
            return "Grape";
        case CATCHABLE_TYPE::LEMON:
            return "Lemon";
        case CATCHABLE_TYPE::ORANGE:
            return "Orange";
        case CATCHABLE_TYPE::PEAR:
            return "Pear";
        case CATCHABLE_TYPE::WORM:
            return "Worm";
    }
    return "Unknown";
}

void from_json(const nlohmann::json& j, FruitCatchData& out) {
    // Resetting first means a missing key takes its default, not a value left from an earlier
    // read.
    out = FruitCatchData{};
    out.fruit_fall_speed = j.value("fruit_fall_speed", out.fruit_fall_speed);
    out.character_speed = j.value("character_speed", out.character_speed);
    out.max_random_fruits_before_correct_one =
        j.value("max_random_fruits_before_correct_one", out.max_random_fruits_before_correct_one);
    out.number_of_fruits_to_catch =
        j.value("number_of_fruits_to_catch", out.number_of_fruits_to_catch);
    // A basket that needs no fruit, or a fall that never reaches it, is no round at all.
    if (out.number_of_fruits_to_catch < 1 || out.number_of_fruits_to_catch > 1000)
        throw std::invalid_argument("number_of_fruits_to_catch out of range");
    // Written as a negated comparison so that NaN is rejected as well.
    if (!(out.fruit_fall_speed > 0.f) || out.fruit_fall_speed > 1000.f)
        throw std::invalid_argument("fruit_fall_speed out of range");
    if (!(out.character_speed > 0.f) || out.character_speed > 1000.f)
        throw std::invalid_argument("character_speed out of range");
}

// The reference may point into the live loader, so read it afresh instead of keeping it past the
// loader's life.
const FruitCatchData& FruitCatchSettingsLoader::Current() {
    static const FruitCatchData defaults;
    return instance ? instance->settings : defaults;
}

void FruitCatchSettingsLoader::Awake() {
    instance = this;
}

void FruitCatchSettingsLoader::OnDestroy() {
    // A loader that has already been replaced must not clear its successor.
    if (instance.get() == this) instance = {};
}

}  // namespace zorvani
