/*
 * Checks random picking from a colour list and the reading of such a list from JSON. The fixture
 * seeds the shared random generator before each test, so the sampled counts do not vary between
 * runs. The tests that pick several colours build a list with Colours and judge the returned
 * indices rather than the colours themselves. The JSON tests go through nlohmann's get, so they
 * exercise the type's own conversion, including how it rejects bad input.
 */
#include "common_ui/available_colors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/random.h"

namespace zorvani::testing {
namespace {

// The red channel tells the colours apart: Colours(3) holds reds of 0, 0.1 and 0.2. Zero gives an
// empty list, which the no-colour checks rely on.
AvailableColors Colours(int n) {
    std::vector<zv::Color> c;
    for (int i = 0; i < n; ++i) c.push_back({i / 10.f, 0.f, 0.f, 1.f});
    return AvailableColors(std::move(c));
}

class AvailableColorsTest : public ::testing::Test {
  protected:
    AvailableColorsTest() { zv::Random::InitState(99); }
};

TEST_F(AvailableColorsTest, RandomIndexCoversTheWholeListUniformly) {
    AvailableColors colors = Colours(5);
    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        int index = colors.GetRandomColorIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 5);
        ++seen[static_cast<std::size_t>(index)];
    }
    // Over 5000 draws each of the five indices is expected 1000 times, with a standard deviation
    // of about 28. A margin of 150 leaves room for chance, yet fails if an end index is drawn only
    // half as often.
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST_F(AvailableColorsTest, RandomColorIsOneOfTheList) {
    AvailableColors colors = Colours(3);
    for (int i = 0; i < 50; ++i) {
        zv::Color c = colors.RandomColor();
        EXPECT_TRUE(std::find(colors.Colors().begin(), colors.Colors().end(), c) !=
                    colors.Colors().end());
    }
    // An empty list has nothing to pick from, so the result falls back to white.
    EXPECT_EQ(Colours(0).RandomColor(), zv::Color::white());
}

TEST_F(AvailableColorsTest, AmountOutsideTheListGivesNoList) {
    AvailableColors colors = Colours(4);
    // Valid amounts run from 1 to the list size, so 0 and 5 are the nearest values outside it.
    // They must give an empty result, not a shortened list.
    for (int amount : {-1, 0, 5, 100}) {
        EXPECT_FALSE(colors.GetRandomColorsWithoutRepeat(amount)) << amount;
        EXPECT_FALSE(colors.GetRandomColorsWithoutRepeatExcludingList(amount, {})) << amount;
        EXPECT_FALSE(colors.GetRandomColorsWithoutRepeatExcludingList(amount, {1})) << amount;
    }
    EXPECT_FALSE(Colours(0).GetRandomColorsWithoutRepeat(1));
}

TEST_F(AvailableColorsTest, WithoutRepeatGivesDistinctIndices) {
    AvailableColors colors = Colours(6);
    for (int amount = 1; amount <= 6; ++amount) {
        auto result = colors.GetRandomColorsWithoutRepeat(amount);
        ASSERT_TRUE(result);
        ASSERT_EQ(static_cast<int>(result->size()), amount);
        std::set<int> distinct(result->begin(), result->end());
        EXPECT_EQ(static_cast<int>(distinct.size()), amount);
        for (int i : *result) EXPECT_TRUE(i >= 0 && i < 6);
    }
}

// Five colours, two excluded, four wanted: the three others first, then one excluded one.
TEST_F(AvailableColorsTest, ExcludedColoursComeOnlyAfterAllOthers) {
    AvailableColors colors = Colours(5);
    std::set<int> lastPicks;
    // Both excluded indices must turn up as the last pick at some point; with a fair choice, 200
    // runs practically never miss one of them.
    for (int run = 0; run < 200; ++run) {
        auto result = colors.GetRandomColorsWithoutRepeatExcludingList(4, {1, 3});
        ASSERT_TRUE(result);
        ASSERT_EQ(result->size(), 4u);
        std::set<int> firstThree(result->begin(), result->begin() + 3);
        EXPECT_EQ(firstThree, (std::set<int>{0, 2, 4}));
        int last = (*result)[3];
        EXPECT_TRUE(last == 1 || last == 3) << last;
        lastPicks.insert(last);
    }
    EXPECT_EQ(lastPicks, (std::set<int>{1, 3}));
}

TEST_F(AvailableColorsTest, ExcludingListEdgeCases) {
    AvailableColors colors = Colours(4);
    struct Case {
        std::vector<int> excludes;
        int amount;
        // Left empty, it skips the order check; otherwise its size also sets how many leading
        // picks are compared.
        std::set<int> firstPicks;  // the indices the first picks must be, in any order
    };
    const Case cases[] = {
        {{}, 4, {0, 1, 2, 3}},          // nothing excluded: a shuffle of everything
        {{0, 1, 2, 3}, 2, {}},          // everything excluded: refilled at once, still distinct
        {{2, 2, 9, -1}, 3, {0, 1, 3}},  // repeats and unknown indices are harmless
    };
    for (const Case& c : cases) {
        auto result = colors.GetRandomColorsWithoutRepeatExcludingList(c.amount, c.excludes);
        ASSERT_TRUE(result);
        ASSERT_EQ(static_cast<int>(result->size()), c.amount);
        std::set<int> distinct(result->begin(), result->end());
        EXPECT_EQ(distinct.size(), result->size());
        if (!c.firstPicks.empty()) {
            std::set<int> first(result->begin(),
                                result->begin() + static_cast<long>(c.firstPicks.size()));
            EXPECT_EQ(first, c.firstPicks);
        }
    }
}

TEST_F(AvailableColorsTest, ReadsHexAndNumberColours) {
    // A colour without an alpha part gets alpha 1. The hex pair 80 is 128, so the second colour's
    // alpha is 128 / 255, about 0.502, which is compared with a tolerance because it is not exact
    // in a float.
    auto colors = nlohmann::json::parse(
                      R"({"_colors": ["#ff0000", "#00ff0080", [0, 0, 1], [0.5, 0.5, 0.5, 0.25]]})")
                      .get<AvailableColors>();
    ASSERT_EQ(colors.Colors().size(), 4u);
    EXPECT_EQ(colors.Colors()[0], (zv::Color{1, 0, 0, 1}));
    EXPECT_NEAR(colors.Colors()[1].a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(colors.Colors()[2], (zv::Color{0, 0, 1, 1}));
    EXPECT_EQ(colors.Colors()[3], (zv::Color{0.5f, 0.5f, 0.5f, 0.25f}));
}

TEST_F(AvailableColorsTest, MalformedColourIsRejected) {
    // Each text is valid JSON, so the exception has to come from the conversion. The fifth one
    // fails on its key, which lacks the leading underscore.
    for (const char* text :
         {R"({"_colors": ["red"]})", R"({"_colors": ["#12345"]})", R"({"_colors": [[1, 2]]})",
          R"({"_colors": [true]})", R"({"colors": []})", R"({"_colors": ["#gg0000"]})"}) {
        EXPECT_ANY_THROW(nlohmann::json::parse(text).get<AvailableColors>()) << text;
    }
}

}  // namespace
}  // namespace zorvani::testing
