// The screen set-up every scene shares: a root canvas that fits the 1280 x 720 layout to any
// screen, a safe-area panel for what the child taps, and a background that covers the canvas.
// Leaves out what goes on the canvas: scene builders place their own content.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/image.h"

namespace zorvani {

inline constexpr zv::Vector2 STANDARD_REFERENCE_RESOLUTION{1280.f, 720.f};

// A root screen-overlay canvas with a 1280 x 720 scaler whose width-or-height match CanvasRegule
// picks for the screen: 16:9 and long screens show the layout's full height (long ones see more
// of the backgrounds' sides), tablets its full width (and more above and below). The main
// canvas of a scene also carries CanvasReference.
zv::GameObject* MakeStandardCanvas(std::string name, int sortOrder = 0, bool mainCanvas = true);

// A child stretched over the canvas and fitted to the display's safe area: the parent of
// buttons and other things the child must reach.
zv::GameObject* MakeSafePanel(zv::Transform* canvas, std::string name = "SafeArea");

// Keeps a background picture centred, at its native proportions, scaled up (never down) just
// enough to cover its root canvas; follows the canvas when the window changes size.
class BackgroundCover : public zv::Behaviour {
  public:
    void Fit();

  protected:
    void Start() override { Fit(); }
    void LateUpdate() override;
    bool Idle() const override;

  private:
    zv::Vector2 _fittedTo;
};

// A covering, hit-through background as the first child of `canvas`.
zv::Image* MakeCoverBackground(zv::Transform* canvas, std::string_view spritePath);

}  // namespace zorvani
