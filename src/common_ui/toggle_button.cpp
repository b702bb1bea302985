/*
 * Keeps an on/off state and mirrors it into an image's override sprite. Init finds the image
 * before drawing; later changes store the state first and then call the virtual UpdateSprite, so a
 * subclass draws from the new value.
 */
#include "common_ui/toggle_button.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

void ToggleButton::Awake() {
    Init();
}

// The image the button tints; without a button (or a target), the image on this object.
void ToggleButton::FindImage() {
    zv::Graphic* graphic = nullptr;
    if (auto* button = GetComponent<zv::Button>()) graphic = button->targetGraphic.get();
    if (!graphic) graphic = GetComponent<zv::Graphic>();
    // Null for a graphic of another kind; the state still changes then, but no picture follows it.
    _btnImage = dynamic_cast<zv::Image*>(graphic);
    if (!_btnImage) zv::Log("ToggleButton on " + name() + " has no image to show its state");
}

void ToggleButton::SetButtonState(bool newState) {
    // An unchanged state draws nothing, so after replacing the sprites call Init or UpdateSprite
    // instead.
    if (newState == _currentState) return;
    _currentState = newState;
    UpdateSprite();
}

void ToggleButton::SetButtonStateAndResize(bool newState) {
    if (newState == _currentState) return;
    _currentState = newState;
    UpdateSprite();
    SetNatureSize();
}

void ToggleButton::ToggleState() {
    _currentState = !_currentState;
    UpdateSprite();
}

void ToggleButton::Init() {
    FindImage();
    UpdateSprite();
}

void ToggleButton::SetNatureSize() {
    if (zv::Image* img = _btnImage.get()) img->SetNativeSize();
}

void ToggleButton::UpdateSprite() {
    if (zv::Image* img = _btnImage.get())
        img->overrideSprite = _currentState ? TurnImage : OffImage;
}

// Overriding the draw step keeps the frame right on each path that redraws, Init included.
void ToggleButtonWithBorder::UpdateSprite() {
    ToggleButton::UpdateSprite();
    if (zv::Image* border = _imageBorder.get()) border->set_enabled(currentState());
}

}  // namespace zorvani
