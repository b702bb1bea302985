// The drag-and-drop kit of the piece games: a piece that follows the finger, the variant that
// lifts it out of its place and tells the piece logic, and the drop targets that report drops.
// Leaves out which piece fits where: the games' pieces and containers decide that.
#pragma once

#include <string>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/event_system.h"

namespace zv {
class CanvasGroup;
class RectTransform;
}  // namespace zv

namespace zorvani {

// The piece's own logic, told by the drag component what the finger did.
class IObjectDropable {
  public:
    virtual ~IObjectDropable() = default;
    virtual void OnPickup() = 0;
    // Released where nothing takes drops.
    virtual void OnDrop() = 0;
    virtual void ResetPosition() = 0;
    virtual void AdjustPosition(zv::Vector3 pos) = 0;
    virtual void SetParent() = 0;
    virtual void Maskable(bool value) = 0;
    virtual void OnUnparent() = 0;
};

// Base of the games' pieces: the three optional operations do nothing unless a piece needs them.
class DragAndDropeable : public zv::Behaviour, public IObjectDropable {
  public:
    void SetParent() override {}
    void Maskable(bool) override {}
    void OnUnparent() override {}
};

// Makes a UI object follow the finger, in canvas units.
class IsDragAndDropeable : public zv::Behaviour,
                           public zv::IBeginDragHandler,
                           public zv::IDragHandler,
                           public zv::IEndDragHandler {
  public:
    bool canDrag = true;

    // Dragging pauses while a two-finger gesture runs.
    void OnPinching(bool isPinching) { canDrag = !isPinching; }

    void OnBeginDrag(zv::PointerEventData&) override {}
    void OnDrag(zv::PointerEventData& eventData) override;
    void OnEndDrag(zv::PointerEventData&) override {}

  protected:
    void Awake() override;
    // The finger's movement in the object's units; a piece inside scaled parents overrides it.
    virtual zv::Vector2 DragDelta(const zv::PointerEventData& eventData) const;

    zv::Ref<zv::RectTransform> _rectTransform;
};

// A draggable piece that is lifted on pick-up and dropped on zones: the target that received
// the drop at the release takes it, else the piece logic hears OnDrop.
class IsDragOnZone : public IsDragAndDropeable, public zv::IPointerDownHandler {
  public:
    // Scene data: the layer the piece moves to while dragged, and whether it moves there.
    zv::Ref<zv::GameObject> ParentTo;
    bool UnParent = false;

    // Takes the press so the drag starts on this piece, not on what lies under it.
    void OnPointerDown(zv::PointerEventData&) override {}
    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnEndDrag(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    zv::Ref<zv::CanvasGroup> _CanvasGroup;
    zv::Ref<IObjectDropable> _dragAndDropeable;
};

// A drop target: reports what was dropped on it, and marks the drop handled when someone
// listens.
class TakeADrop : public zv::Behaviour, public zv::IDropHandler {
  public:
    zv::Event<zv::GameObject*> AnObjectWasDroppedInMeEvent;

    void OnDrop(zv::PointerEventData& eventData) override;
    zv::GameObject* objDropped() const { return _objDropped.get(); }

  private:
    zv::Ref<zv::GameObject> _objDropped;
};

// A drop container: the TakeADrop on its object hands it every dropped object.
class ContainerTakeDrop : public zv::Behaviour {
  public:
    virtual void OnTakeDrop(zv::GameObject* objt) = 0;

  protected:
    // Final, so no container can forget to listen.
    void Awake() final;

    zv::Ref<TakeADrop> _takeDrop;
};

// Takes a component off its object at once for pointer events, then destroys it: a piece
// placed during a drop must not also hear the end of that drag.
void RemoveDragComponent(zv::GameObject* piece);

}  // namespace zorvani
