// A place that takes presses and drags for the object it sits under without drawing anything,
// so a wide touch area costs no pixels on screen. Leaves out what the presses do: they go to
// the first handler up the hierarchy, as any hit does.
#pragma once

#include "platform/ui/graphic.h"

namespace zorvani {

class TouchArea : public zv::Graphic {
  protected:
    void OnPopulateMesh(zv::UIMesh&, zv::Rect, const zv::MeshContext&) override {}
    uint64_t MeshKey() const override { return 0; }
};

}  // namespace zorvani
