/*
 * Animates a fill level and draws it as liquid. FruitLevelBar eases from the old goal to the new
 * one and writes the level into the material, while JuiceView reads it back from the same material
 * each update. The two share nothing else, so both must hold the same material.
 */
#include "fruit_catch/fruit_level_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

constexpr float FILL_SECONDS = 0.37f;

}  // namespace

void FruitLevelBar::change_liquid_level(float percentage) {
    // current_percentage is the goal and not the level on screen: it takes the new value at once,
    // while Update catches up.
    _from = current_percentage;
    _to = fill_curve ? fill_curve(percentage) : percentage;
    current_percentage = _to;
    _t = 0.f;
    _filling = true;
}

void FruitLevelBar::Update() {
    if (!_filling) return;
    _t = std::clamp(_t + zv::Time::unscaledDeltaTime / FILL_SECONDS, 0.f, 1.f);
    // A curve may run past 1, and the clamp holds the level at the goal. Going from 0.2 to 0.4, an
    // eased value of 0.5 gives 0.3.
    float eased = std::clamp(animation_curve ? animation_curve(_t) : _t, 0.f, 1.f);
    // Never below an empty tube, whatever a step of the counter said.
    float level = std::max(0.f, _from + (_to - _from) * eased);
    if (liquid_material) liquid_material->SetFloat(CUTOUT_PROPERTY, level);
    if (_t >= 1.f) _filling = false;
}

void FruitLevelBar::change_sprite(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(sprites.size())) {
        zv::Log("Fruit catch: the level bar has no picture " + std::to_string(index));
        return;
    }
    if (zv::Image* image = image_component.get())
        image->sprite = sprites[static_cast<std::size_t>(index)];
}

void JuiceView::set_fruit(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(colors.size())) return;
    zv::Color c = colors[static_cast<std::size_t>(index)];
    // Each image keeps its own alpha and takes just the hue.
    for (const zv::Ref<zv::Image>& image : tinted)
        if (zv::Image* i = image.get()) i->color = c.WithAlpha(i->color.a);
}

float JuiceView::Level() const {
    return liquid_material ? std::clamp(liquid_material->GetFloat(CUTOUT_PROPERTY), 0.f, 1.f) : 0.f;
}

bool JuiceView::Idle() const {
    zv::RectTransform* s = surface.get();
    // At level 0 the view is not idle until Update has hidden the surface.
    return Level() <= 0.f && (!s || !s->gameObject()->activeSelf());
}

void JuiceView::Update() {
    float level = Level();
    float height = level * full_height;
    auto t = static_cast<float>(zv::Time::unscaledTime);
    if (zv::RectTransform* b = body.get()) b->set_sizeDelta({b->sizeDelta().x, height});
    if (zv::RectTransform* s = surface.get()) {
        s->gameObject()->SetActive(level > 0.f);
        // Two slow waves out of step read as liquid sloshing rather than a sliding picture.
        float sway = std::sin(t * 2.1f) * 14.f + std::sin(t * 3.4f + 1.f) * 6.f;
        s->set_anchoredPosition({sway, height + std::sin(t * 2.8f) * 2.5f});
    }
    const bool showBubbles = height > 40.f;
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        zv::RectTransform* bubble = bubbles[i].get();
        if (!bubble) continue;
        bubble->gameObject()->SetActive(showBubbles);
        if (!showBubbles) continue;
        auto phase = static_cast<float>(i) * 0.37f;
        // The phase spreads the bubbles along the climb, and i % 3 gives three speeds: 0.45, 0.53
        // and 0.61 climbs a second.
        float cycle = std::fmod(t * (0.45f + 0.08f * static_cast<float>(i % 3)) + phase, 1.f);
        float x = std::sin((t + static_cast<float>(i)) * 2.3f) * 8.f +
                  (static_cast<float>(i % 3) - 1.f) * 22.f;
        // A climb runs from 12 to 16 below the surface: at height 330, from 12 to 314.
        bubble->set_anchoredPosition({x, 12.f + cycle * std::max(0.f, height - 28.f)});
    }
}

}  // namespace zorvani
