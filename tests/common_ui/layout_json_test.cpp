/*
 * Checks the helpers that read numbers, points, sizes and lists from layout JSON and throw on bad
 * input. Single numbers are tried first at the edges of their range, then the two-field readers
 * built from such numbers, and last the bounds on list length.
 */
#include "common_ui/layout_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zorvani::testing {
namespace {

// The edges of what a layout number may be: the limit itself, just past it, zero, signs and
// values that are not numbers at all.
TEST(LayoutJsonTest, CoordinatesAndExtentsKeepToTheCanvasRange) {
    struct Case {
        const char* what;
        nlohmann::json value;
        // Whether each reader accepts the value. An extent must also be above zero, so 0 and -12.5
        // are good coordinates but no extents.
        bool coordinate, extent;
    };
    const Case cases[] = {
        {"zero", 0, true, false},
        {"negative", -12.5, true, false},
        {"positive", 3, true, true},
        {"at the limit", layout::MAX_EXTENT, true, true},
        {"below minus the limit", -layout::MAX_EXTENT - 1.f, false, false},
        {"past the limit", layout::MAX_EXTENT + 1.f, false, false},
        {"overflows a float", 1e300, false, false},
        {"a string", "7", false, false},
        {"null", nullptr, false, false},
    };
    for (const Case& c : cases) {
        nlohmann::json j{{"v", c.value}};
        if (c.coordinate)
            EXPECT_EQ(layout::Coordinate(j, "v"), c.value.get<float>()) << c.what;
        else
            EXPECT_ANY_THROW(layout::Coordinate(j, "v")) << c.what;
        if (c.extent)
            EXPECT_EQ(layout::Extent(j, "v"), c.value.get<float>()) << c.what;
        else
            EXPECT_ANY_THROW(layout::Extent(j, "v")) << c.what;
    }
    EXPECT_ANY_THROW(layout::Coordinate(nlohmann::json::object(), "v")) << "missing";
}

TEST(LayoutJsonTest, PointsAndSizesReadTheirTwoFields) {
    nlohmann::json j = nlohmann::json::parse(R"({"x":-4,"y":9,"width":20,"height":30})");
    EXPECT_EQ(layout::Point(j), zv::Vector2(-4.f, 9.f));
    EXPECT_EQ(layout::Size(j), zv::Vector2(20.f, 30.f));
    // Zero is refused as a height, as it is for any extent.
    j["height"] = 0;
    EXPECT_ANY_THROW(layout::Size(j));
    // With x still present, a missing y is enough to refuse the point.
    j.erase("y");
    EXPECT_ANY_THROW(layout::Point(j));
}

TEST(LayoutJsonTest, ListsHoldOneToTheMostEntries) {
    struct Case {
        const char* text;
        bool good;
    };
    // The limit passed below is 3, so lists of one and three entries pass while none or four
    // throw, as do a number, an object and a missing key.
    const Case cases[] = {
        {R"({"l":[1]})", true}, {R"({"l":[1,2,3]})", true},
        {R"({"l":[]})", false}, {R"({"l":[1,2,3,4]})", false},
        {R"({"l":7})", false},  {R"({"l":{"a":1}})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        nlohmann::json j = nlohmann::json::parse(c.text);
        // Comparing addresses shows that List returns a reference to the array inside the document
        // and not a copy.
        if (c.good)
            EXPECT_EQ(&layout::List(j, "l", 3), &j.at("l")) << c.text;
        else
            EXPECT_ANY_THROW(layout::List(j, "l", 3)) << c.text;
    }
}

}  // namespace
}  // namespace zorvani::testing
