/*
 * Builds the canvas, safe panel and covering background that scenes share. The background refits
 * itself: Fit stores the canvas size it worked from, and LateUpdate calls it again when the root
 * canvas differs from that size.
 */
#include "app_shell/canvas_setup.h"

#include <algorithm>

#include "app_shell/canvas_reference.h"
#include "app_shell/canvas_regule.h"
#include "app_shell/safe_area.h"
#include "platform/render/texture.h"
#include "platform/services/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

// Goes through rootCanvas so that a nested canvas still yields the size of the outermost one; null
// when the component is under no canvas.
zv::RectTransform* RootRect(const zv::Component& c) {
    zv::Canvas* canvas = c.GetComponentInParent<zv::Canvas>();
    return canvas ? canvas->rootCanvas()->rectTransform() : nullptr;
}

}  // namespace

zv::GameObject* MakeStandardCanvas(std::string name, int sortOrder, bool mainCanvas) {
    zv::GameObject* go = zv::GameObject::CreateUI(std::move(name), nullptr);
    auto* canvas = go->AddComponent<zv::Canvas>();
    canvas->renderMode = zv::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortOrder;
    auto* scaler = go->AddComponent<zv::CanvasScaler>();
    scaler->uiScaleMode = zv::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = zv::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    scaler->referenceResolution = STANDARD_REFERENCE_RESOLUTION;
    // CanvasRegule looks up the scaler on its own object when it wakes, so the scaler is added and
    // set up first.
    go->AddComponent<CanvasRegule>();
    if (mainCanvas) go->AddComponent<CanvasReference>();
    return go;
}

zv::GameObject* MakeSafePanel(zv::Transform* canvas, std::string name) {
    zv::GameObject* go = zv::GameObject::CreateUI(std::move(name), canvas);
    static_cast<zv::RectTransform*>(go->transform())->Stretch();
    go->AddComponent<SafeArea>();
    return go;
}

void BackgroundCover::Fit() {
    auto* image = GetComponent<zv::Image>();
    zv::RectTransform* root = RootRect(*this);
    auto* rect = dynamic_cast<zv::RectTransform*>(transform());
    // Leaves _fittedTo untouched, so LateUpdate tries again while it differs from the canvas size,
    // for example until a sprite is set.
    if (!image || !image->sprite || !root || !rect) return;
    zv::Vector2 canvas = root->sizeDelta();
    _fittedTo = canvas;
    // Back to the picture's own size first; otherwise each refit would scale the result of the
    // last one.
    image->SetNativeSize();
    zv::Vector2 native = rect->sizeDelta();
    if (native.x <= 0.f || native.y <= 0.f) return;
    // The larger ratio covers both directions: a 1400 x 800 picture on a 1560 x 720 canvas scales
    // by about 1.114, to 1560 x 891.
    float scale = std::max({1.f, canvas.x / native.x, canvas.y / native.y});
    rect->SetAnchors({0.5f, 0.5f});
    rect->set_anchoredPosition({});
    rect->set_sizeDelta(native * scale);
}

void BackgroundCover::LateUpdate() {
    zv::RectTransform* root = RootRect(*this);
    if (root && root->sizeDelta() != _fittedTo) Fit();
}

bool BackgroundCover::Idle() const {
    zv::RectTransform* root = RootRect(*this);
    return !root || root->sizeDelta() == _fittedTo;
}

zv::Image* MakeCoverBackground(zv::Transform* canvas, std::string_view spritePath) {
    zv::GameObject* go = zv::GameObject::CreateUI("Background", canvas);
    // Siblings draw in order, so being first keeps the picture behind content that was added
    // earlier.
    go->transform()->SetAsFirstSibling();
    auto* image = go->AddComponent<zv::Image>();
    image->sprite = zv::Resources::Load<zv::Sprite>(spritePath);
    image->raycastTarget = false;
    go->AddComponent<BackgroundCover>();
    return image;
}

}  // namespace zorvani
