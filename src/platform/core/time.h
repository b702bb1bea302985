// Frame time as the games read it: scaled and unscaled deltas, a smoothed delta, the time scale.
// The frame loop advances it; nothing here reads a clock. Clocks are double so that adding a
// 1/60 s frame still moves them after months of running; a float stops near 524,288 s.
#pragma once

namespace zv {

struct Time {
    static inline float deltaTime = 0.f;
    static inline float unscaledDeltaTime = 0.f;
    static inline float smoothDeltaTime = 0.f;
    static inline float timeScale = 1.f;
    static inline double time = 0.0;          // scaled seconds since start
    static inline double unscaledTime = 0.0;  // real seconds of frames since start
    static inline double realtimeSinceStartup = 0.0;
    static inline int frameCount = 0;
    static inline float maximumDeltaTime = 1.f / 3.f;

    // Called once per frame by the loop with the real frame duration.
    static void Advance(float realDelta) {
        float dt = realDelta > maximumDeltaTime ? maximumDeltaTime : realDelta;
        unscaledDeltaTime = dt;
        deltaTime = dt * timeScale;
        smoothDeltaTime =
            frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
        time += deltaTime;
        unscaledTime += dt;
        realtimeSinceStartup += realDelta;
        ++frameCount;
    }
    static void Reset() {
        deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.f;
        time = unscaledTime = realtimeSinceStartup = 0.0;
        timeScale = 1.f;
        frameCount = 0;
    }
};

}  // namespace zv
