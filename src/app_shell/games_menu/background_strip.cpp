/*
 * Lays copies of one picture side by side in a layer and scales the whole layer to cover the
 * canvas height. MakeBackgroundStrip gives the cover component the picture's height; LateUpdate
 * calls Fit again when the canvas height differs from the one last fitted.
 */
#include "app_shell/games_menu/background_strip.h"

#include <algorithm>
#include <string>

#include "platform/render/texture.h"
#include "platform/services/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

// Gives 0 when there is no canvas above, which Fit turns into a scale of 1.
float CanvasHeight(const zv::Component& c) {
    zv::Canvas* canvas = c.GetComponentInParent<zv::Canvas>();
    zv::RectTransform* root = canvas ? canvas->rootCanvas()->rectTransform() : nullptr;
    return root ? root->sizeDelta().y : 0.f;
}

}  // namespace

void BackgroundStripCover::Fit() {
    const float height = CanvasHeight(*this);
    _fittedTo = height;
    if (pictureHeight <= 0.f) return;
    // Never shrinks: a 720-high picture on a 900-high canvas scales by 1.25, on a 600-high one by
    // 1. Both axes share the factor, so the copies keep their proportions and still meet edge to
    // edge.
    const float scale = std::max(1.f, height / pictureHeight);
    transform()->set_localScale({scale, scale, 1.f});
}

void BackgroundStripCover::LateUpdate() {
    if (CanvasHeight(*this) != _fittedTo) Fit();
}

zv::GameObject* MakeBackgroundStrip(zv::Transform* canvas, std::string_view spritePath,
                                    zv::Vector2 pictureSize, int copiesEachSide) {
    zv::GameObject* layer = zv::GameObject::CreateUI("BackgroundStrip", canvas);
    auto* rect = static_cast<zv::RectTransform*>(layer->transform());
    rect->SetAnchors({0.5f, 0.5f});
    // The pivot sits on the left edge, so scaling grows the layer from there.
    rect->set_pivot({0.f, 0.5f});
    rect->set_sizeDelta(pictureSize);
    layer->AddComponent<BackgroundStripCover>()->pictureHeight = pictureSize.y;

    std::shared_ptr<const zv::Sprite> sprite = zv::Resources::Load<zv::Sprite>(spritePath);
    for (int copy = -copiesEachSide; copy <= copiesEachSide; ++copy) {
        zv::GameObject* go =
            zv::GameObject::CreateUI("Background" + std::to_string(copy), layer->transform());
        auto* copyRect = static_cast<zv::RectTransform*>(go->transform());
        copyRect->SetAnchors({0.f, 0.5f});
        copyRect->set_sizeDelta(pictureSize);
        // Offsets are from the layer's left edge: with 1000-wide pictures and one copy each side
        // they are -500, 500 and 1500.
        copyRect->set_anchoredPosition({pictureSize.x * (static_cast<float>(copy) + 0.5f), 0.f});
        auto* image = go->AddComponent<zv::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
    }
    return layer;
}

}  // namespace zorvani
