/*
 * Builds UI objects in code: Panel creates the object and applies a Place to its rectangle, and
 * the other object builders start from it, Label and Picture directly, the full-screen image and
 * the button through Picture. Those return the component they add, so callers can go on setting it
 * up. The motion helpers take their start or end value from the target as it stands, so place and
 * scale it before calling them.
 */
#include "common_ui/ui_builders.h"

#include "audio/trigger_sound.h"
#include "platform/anim/tween.h"
#include "platform/render/texture.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zorvani::ui {

Place Place::At(zv::Vector2 anchor, zv::Vector2 position, zv::Vector2 size) {
    Place p;
    p.anchorMin = p.anchorMax = anchor;
    p.position = position;
    p.size = size;
    return p;
}

Place Place::Native(zv::Vector2 anchor, zv::Vector2 position) {
    // The empty size stays if Picture finds no sprite to measure, or if the Place goes to a
    // builder that ignores nativeSize.
    Place p = At(anchor, position, {});
    p.nativeSize = true;
    return p;
}

Place Place::Fill(float inset) {
    Place p;
    p.anchorMin = {0.f, 0.f};
    p.anchorMax = {1.f, 1.f};
    // With stretched anchors the size is the difference from the parent's: an inset of 20 gives
    // -40 each way, which is 20 off each side around the centre pivot.
    p.size = {-2.f * inset, -2.f * inset};
    return p;
}

void Place::ApplyTo(zv::RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.set_pivot({0.5f, 0.5f});
    rect.set_anchoredPosition(position);
    rect.set_sizeDelta(size);
}

std::shared_ptr<const zv::Sprite> LoadSprite(std::string_view path) {
    return zv::Resources::Load<zv::Sprite>(path);
}

zv::GameObject* Panel(std::string name, zv::Transform* parent, const Place& place) {
    zv::GameObject* go = zv::GameObject::CreateUI(std::move(name), parent);
    place.ApplyTo(*static_cast<zv::RectTransform*>(go->transform()));
    return go;
}

zv::Image* Picture(std::string name, zv::Transform* parent, std::string_view spritePath,
                   const Place& place) {
    zv::GameObject* go = Panel(std::move(name), parent, place);
    auto* image = go->AddComponent<zv::Image>();
    if (!spritePath.empty()) image->sprite = LoadSprite(spritePath);
    if (place.nativeSize && image->sprite) image->SetNativeSize();
    return image;
}

zv::Image* FullScreenImage(std::string name, zv::Transform* parent, zv::Color color) {
    zv::Image* image = Picture(std::move(name), parent, {}, Place::Fill());
    image->color = color;
    return image;
}

zv::Button* ImageButton(std::string name, zv::Transform* parent, std::string_view spritePath,
                        const Place& place, std::function<void()> onClick) {
    zv::Image* image = Picture(std::move(name), parent, spritePath, place);
    auto* button = image->gameObject()->AddComponent<zv::Button>();
    button->scaleOnPress = true;
    image->gameObject()->AddComponent<ButtonTriggerSound>();  // every button clicks
    // An empty function is not subscribed, as calling it would throw.
    if (onClick) button->onClick.Subscribe(button, std::move(onClick));
    return button;
}

zv::Text* Label(std::string name, zv::Transform* parent, const Place& place, std::string text,
                const LabelStyle& style) {
    zv::GameObject* go = Panel(std::move(name), parent, place);
    auto* label = go->AddComponent<zv::Text>();
    label->text = std::move(text);
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->alignment = style.alignment;
    label->fontStyle = style.bold ? zv::FontStyle::Bold : zv::FontStyle::Normal;
    // With fontSize 40 and minFontSize 24 the text picks a size from 24 to 40; with 0 it stays at
    // fontSize.
    if (style.minFontSize > 0) {
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = style.minFontSize;
        label->resizeTextMaxSize = style.fontSize;
    }
    label->raycastTarget = false;
    return label;
}

void PopIn(zv::Transform* target, float delay, float seconds) {
    zv::DOScale(target, 0.f, seconds).From().SetEase(zv::EaseType::OutBack).SetDelay(delay);
}

void Bob(zv::RectTransform* target, float height, float period, float delay) {
    // Half a period goes up and half comes back: from y 100 with height 10 and period 2 it reaches
    // 110 after one second. The rest height is read once, at this call.
    zv::DOAnchorPosY(target, target->anchoredPosition().y + height, period / 2.f)
        .SetEase(zv::EaseType::InOutQuad)
        .SetLoops(-1, zv::LoopType::Yoyo)
        .SetDelay(delay);
}

void Breathe(zv::Transform* target, float scale, float period, float delay) {
    // The scale given is the end value itself, not an amount added as in Bob.
    zv::DOScale(target, scale, period / 2.f)
        .SetEase(zv::EaseType::InOutQuad)
        .SetLoops(-1, zv::LoopType::Yoyo)
        .SetDelay(delay);
}

}  // namespace zorvani::ui
