/*
 * Widens a background to its root canvas and refits it when the canvas width changes.
 * ResizeBackground remembers the original size and the width it fitted to; LateUpdate and Idle
 * compare that width with the current one.
 */
#include "app_shell/auto_sizer_background.h"

#include "platform/ui/canvas.h"

namespace zorvani {

void AutoSizerBackground::Awake() {
    if (!_backgroundRectTransform)
        _backgroundRectTransform = dynamic_cast<zv::RectTransform*>(transform());
}

zv::RectTransform* AutoSizerBackground::RootRect() const {
    zv::Canvas* canvas = GetComponentInParent<zv::Canvas>();
    return canvas ? canvas->rootCanvas()->rectTransform() : nullptr;
}

void AutoSizerBackground::ResizeBackground() {
    if (!_backgroundRectTransform) return;
    zv::RectTransform* root = RootRect();
    if (!root) return;
    // Taken once, before the first widening; a later fit would otherwise start from an already
    // widened size.
    if (!_ownSizeKnown) {
        _ownSize = _backgroundRectTransform->sizeDelta();
        _ownSizeKnown = true;
    }
    _backgroundRectTransform->set_sizeDelta(_ownSize);
    float width = root->sizeDelta().x;
    // Recorded even when no widening follows, or LateUpdate would refit on every frame.
    _fittedToWidth = width;
    if (width > _backgroundRectTransform->rect().width)
        _backgroundRectTransform->set_sizeDelta({width, 0.f});
}

void AutoSizerBackground::LateUpdate() {
    zv::RectTransform* root = RootRect();
    if (_ownSizeKnown && root && root->sizeDelta().x != _fittedToWidth) ResizeBackground();
}

bool AutoSizerBackground::Idle() const {
    zv::RectTransform* root = RootRect();
    return !_ownSizeKnown || !root || root->sizeDelta().x == _fittedToWidth;
}

}  // namespace zorvani
