#include "common_ui/carrousel_item.h"

namespace zorvani {

void CarrouselItem::Awake() {
    _rectTransform = dynamic_cast<zv::RectTransform*>(transform());
}

// A page placed while still inactive has not woken yet; its own transform is the same rectangle.
zv::RectTransform* CarrouselItem::Rect() const {
    if (_rectTransform) return _rectTransform.get();
    return dynamic_cast<zv::RectTransform*>(transform());
}

float CarrouselItem::GetRectTransformX() const {
    return transform()->localPosition().x;
}

float CarrouselItem::GetLocalSizeX() const {
    zv::RectTransform* rect = Rect();
    return rect ? rect->sizeDelta().x : 0.f;
}

float CarrouselItem::SizeX() const {
    zv::RectTransform* rect = Rect();
    return rect ? -rect->rect().x : 0.f;
}

}  // namespace zorvani
