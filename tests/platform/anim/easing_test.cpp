/*
 * Checks the easing functions at tabulated points, at both ends of their range and under
 * non-default parameters. One loop compares Ease with a table of expected values at five fixed
 * times; another walks the enum up to Count, so it also reaches Flash and Punch, which have no
 * table row. The remaining tests call the Back, Elastic, Flash and Punch functions directly,
 * because their shape depends on arguments or on where the peak falls. The tests share only
 * constants, so their order does not matter.
 */
#include "platform/anim/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace zv {
namespace {

struct Sample {
    EaseType type;
    const char* name;
    // Matched by position with TIMES, so a time added or moved there needs the same change in each
    // row. A row with too few numbers still compiles, its tail filled with zeros.
    std::array<float, 5> values;  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Reference values from the published closed forms, computed apart from this code.
const Sample SAMPLES[] = {
    {EaseType::Linear, "Linear", {0.100000f, 0.250000f, 0.500000f, 0.750000f, 0.900000f}},
    {EaseType::InSine, "InSine", {0.012312f, 0.076120f, 0.292893f, 0.617317f, 0.843566f}},
    {EaseType::OutSine, "OutSine", {0.156434f, 0.382683f, 0.707107f, 0.923880f, 0.987688f}},
    {EaseType::InOutSine, "InOutSine", {0.024472f, 0.146447f, 0.500000f, 0.853553f, 0.975528f}},
    {EaseType::InQuad, "InQuad", {0.010000f, 0.062500f, 0.250000f, 0.562500f, 0.810000f}},
    {EaseType::OutQuad, "OutQuad", {0.190000f, 0.437500f, 0.750000f, 0.937500f, 0.990000f}},
    {EaseType::InOutQuad, "InOutQuad", {0.020000f, 0.125000f, 0.500000f, 0.875000f, 0.980000f}},
    {EaseType::InCubic, "InCubic", {0.001000f, 0.015625f, 0.125000f, 0.421875f, 0.729000f}},
    {EaseType::OutCubic, "OutCubic", {0.271000f, 0.578125f, 0.875000f, 0.984375f, 0.999000f}},
    {EaseType::InOutCubic, "InOutCubic", {0.004000f, 0.062500f, 0.500000f, 0.937500f, 0.996000f}},
    {EaseType::InQuart, "InQuart", {0.000100f, 0.003906f, 0.062500f, 0.316406f, 0.656100f}},
    {EaseType::OutQuart, "OutQuart", {0.343900f, 0.683594f, 0.937500f, 0.996094f, 0.999900f}},
    {EaseType::InOutQuart, "InOutQuart", {0.000800f, 0.031250f, 0.500000f, 0.968750f, 0.999200f}},
    {EaseType::InExpo, "InExpo", {0.001953f, 0.005524f, 0.031250f, 0.176777f, 0.500000f}},
    {EaseType::OutExpo, "OutExpo", {0.500000f, 0.823223f, 0.968750f, 0.994476f, 0.998047f}},
    {EaseType::InOutExpo, "InOutExpo", {0.001953f, 0.015625f, 0.500000f, 0.984375f, 0.998047f}},
    {EaseType::InCirc, "InCirc", {0.005013f, 0.031754f, 0.133975f, 0.338562f, 0.564110f}},
    {EaseType::OutCirc, "OutCirc", {0.435890f, 0.661438f, 0.866025f, 0.968246f, 0.994987f}},
    {EaseType::InOutCirc, "InOutCirc", {0.010102f, 0.066987f, 0.500000f, 0.933013f, 0.989898f}},
    {EaseType::InBack, "InBack", {-0.014314f, -0.064137f, -0.087698f, 0.182590f, 0.591172f}},
    {EaseType::OutBack, "OutBack", {0.408828f, 0.817410f, 1.087697f, 1.064137f, 1.014314f}},
    {EaseType::InOutBack, "InOutBack", {-0.037519f, -0.099682f, 0.500000f, 1.099682f, 1.037519f}},
    {EaseType::InElastic, "InElastic", {0.001953f, -0.005524f, -0.015625f, 0.088388f, -0.250000f}},
    {EaseType::OutElastic, "OutElastic", {1.250000f, 0.911612f, 1.015625f, 1.005524f, 0.998047f}},
    {EaseType::InBounce, "InBounce", {0.011875f, 0.027344f, 0.234375f, 0.527344f, 0.924375f}},
    {EaseType::OutBounce, "OutBounce", {0.075625f, 0.472656f, 0.765625f, 0.972656f, 0.988125f}},
    {EaseType::InOutBounce, "InOutBounce", {0.030000f, 0.117188f, 0.500000f, 0.882812f, 0.970000f}},
};
constexpr std::array<float, 5> TIMES = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

// The tolerance leaves room for the six-decimal rounding of the table and for float error inside
// the curves.
TEST(EasingTest, MatchesTheStandardFormulasAtSamplePoints) {
    for (const Sample& s : SAMPLES)
        for (std::size_t i = 0; i < TIMES.size(); ++i)
            EXPECT_NEAR(Ease(s.type, TIMES[i]), s.values[i], 2e-5f)
                << s.name << " at t=" << TIMES[i];
}

TEST(EasingTest, EveryCurveStartsAtZeroAndAllButFlashAndPunchEndExactlyAtOne) {
    // Casting each index relies on the enum values running from 0 without gaps and on Count coming
    // last. A curve added before Count is then tested here with no further edit.
    for (int i = 0; i < static_cast<int>(EaseType::Count); ++i) {
        auto type = static_cast<EaseType>(i);
        EXPECT_EQ(Ease(type, 0.f), 0.f) << "type " << i;
        EXPECT_EQ(Ease(type, -3.f), 0.f) << "type " << i << " clamps below 0";
        // These two do not finish on 1: Flash with its default count stops at 0.298413 and Punch
        // returns to 0. Their ends are checked in their own tests.
        if (type == EaseType::Flash || type == EaseType::Punch) continue;
        EXPECT_EQ(Ease(type, 1.f), 1.f) << "type " << i;
        EXPECT_EQ(Ease(type, 7.f), 1.f) << "type " << i << " clamps above 1";
    }
}

TEST(EasingTest, OvershootShapesTheBackCurves) {
    // With no overshoot the back curves are the cubic ones.
    EXPECT_NEAR(EaseOutBack(0.3f, 0.f), Ease(EaseType::OutCubic, 0.3f), 1e-6f);
    EXPECT_NEAR(EaseInBack(0.3f, 0.f), Ease(EaseType::InCubic, 0.3f), 1e-6f);
    // At half time the out-back curve is 0.875 + 0.125 × overshoot, so an overshoot of 3 gives
    // 1.25 against about 1.0877 for the default.
    EXPECT_GT(EaseOutBack(0.5f, 3.f), EaseOutBack(0.5f, BACK_OVERSHOOT));
    // An explicit zero must count as no overshoot, not as a request for the default: 1 - 0.5³ is
    // 0.875, where the default would give about 1.0877.
    EXPECT_NEAR(Ease(EaseType::OutBack, 0.5f, {0.f, 0.f}), 0.875f, 1e-6f);
}

TEST(EasingTest, ElasticAmplitudeAndPeriod) {
    // Amplitude below 1 behaves as 1; a longer period swings fewer times.
    EXPECT_NEAR(EaseOutElastic(0.1f, 0.5f, 0.3f), EaseOutElastic(0.1f, 1.f, 0.3f), 1e-6f);
    // The decay is 2^-1 = 0.5 and the sine is sin(30°) = 0.5, so the result is 1 + 0.5 × 0.5 =
    // 1.25.
    EXPECT_NEAR(EaseOutElastic(0.1f, 1.f, 0.3f), 1.25f, 1e-5f);
    EXPECT_NE(EaseOutElastic(0.1f, 1.f, 0.6f), EaseOutElastic(0.1f, 1.f, 0.3f));
}

TEST(EasingTest, FlashSwingsBetweenStartAndEndCountTimes) {
    struct Case {
        float count, t, expected;
    };
    // Multiplying count by t gives the number of swings made so far. For count 4 at 0.375 that is
    // 1.5: one swing up and half of one back, hence 0.5.
    const Case cases[] = {
        {1.f, 0.5f, 0.5f},
        {1.f, 1.f, 1.f},  // one swing is linear
        {2.f, 0.25f, 0.5f},
        {2.f, 0.5f, 1.f},  // up...
        {2.f, 0.75f, 0.5f},
        {2.f, 1.f, 0.f},  // ...and back: an even count ends at the start
        {3.f, 1.f, 1.f},
        {4.f, 0.375f, 0.5f},               // an odd count ends at the end
        {BACK_OVERSHOOT, 1.f, 0.298413f},  // the default stops part-way back
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseFlash(c.t, c.count), c.expected, 1e-5f) << c.count << " @ " << c.t;
    EXPECT_NEAR(Ease(EaseType::Flash, 1.f), 0.298413f, 1e-5f);
}

TEST(EasingTest, PunchPeaksEarlyThenRingsDownToExactlyZero) {
    float peak = 0.f, peakT = 0.f, lateMax = 0.f;
    // The end point is left out of the scan because it is checked exactly below. A step of 0.001
    // is fine enough to land within 1e-4 of the peak.
    for (int i = 1; i < 1000; ++i) {
        float t = static_cast<float>(i) / 1000.f;
        float v = EasePunch(t);
        if (v > peak) {
            peak = v;
            peakT = t;
        }
        // The absolute value matters, as the ringing also goes below zero.
        if (t > 0.5f) lateMax = std::max(lateMax, std::fabs(v));
    }
    EXPECT_NEAR(peak, 1.f, 1e-4f);
    EXPECT_LT(peakT, 0.1f) << "reaches the punch almost at once";
    EXPECT_LT(EasePunch(0.3f), -0.1f) << "springs back past the start";
    EXPECT_LT(lateMax, 0.05f) << "has settled in the second half";
    // Exact equality, because any remainder would leave the animated property slightly off its
    // start for good.
    EXPECT_EQ(EasePunch(1.f), 0.f);
    EXPECT_EQ(Ease(EaseType::Punch, 1.f), 0.f);
}

}  // namespace
}  // namespace zv
