// The other way of moving the basket: the child presses the basket itself and drags it, and it
// slides after the finger, faster the further it has to go. Leaves out taps elsewhere on the
// screen (clickable_zone.h, the scheme the scene uses).
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/event_system.h"

namespace zorvani {

class CharacterController : public zv::Behaviour,
                            public zv::IPointerDownHandler,
                            public zv::IPointerUpHandler,
                            public zv::IBeginDragHandler,
                            public zv::IDragHandler {
  public:
    // The progress towards the last target: 0 when the target moved, 1 once there.
    float counter = 0.f;

    void OnPointerDown(zv::PointerEventData& eventData) override;
    void OnPointerUp(zv::PointerEventData& eventData) override;
    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnDrag(zv::PointerEventData& eventData) override;

    bool Idle() const override { return !_dragging || counter > 1.f; }

  protected:
    void Update() override;

  private:
    void Track(zv::Vector2 screen);

    bool _dragging = false;
    bool _moved = false;
    float _pointerX = 0.f;
    float _targetX = 0.f;
};

}  // namespace zorvani
