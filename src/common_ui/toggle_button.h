// Two-state buttons whose picture shows their state, plainly or with a selection frame.
// Leaves out what a press does: the owner wires the button's click.
#pragma once

#include <memory>

#include "platform/core/gameobject.h"

namespace zv {
class Image;
class Sprite;
}  // namespace zv

namespace zorvani {

class ToggleButton : public zv::Behaviour {
  public:
    // Scene data.
    std::shared_ptr<const zv::Sprite> TurnImage;
    std::shared_ptr<const zv::Sprite> OffImage;
    // The initial state, set before the object wakes; afterwards use the operations below.
    bool _currentState = true;

    bool currentState() const { return _currentState; }
    zv::Image* image() const { return _btnImage.get(); }

    // When different from the state: take it and show its picture.
    void SetButtonState(bool newState);
    // As SetButtonState, and the image takes its sprite's native size.
    void SetButtonStateAndResize(bool newState);
    void ToggleState();
    // Finds the image again and shows the picture of the state.
    void Init();
    void SetNatureSize();
    // The state's picture as the image's override sprite.
    virtual void UpdateSprite();

  protected:
    void Awake() override;

  private:
    void FindImage();

    zv::Ref<zv::Image> _btnImage;
};

// The frame image is shown exactly while the button is on.
class ToggleButtonWithBorder : public ToggleButton {
  public:
    // Scene data.
    zv::Ref<zv::Image> _imageBorder;

    void UpdateSprite() override;
};

}  // namespace zorvani
