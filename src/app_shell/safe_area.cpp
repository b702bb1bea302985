/*
 * Turns the safe area from pixels into anchor fractions and applies them to the panel. It refits
 * on waking, on each enabling and, while enabled, on each size change.
 */
#include "app_shell/safe_area.h"

#include "platform/render/screen.h"

namespace zorvani {

void SafeArea::Awake() {
    if (!SafePanelRect) SafePanelRect = dynamic_cast<zv::RectTransform*>(transform());
    Refit();
}

void SafeArea::OnEnable() {
    Refit();
    _screenToken = zv::Screen::sizeChanged.Subscribe(this, [this] { Refit(); });
}

void SafeArea::OnDisable() {
    zv::Screen::sizeChanged.Unsubscribe(_screenToken);
}

void SafeArea::Refit() {
    lastSafeArea = zv::Screen::safeArea;
    AdjustSafeArea();
}

void SafeArea::AdjustSafeArea() {
    if (!SafePanelRect) return;
    float w = static_cast<float>(zv::Screen::width), h = static_cast<float>(zv::Screen::height);
    // Avoids dividing by zero. On a screen 2000 wide, a safe area from 100 to 1900 gives anchors
    // 0.05 and 0.95.
    if (w <= 0.f || h <= 0.f) return;
    zv::Rect safe = zv::Screen::safeArea;
    zv::Vector2 min{safe.x / w, safe.y / h};
    zv::Vector2 max{(safe.x + safe.width) / w, (safe.y + safe.height) / h};
    SafePanelRect->SetAnchors(min, max);
}

}  // namespace zorvani
