// Easing curves as pure functions of normalised time, all reached through one table.
// No state, no time keeping and no curve editing: tweens and animators decide when to ask.
#pragma once

#include <cstddef>

namespace zv {

enum class EaseType {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    Punch,
    Count
};

// Back overshoot, elastic amplitude and flash count share `overshoot`; elastic uses `period`.
struct EaseParams {
    float overshoot = 1.70158f;
    float period = 0.3f;
};

inline constexpr float BACK_OVERSHOOT = 1.70158f;

// The parameters an ease uses when none are given: back overshoot 1.70158, elastic amplitude 1
// and period 0.3, flash count 1.70158 (so a single flash ends short of the target, as the
// tweening libraries we mirror do).
EaseParams DefaultEaseParams(EaseType type);

// Eased progress for t in [0, 1] (clamped). Every curve gives 0 at 0; every curve but Flash
// and Punch gives exactly 1 at 1. Flash is a triangle wave of `overshoot` half-swings between
// 0 and 1; Punch jumps to 1 almost at once, then rings and settles exactly on 0.
float Ease(EaseType type, float t);
float Ease(EaseType type, float t, const EaseParams& params);

// The parameterised curves, for callers that want them by name.
float EaseInBack(float t, float overshoot = BACK_OVERSHOOT);
float EaseOutBack(float t, float overshoot = BACK_OVERSHOOT);
float EaseInOutBack(float t, float overshoot = BACK_OVERSHOOT);
float EaseInElastic(float t, float amplitude = 1.f, float period = 0.3f);
float EaseOutElastic(float t, float amplitude = 1.f, float period = 0.3f);
float EaseFlash(float t, float count = BACK_OVERSHOOT);
float EasePunch(float t);

}  // namespace zv
