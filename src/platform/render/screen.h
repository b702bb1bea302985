// The screen the game is shown on: size in pixels, safe area, full-screen flag, size changes.
// Set by the display backend (or --size in headless runs); read by layout code.
#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace zv {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.f;
    static inline bool fullScreen = false;
    // Pixels, bottom-left origin. The desktop has no notch: the whole screen unless a test sets it.
    static inline Rect safeArea{0, 0, 1280, 720};
    // Raised by SetSize when the size really changed (a resized window, a rotated phone), between
    // frames, so screen fitting is redone before the next frame lays out and hit-tests the UI.
    static inline Event<> sizeChanged;
    static void SetSize(int w, int h) {
        const bool changed = w != width || h != height;
        width = w;
        height = h;
        safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        if (changed) sizeChanged.Raise();
    }
};

}  // namespace zv
