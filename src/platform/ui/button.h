// Pressable UI controls: the shared interactable state with its colour (and optional scale)
// transition, and the button that raises onClick on a completed click.
// Leaves out keyboard navigation, selection and sprite-swap transitions.
#pragma once

#include "platform/core/event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_behaviour.h"

namespace zv {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{245.f / 255.f, 245.f / 255.f, 245.f / 255.f, 1.f};
    Color pressedColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 1.f};
    Color disabledColor{200.f / 255.f, 200.f / 255.f, 200.f / 255.f, 128.f / 255.f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // Tinted by the transition; the graphic on this object unless set.
    Ref<Graphic> targetGraphic;
    // Shrinks the object to pressedScale while it is held.
    bool scaleOnPress = false;
    float pressedScale = 0.95f;

    bool interactable() const { return _interactable; }
    void set_interactable(bool value);
    // Its own switch and every canvas group above it allow interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return _state; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool Idle() const override { return !_fading && WantedState() == _state; }

  private:
    SelectionState WantedState() const;
    void ApplyState(bool instant);
    Color TargetColor() const;

    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _scaled = false;
    SelectionState _state = SelectionState::Normal;
    Color _fadeFrom = Color::white();
    float _fadeElapsed = 0.f;
    bool _fading = false;
};

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;
    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it as a completed press would, if it is active and interactable.
    void Press();
};

}  // namespace zv
