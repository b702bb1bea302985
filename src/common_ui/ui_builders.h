// Small declarative helpers that scene builders use to lay out panels, pictures, buttons and
// labels in reference-canvas units, and to give them entrance motion. Leaves out the canvases
// and backgrounds (canvas_setup.h) and behaviour: no game logic lives here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/ui_behaviour.h"

namespace zv {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace zv

namespace zorvani::ui {

// Where a UI object sits in its parent: `position` is its centre's offset from the anchor point
// (or the insets' result when stretched), `size` its size in canvas units.
struct Place {
    zv::Vector2 anchorMin{0.5f, 0.5f};
    zv::Vector2 anchorMax{0.5f, 0.5f};
    zv::Vector2 position;
    zv::Vector2 size{100.f, 100.f};
    // Pictures take the size of their sprite instead of `size`.
    bool nativeSize = false;

    // At `anchor` of the parent ((0, 0) bottom-left, (1, 1) top-right), offset by `position`.
    static Place At(zv::Vector2 anchor, zv::Vector2 position, zv::Vector2 size);
    static Place Centre(zv::Vector2 position, zv::Vector2 size) {
        return At({0.5f, 0.5f}, position, size);
    }
    // As At, sized by the sprite.
    static Place Native(zv::Vector2 anchor, zv::Vector2 position);
    // Stretched over the parent, `inset` units in from every side.
    static Place Fill(float inset = 0.f);

    void ApplyTo(zv::RectTransform& rect) const;
};

// The app's sprites by resource path; null (with the loader's diagnostic line) when missing.
std::shared_ptr<const zv::Sprite> LoadSprite(std::string_view path);

// An empty layout rectangle.
zv::GameObject* Panel(std::string name, zv::Transform* parent, const Place& place = Place::Fill());
// A sprite picture; `spritePath` may be empty for a picture whose sprite is set later.
zv::Image* Picture(std::string name, zv::Transform* parent, std::string_view spritePath,
                   const Place& place);
// A plain colour over the whole parent.
zv::Image* FullScreenImage(std::string name, zv::Transform* parent, zv::Color color);
// A button drawn by its sprite; `onClick` (when given) is its press listener.
zv::Button* ImageButton(std::string name, zv::Transform* parent, std::string_view spritePath,
                        const Place& place, std::function<void()> onClick = {});

struct LabelStyle {
    int fontSize = 40;
    zv::Color color{0.18f, 0.137f, 0.275f, 1.f};  // the art's ink
    zv::TextAnchor alignment = zv::TextAnchor::MiddleCenter;
    bool bold = false;
    // Above 0: text that would not fit shrinks, down to this size at most.
    int minFontSize = 0;
};
// A text label that takes no hits.
zv::Text* Label(std::string name, zv::Transform* parent, const Place& place, std::string text = {},
                const LabelStyle& style = {});

// Entrance and idle motion for builders. Each tween is bound to the object and dies with it.
// Grows from nothing to its size with an overshoot, after `delay` seconds.
void PopIn(zv::Transform* target, float delay, float seconds = 0.6f);
// Rises `height` units and settles back, over and over, from `delay` on.
void Bob(zv::RectTransform* target, float height, float period, float delay);
// Swells to `scale` and back, over and over, from `delay` on.
void Breathe(zv::Transform* target, float scale, float period, float delay);

}  // namespace zorvani::ui
