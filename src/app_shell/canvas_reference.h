// Gives the rest of the scene its main canvas and scaler, whose scale factor turns pointer
// movement in pixels into canvas units. Leaves out finding other canvases.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/ui/canvas.h"

namespace zorvani {

class CanvasReference : public zv::Behaviour {
  public:
    // Set when created, cleared when that one is destroyed.
    static inline zv::Ref<CanvasReference> Instance;

    zv::Canvas* Canvas() const { return _canvas.get(); }
    zv::CanvasScaler* CanvasScaler() const { return _canvasScaler.get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    zv::Ref<zv::Canvas> _canvas;
    zv::Ref<zv::CanvasScaler> _canvasScaler;
};

}  // namespace zorvani
