// The drag of one jigsaw piece: it follows the finger on the gameplay layer and is dropped on
// the first slot under the finger, home when it is its own, back to its spot otherwise.
// Leaves out the movements (PieceMoveAnimations) and which slot is whose (PieceUI).
#pragma once

#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"

namespace zv {
class CanvasGroup;
class RectTransform;
}  // namespace zv

namespace zorvani::jigsaw {

class IIdCheckeable;
class PieceMoveAnimations;

class EventDragAndDrop : public zv::Behaviour,
                         public zv::IPointerDownHandler,
                         public zv::IBeginDragHandler,
                         public zv::IDragHandler,
                         public zv::IEndDragHandler {
  public:
    bool canDrag = true;

    void OnPinching(bool isPinching) { canDrag = !isPinching; }
    void OnPointerDown(zv::PointerEventData&) override {}
    void OnDrag(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;

    zv::Ref<zv::RectTransform> _rectTransform;
};

class DragAndDropeable : public EventDragAndDrop {
  public:
    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnEndDrag(zv::PointerEventData& eventData) override;
    void OnDrag(zv::PointerEventData& eventData) override;
    void OnDropError();
    bool dragging() const { return _dragging; }

  protected:
    void Awake() override;

  private:
    zv::Ref<zv::CanvasGroup> _CanvasGroup;
    zv::Ref<PieceMoveAnimations> _movementsAnimations;
    zv::Ref<IIdCheckeable> _idChecker;
    bool _dragging = false;
};

}  // namespace zorvani::jigsaw
