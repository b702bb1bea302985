/*
 * Checks the tuning data of a round: defaults for missing fields, refusal of unusable values, the
 * numbers and names of the kinds, and the settings read when no scene provides them.
 */
#include "fruit_catch/fruit_catch_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zorvani::testing {
namespace {

TEST(FruitCatchDataTest, MissingFieldsKeepTheirDefaults) {
    auto data = nlohmann::json::parse(R"({"number_of_fruits_to_catch": 6})").get<FruitCatchData>();
    EXPECT_EQ(data.number_of_fruits_to_catch, 6);
    EXPECT_FLOAT_EQ(data.fruit_fall_speed, 4.f);
    EXPECT_FLOAT_EQ(data.character_speed, 10.f);
    EXPECT_EQ(data.max_random_fruits_before_correct_one, 3);
}

TEST(FruitCatchDataTest, RefusesTuningThatWouldBreakARound) {
    // Zero, negative and far too large counts are refused, as are speeds that are not positive.
    // The last text has the wrong type, and since the kind of exception may differ between cases,
    // any will do.
    for (const char* text :
         {R"({"number_of_fruits_to_catch": 0})", R"({"number_of_fruits_to_catch": -4})",
          R"({"number_of_fruits_to_catch": 100000})", R"({"fruit_fall_speed": 0})",
          R"({"character_speed": -1})", R"({"fruit_fall_speed": "fast"})"}) {
        SCOPED_TRACE(text);
        EXPECT_ANY_THROW(nlohmann::json::parse(text).get<FruitCatchData>());
    }
}

// The fixture casts plain integers to these kinds, so the numbers must stay put: fruit run from 0
// to 5 and the worm comes after them at 6.
TEST(FruitCatchDataTest, KindsKeepTheirValuesAndNames) {
    EXPECT_EQ(static_cast<int32_t>(CATCHABLE_TYPE::BANANA), 0);
    EXPECT_EQ(static_cast<int32_t>(CATCHABLE_TYPE::PEAR), 5);
    EXPECT_EQ(static_cast<int32_t>(CATCHABLE_TYPE::WORM), 6);
    EXPECT_STREQ(KindName(CATCHABLE_TYPE::GRAPE), "Grape");
    EXPECT_STREQ(KindName(CATCHABLE_TYPE::WORM), "Worm");
}

// This needs a process state with no living settings loader, which is why the missing instance is
// checked before the fallback is read.
TEST(FruitCatchDataTest, WithoutASceneTheDefaultsAreRead) {
    EXPECT_FALSE(FruitCatchSettingsLoader::instance);
    EXPECT_EQ(FruitCatchSettingsLoader::Current().number_of_fruits_to_catch, 10);
}

}  // namespace
}  // namespace zorvani::testing
