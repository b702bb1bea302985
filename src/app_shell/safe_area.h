// Keeps a panel of interactive content inside the display's safe area, away from notches and
// rounded corners, fitted again whenever the screen changes size. Leaves the panel's content alone.
#pragma once

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

class SafeArea : public zv::Behaviour {
  public:
    zv::Ref<zv::RectTransform> SafePanelRect;
    // The safe area last fitted to, in pixels.
    zv::Rect lastSafeArea{};

    // Sets the panel's anchors to the safe area's fractions of the screen.
    void AdjustSafeArea();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refit();

    zv::EventToken _screenToken = 0;
};

}  // namespace zorvani
