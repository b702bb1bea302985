// The drag of one jigsaw piece: it follows the finger on the gameplay layer and is dropped on
// the first slot under the finger, home when it is its own, back to its spot otherwise.
// Leaves out the movements (PieceMoveAnimations) and which slot is whose (PieceUI).
#pragma once

#include "common_ui/drag_and_drop.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"

namespace zv {
class CanvasGroup;
}  // namespace zv

namespace zorvani::jigsaw {

class IIdCheckeable;
class PieceMoveAnimations;

// Follows the finger like every draggable piece; the press is taken so the drag starts on
// this piece, not on what lies under it.
class DragAndDropeable : public IsDragAndDropeable, public zv::IPointerDownHandler {
  public:
    void OnPointerDown(zv::PointerEventData&) override {}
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
