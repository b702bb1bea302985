/*
 * Maps normalised time to eased progress. Ease picks one function per EaseType out of TABLE and
 * guards both ends before the call, so the table functions may assume t lies between 0 and 1 and
 * need not land on 0 or 1 exactly. The back, elastic, flash and punch entries are thin adapters
 * that take the fields they need from EaseParams and pass them to the public functions below.
 * Those can also be called directly, and then run without the guards in Ease.
 */
#include "platform/anim/easing.h"

#include <array>
#include <cmath>

namespace zv {
namespace {

constexpr float PI = 3.14159265358979323846f;
constexpr float HALF_PI = PI / 2.f;
constexpr float TWO_PI = PI * 2.f;

float Linear(float t, const EaseParams&) {
    return t;
}
float InSine(float t, const EaseParams&) {
    return 1.f - std::cos(t * HALF_PI);
}
float OutSine(float t, const EaseParams&) {
    return std::sin(t * HALF_PI);
}
float InOutSine(float t, const EaseParams&) {
    return -(std::cos(PI * t) - 1.f) / 2.f;
}
float InQuad(float t, const EaseParams&) {
    return t * t;
}
float OutQuad(float t, const EaseParams&) {
    return t * (2.f - t);
}
float InOutQuad(float t, const EaseParams&) {
    // In the second half -2t + 2 runs from 1 down to 0, which mirrors the first half: t = 0.75
    // gives 1 - 0.5 * 0.5 / 2 = 0.875, the counterpart of 0.125 at t = 0.25.
    return t < 0.5f ? 2.f * t * t : 1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f) / 2.f;
}
float InCubic(float t, const EaseParams&) {
    return t * t * t;
}
float OutCubic(float t, const EaseParams&) {
    float u = 1.f - t;
    return 1.f - u * u * u;
}
float InOutCubic(float t, const EaseParams&) {
    if (t < 0.5f) return 4.f * t * t * t;
    float u = -2.f * t + 2.f;
    return 1.f - u * u * u / 2.f;
}
float InQuart(float t, const EaseParams&) {
    return t * t * t * t;
}
float OutQuart(float t, const EaseParams&) {
    float u = 1.f - t;
    return 1.f - u * u * u * u;
}
float InOutQuart(float t, const EaseParams&) {
    if (t < 0.5f) return 8.f * t * t * t * t;
    float u = -2.f * t + 2.f;
    return 1.f - u * u * u * u / 2.f;
}
float InExpo(float t, const EaseParams&) {
    // At t = 0 this is 2^-10, about 0.001; the guard in Ease supplies the exact 0.
    return std::pow(2.f, 10.f * t - 10.f);
}
float OutExpo(float t, const EaseParams&) {
    return 1.f - std::pow(2.f, -10.f * t);
}
float InOutExpo(float t, const EaseParams&) {
    return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                    : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
}
float InCirc(float t, const EaseParams&) {
    // Past t = 1 the root would be of a negative number and give NaN, so this relies on the
    // clamping in Ease.
    return 1.f - std::sqrt(1.f - t * t);
}
float OutCirc(float t, const EaseParams&) {
    return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
}
float InOutCirc(float t, const EaseParams&) {
    if (t < 0.5f) return (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f;
    float u = -2.f * t + 2.f;
    return (std::sqrt(1.f - u * u) + 1.f) / 2.f;
}
float InBack(float t, const EaseParams& p) {
    return EaseInBack(t, p.overshoot);
}
float OutBack(float t, const EaseParams& p) {
    return EaseOutBack(t, p.overshoot);
}
float InOutBack(float t, const EaseParams& p) {
    return EaseInOutBack(t, p.overshoot);
}
float InElastic(float t, const EaseParams& p) {
    return EaseInElastic(t, p.overshoot, p.period);
}
float OutElastic(float t, const EaseParams& p) {
    return EaseOutElastic(t, p.overshoot, p.period);
}
float OutBounce(float t, const EaseParams&) {
    // N is D squared, so the first parabola reaches 1 just at t = 1 / D. Each later branch
    // recentres t on the lowest point of its own arc and lifts it. At t = 2 / D the second arc
    // gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1, so the pieces meet.
    constexpr float N = 7.5625f, D = 2.75f;
    if (t < 1.f / D) return N * t * t;
    if (t < 2.f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}
float InBounce(float t, const EaseParams& p) {
    return 1.f - OutBounce(1.f - t, p);
}
float InOutBounce(float t, const EaseParams& p) {
    // Each half squeezes a whole bounce curve into half the time and half the height, meeting at
    // 0.5.
    return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t, p)) / 2.f
                    : (1.f + OutBounce(2.f * t - 1.f, p)) / 2.f;
}
float Flash(float t, const EaseParams& p) {
    return EaseFlash(t, p.overshoot);
}
float Punch(float t, const EaseParams&) {
    return EasePunch(t);
}

using EaseFn = float (*)(float, const EaseParams&);

// Indexed by EaseType; the order must follow the enumeration.
constexpr std::array<EaseFn, static_cast<std::size_t>(EaseType::Count)> TABLE = {
    Linear,   InSine,     OutSine,     InOutSine, InQuad,     OutQuad,   InOutQuad, InCubic,
    OutCubic, InOutCubic, InQuart,     OutQuart,  InOutQuart, InExpo,    OutExpo,   InOutExpo,
    InCirc,   OutCirc,    InOutCirc,   InBack,    OutBack,    InOutBack, InElastic, OutElastic,
    InBounce, OutBounce,  InOutBounce, Flash,     Punch};

// Curves whose value at t = 1 is not the target.
bool OwnsItsEnd(EaseType type) {
    // Ease must not force these to 1 at the end: Flash may stop anywhere from 0 to 1, and Punch
    // returns to 0.
    return type == EaseType::Flash || type == EaseType::Punch;
}

// s: the phase shift that makes the elastic swing pass through its amplitude.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is raised in place, so the caller goes on with the corrected value. Below 1
    // the swing could not span the distance, and asin would be given an argument above 1.
    if (amplitude < 1.f) {
        amplitude = 1.f;
        return period / 4.f;
    }
    // Solves amplitude * sin(s * 2 pi / period) = 1, so EaseOutElastic works out to 1 - 1 = 0 at t
    // = 0. Amplitude 1 gives period / 4, matching the branch above; amplitude 2 with period 0.3
    // gives 0.3 / 12 = 0.025.
    return period / TWO_PI * std::asin(1.f / amplitude);
}

}  // namespace

EaseParams DefaultEaseParams(EaseType type) {
    if (type == EaseType::InElastic || type == EaseType::OutElastic) return {1.f, 0.3f};
    return {BACK_OVERSHOOT, 0.3f};
}

float Ease(EaseType type, float t) {
    return Ease(type, t, DefaultEaseParams(type));
}

float Ease(EaseType type, float t, const EaseParams& params) {
    auto index = static_cast<std::size_t>(type);
    // A value outside the enumeration acts as linear, without clamping, rather than reading past
    // the table. A negative one turns into a huge index and is caught here too.
    if (index >= TABLE.size()) return t;
    if (t <= 0.f) return 0.f;
    if (t >= 1.f && !OwnsItsEnd(type)) return 1.f;
    // Only Flash and Punch get here with t at or above 1.
    return TABLE[index](t >= 1.f ? 1.f : t, params);
}

float EaseInBack(float t, float s) {
    // With the default s this dips to about -0.1 near t = 0.42 before climbing; s = 0 leaves a
    // plain cubic.
    return (s + 1.f) * t * t * t - s * t * t;
}

float EaseOutBack(float t, float s) {
    float u = t - 1.f;
    return 1.f + (s + 1.f) * u * u * u + s * u * u;
}

float EaseInOutBack(float t, float s) {
    // Each half is drawn at half height, which would halve the dip as well. The larger factor
    // makes up for it: the default s gives c of about 2.595 and a dip of about 0.1 again.
    float c = s * 1.525f;
    if (t < 0.5f) return (2.f * t) * (2.f * t) * ((c + 1.f) * 2.f * t - c) / 2.f;
    float u = 2.f * t - 2.f;
    return (u * u * ((c + 1.f) * u + c) + 2.f) / 2.f;
}

float EaseInElastic(float t, float amplitude, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    // The period is a divisor below, so zero or less falls back to the default.
    if (period <= 0.f) period = 0.3f;
    float s = ElasticShift(amplitude, period);
    return -(amplitude * std::pow(2.f, 10.f * (t - 1.f)) *
             std::sin((t - 1.f - s) * TWO_PI / period));
}

float EaseOutElastic(float t, float amplitude, float period) {
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    if (period <= 0.f) period = 0.3f;
    float s = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.f, -10.f * t) * std::sin((t - s) * TWO_PI / period) + 1.f;
}

float EaseFlash(float t, float count) {
    if (t <= 0.f) return 0.f;
    if (count <= 0.f) count = 1.f;
    t = t > 1.f ? 1.f : t;
    // Odd swings rise from 0 to 1, even ones fall back; the last one may stop part-way.
    float step = 1.f / count;
    float swing = std::ceil(t * count);
    // Swings count from 1. With count 2 and t = 0.75, step is 0.5, swing is 2 and into is 0.25, so
    // the falling half gives 0.5. With the default count, t = 1 lies about 70% into the second
    // swing and gives about 0.3.
    float into = t - step * (swing - 1.f);
    bool rising = static_cast<long>(swing) % 2 != 0;
    return rising ? into / step : 1.f - into / step;
}

float EasePunch(float t) {
    if (t <= 0.f || t >= 1.f) return 0.f;
    // A damped sine with two and a half swings, scaled so its first peak is exactly 1.
    constexpr float DAMPING = 8.f;
    constexpr float OMEGA = 5.f * PI;
    // The slope is zero where tan(OMEGA * t) = OMEGA / DAMPING, which puts the first peak near t =
    // 0.07. Both statics are worked out once, on the first call.
    static const float PEAK_T = std::atan(OMEGA / DAMPING) / OMEGA;
    static const float SCALE = 1.f / (std::exp(-DAMPING * PEAK_T) * std::sin(OMEGA * PEAK_T));
    return SCALE * std::exp(-DAMPING * t) * std::sin(OMEGA * t);
}

}  // namespace zv
