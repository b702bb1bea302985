// Widens a background that is narrower than its root canvas (long phones) to the canvas's
// width, again whenever the canvas changes width. A background already wide enough is left
// alone; heights are the anchors' business.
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
    // A canvas of another width (the window was resized) fits the background again from its
    // own size, so it never stays widened for a screen that no longer needs it.
    void LateUpdate() override;
    bool Idle() const override;

  private:
    zv::RectTransform* RootRect() const;

    zv::Vector2 _ownSize;
    bool _ownSizeKnown = false;
    float _fittedToWidth = -1.f;
};

}  // namespace zorvani
