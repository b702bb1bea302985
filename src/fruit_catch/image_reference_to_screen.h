// Stretches an object sideways by how much wider a reference picture is than the screen, so a
// picture drawn for one width spans the screen's. Leaves out the height, which stays as it is.
#pragma once

#include <memory>

#include "platform/core/gameobject.h"

namespace zv {
class Sprite;
}

namespace zorvani {

class ImageReferenceToScreen : public zv::Behaviour {
  public:
    std::shared_ptr<const zv::Sprite> sprite_reference;

  protected:
    void Start() override;
};

}  // namespace zorvani
