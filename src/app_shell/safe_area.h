// Keeps a panel of interactive content inside the display's safe area, away from notches and
// rounded corners. Fitted once when created; a later change of the safe area is not followed.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

class SafeArea : public zv::Behaviour {
  public:
    zv::Ref<zv::RectTransform> SafePanelRect;
    // The safe area read when created, in pixels.
    zv::Rect lastSafeArea{};

    // Sets the panel's anchors to the safe area's fractions of the screen.
    void AdjustSafeArea();

  protected:
    void Awake() override;
};

}  // namespace zorvani
