// The shapes game's level screen: each button gets its level's scene name and changes to it.
// Leaves out the buttons' look and the fade (the scene-flow controller does the change).
#pragma once

#include <string>
#include <vector>

#include "platform/core/gameobject.h"

namespace zorvani {

class SelectionLevelBtn : public zv::Behaviour {
  public:
    std::string levelName;

    void SetLevelName(std::string name) { levelName = std::move(name); }
    // The button's click action.
    void ChangeLevel();
};

class FormasSelection : public zv::Behaviour {
  public:
    static constexpr std::size_t LEVELS = 4;

    // Scene data, parallel: button i opens scenes[i].
    std::vector<zv::Ref<SelectionLevelBtn>> btns = std::vector<zv::Ref<SelectionLevelBtn>>(LEVELS);
    std::vector<std::string> scenes = std::vector<std::string>(LEVELS);

  protected:
    void Start() override;
};

}  // namespace zorvani
