#include "app_shell/auto_sizer_background.h"

#include "platform/ui/canvas.h"

namespace zorvani {

void AutoSizerBackground::Awake() {
    if (!_backgroundRectTransform)
        _backgroundRectTransform = dynamic_cast<zv::RectTransform*>(transform());
}

void AutoSizerBackground::ResizeBackground() {
    if (!_backgroundRectTransform) return;
    zv::Canvas* canvas = GetComponentInParent<zv::Canvas>();
    zv::RectTransform* root = canvas ? canvas->rootCanvas()->rectTransform() : nullptr;
    if (!root) return;
    float width = root->sizeDelta().x;
    if (width > _backgroundRectTransform->rect().width)
        _backgroundRectTransform->set_sizeDelta({width, 0.f});
}

}  // namespace zorvani
