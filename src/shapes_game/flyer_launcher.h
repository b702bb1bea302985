// Sends a level's flying pictures off one at a time, each from the hole that was just filled,
// so every right piece lets a bird, a butterfly or a plane go. Leaves out the flight itself
// (ImageAnimation) and what happens once all of them have flown.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/gameobject.h"

namespace zorvani {

class PiezeContainer;

class FlyerLauncher : public zv::Behaviour {
  public:
    // Scene data: inactive pictures carrying ImageAnimation, in launch order.
    std::vector<zv::Ref<zv::GameObject>> flyers;

    // The next picture starts at the hole and flies; nothing once all have gone.
    void Launch(PiezeContainer* from);
    std::size_t launched() const { return _next; }

  protected:
    void Start() override;

  private:
    std::size_t _next = 0;
};

}  // namespace zorvani
