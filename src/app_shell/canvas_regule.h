// Chooses from the screen's shape whether a canvas scales by width or by height: long phones
// keep the layout's full height, 16:9 screens and tablets its full width. Chosen again whenever
// the screen changes size; leaves the scaling itself to the canvas scaler.
#pragma once

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/ui/canvas.h"

namespace zorvani {

class CanvasRegule : public zv::Behaviour {
  public:
    // Screens wider than this (width over height) scale by height when they have the pixels.
    static constexpr float MAX_WIDTH_MATCH_ASPECT = 1.7f;

    zv::Ref<zv::CanvasScaler> _canvasScaler;

    void ReguleCanvasScaler();
    // 0 (match width) or 1 (match height) for the main camera, or the screen without one.
    float MatchWidth() const;

  protected:
    void Awake() override;
    // Follows the screen while enabled, and catches up on what changed while it was not.
    void OnEnable() override;
    void OnDisable() override;

  private:
    zv::EventToken _screenToken = 0;
};

}  // namespace zorvani
