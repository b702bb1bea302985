// Moves the basket sideways at the game's basket speed: a finger pressed anywhere on the zone
// pulls it along, a tap sends it to the tapped spot, the arrow keys of a desktop nudge it a step.
// Leaves out catching.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/event_system.h"

namespace zorvani {

// SDL's key codes for the arrows (the engine hands key codes through as SDL numbers them).
inline constexpr int KEY_RIGHT = 0x4000004F;
inline constexpr int KEY_LEFT = 0x40000050;

class ClickableZone : public zv::Behaviour,
                      public zv::IPointerDownHandler,
                      public zv::IPointerUpHandler,
                      public zv::IBeginDragHandler,
                      public zv::IDragHandler {
  public:
    // The basket; its parent is the frame the basket moves in, centred on x = 0.
    zv::Ref<zv::RectTransform> character;
    // Canvas units one arrow press moves the target.
    float key_step = 220.f;

    void OnPointerDown(zv::PointerEventData& eventData) override;
    void OnPointerUp(zv::PointerEventData& eventData) override;
    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnDrag(zv::PointerEventData& eventData) override;

    // The basket's x stays within plus or minus this, in its parent's units.
    float limit() const;
    bool Idle() const override { return !_dragging && !_autoMove; }

  protected:
    void Update() override;

  private:
    // The pointer in the basket parent's units; false when it lies outside every rectangle.
    bool PointerLocal(zv::Vector2 screen, float& x) const;
    void Follow(zv::Vector2 screen);
    void Nudge(float dx);

    bool _dragging = false;
    bool _autoMove = false;
    float _targetX = 0.f;
};

}  // namespace zorvani
