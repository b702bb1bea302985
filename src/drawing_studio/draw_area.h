// The touch surface of the drawing: whether the pointer is over it, and drawing switched on by
// a press on it and off when the touch ends. Leaves out what a touch draws (draw_tool_manager.h).
#pragma once

#include <vector>

#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"

namespace zorvani {

class DrawingContents;

class DrawArea : public zv::Behaviour,
                 public zv::IPointerEnterHandler,
                 public zv::IPointerExitHandler,
                 public zv::IPointerDownHandler,
                 public zv::IPointerUpHandler {
  public:
    zv::Ref<zorvani::DrawingContents> DrawingContents;

    bool Interactable() const { return _interactable; }
    void set_Interactable(bool value) { _interactable = value; }
    bool CanDraw() const { return _interactable; }
    bool PointerInDrawArea() const { return _pointerInDrawArea; }
    bool ClickDownOnDrawArea() const { return _clickDownOnDrawArea; }

    void OnPointerEnter(zv::PointerEventData& eventData) override;
    void OnPointerExit(zv::PointerEventData& eventData) override;
    void OnPointerDown(zv::PointerEventData& eventData) override;
    void OnPointerUp(zv::PointerEventData& eventData) override;

    // The end of a touch is seen after the tool manager's step of the same frame, so a stroke
    // that ends there is still finished (as a dot, or discarded) before drawing goes off.
    static bool TouchEndedThisFrame();

  protected:
    void Awake() override;
    void LateUpdate() override;
    bool Idle() const override;

  private:
    bool _interactable = false;
    // Over the surface while any pointer is: a second finger that lifts (and so leaves)
    // does not take the first one off the page.
    bool _pointerInDrawArea = false;
    std::vector<int> _pointersIn;
    bool _clickDownOnDrawArea = false;
};

}  // namespace zorvani
