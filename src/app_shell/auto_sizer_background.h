// Widens a background that is narrower than its root canvas (long phones) to the canvas's
// width. A background already wide enough is left alone; heights are the anchors' business.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

class AutoSizerBackground : public zv::Behaviour {
  public:
    zv::Ref<zv::RectTransform> _backgroundRectTransform;

    void ResizeBackground();

  protected:
    void Awake() override;
    // Runs on the first frame, once the canvas has its size for this screen.
    void Start() override { ResizeBackground(); }
};

}  // namespace zorvani
