// The tile-painting mode menu: each mode button opens its painting scene a second after the
// press, through the scene's flow. Leaves out the cards' look (scenes/).
#pragma once

#include <string>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/ui/button.h"

namespace zorvani {

class PixelSelectionMenu : public zv::Behaviour {
  public:
    static constexpr float CHANGE_DELAY = 1.f;

    // Scene data, paired by index.
    std::vector<std::string> modeScenes;
    std::vector<zv::Ref<zv::Button>> modeButtons;

    // Mode `index`; one outside the scenes opens the first, with a diagnostic line.
    void SelectMode(int index);

  protected:
    void Awake() override;
};

}  // namespace zorvani
