// One level button of the build game's selection screen: pressed once, it plays its click clip,
// whose frames swap the pressed picture in and whose end starts the level's scene.
// Leaves out the clip itself (scene data) and the fade (the scene-flow controller).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zv {
class Animator;
class Button;
class Image;
class Sprite;
}  // namespace zv

namespace zorvani {

class ButtonSelectionVestir : public zv::Behaviour {
  public:
    // The prefix of the level scene names: level 3 is "Construir3".
    static constexpr const char* CONSTRUIR_LEVELNAME = "Construir";

    // Scene data.
    zv::Ref<zv::Image> _levelImage;
    std::shared_ptr<const zv::Sprite> _normalSprite;
    std::shared_ptr<const zv::Sprite> _pressSprite;
    int32_t _indexLevel = 1;

    static std::string LevelSceneName(int32_t level);

    // The click handler: the click clip runs once; the button takes no second press.
    void OnSelectLevel();
    // Called by the click clip: 1 shows the pressed picture, anything else the normal one.
    void ChangeImagePress(int value);
    // Called by the end of the click clip.
    void ChangeLevelNow();

  protected:
    void Awake() override;

  private:
    zv::Ref<zv::Button> btn;
    zv::Ref<zv::Animator> _anim;
};

}  // namespace zorvani
