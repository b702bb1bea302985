// The games menu's scrolling background layer: copies of one seamless wide picture side by side,
// scaled up so they cover the canvas height. Leaves out the scrolling: CarrouselGames moves it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zorvani {

// On the layer's root, whose pivot is the left edge of the middle copy.
class BackgroundStripCover : public zv::Behaviour {
  public:
    // Scene data: the picture's height in canvas units.
    float pictureHeight = 720.f;

    // Scales the layer up (never down) to the root canvas's height.
    void Fit();

  protected:
    void Start() override { Fit(); }
    void LateUpdate() override;

  private:
    float _fittedTo = 0.f;
};

// A layer under `canvas` with `copies` side by side (the middle one at x 0 to the picture's
// width, the others to its left and right), taking no hits.
zv::GameObject* MakeBackgroundStrip(zv::Transform* canvas, std::string_view spritePath,
                                    zv::Vector2 pictureSize, int copiesEachSide = 1);

}  // namespace zorvani
