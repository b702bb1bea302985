// The level bar beside the basket: its liquid rises towards the basket's fill on real time, and
// the juice view turns that level into a coloured liquid with a wobbling surface and bubbles.
// Leaves out the basket's counting and the choice of the round's fruit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {
class Image;
class Material;
class RectTransform;
class Sprite;
}  // namespace zv

namespace zorvani {

inline constexpr const char* CUTOUT_PROPERTY = "_Cutout";

class FruitLevelBar : public zv::Behaviour {
  public:
    std::vector<std::shared_ptr<const zv::Sprite>> sprites;
    zv::Ref<zv::Image> image_component;
    std::shared_ptr<zv::Material> liquid_material;
    std::function<float(float)> fill_curve = [](float x) { return x; };
    std::function<float(float)> animation_curve = [](float x) { return x; };
    float current_percentage = 0.f;

    void change_liquid_level(float percentage);
    void change_sprite(int32_t index);

    bool Idle() const override { return !_filling; }

  protected:
    void Start() override { change_liquid_level(0.f); }
    void Update() override;

  private:
    bool _filling = false;
    float _from = 0.f;
    float _to = 0.f;
    float _t = 0.f;
};

// Draws the liquid from the material's cutout: the body's height, the surface riding on top of
// it with a gentle wave, and bubbles rising through it, all on real time so they keep moving
// while the game is stopped. `colors` gives each fruit's juice colour.
class JuiceView : public zv::Behaviour {
  public:
    std::shared_ptr<zv::Material> liquid_material;
    zv::Ref<zv::RectTransform> body;     // anchored at the bottom of the tube
    zv::Ref<zv::RectTransform> surface;  // a wide wave strip that rides on the body
    std::vector<zv::Ref<zv::RectTransform>> bubbles;
    std::vector<zv::Ref<zv::Image>> tinted;
    std::vector<zv::Color> colors;
    float full_height = 400.f;

    void set_fruit(int32_t index);

    // An empty tube shows no surface and no bubbles: nothing moves.
    bool Idle() const override;

  protected:
    void Update() override;

  private:
    float Level() const;
};

}  // namespace zorvani
