#include "common_ui/drag_and_drop.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

// Pointer pixels per canvas unit of the canvas the object is drawn on.
float CanvasScaleOf(const zv::Component& c) {
    zv::Canvas* canvas = c.GetComponentInParent<zv::Canvas>();
    if (!canvas) return 1.f;
    float factor = canvas->rootCanvas()->scaleFactor();
    // At a factor of 2, a 10-pixel pointer move shifts the piece 5 units; falling back to 1 avoids
    // dividing by zero.
    return factor > 0.f ? factor : 1.f;
}

}  // namespace

void IsDragAndDropeable::Awake() {
    canDrag = true;
    _rectTransform = dynamic_cast<zv::RectTransform*>(transform());
    if (!_rectTransform) zv::Log("Draggable without a layout rectangle: " + name());
}

void IsDragAndDropeable::OnDrag(zv::PointerEventData& eventData) {
    if (!canDrag || !_rectTransform) return;
    _rectTransform->set_anchoredPosition(_rectTransform->anchoredPosition() + DragDelta(eventData));
}

zv::Vector2 IsDragAndDropeable::DragDelta(const zv::PointerEventData& eventData) const {
    return eventData.delta / CanvasScaleOf(*this);
}

void IsDragOnZone::Awake() {
    IsDragAndDropeable::Awake();
    _CanvasGroup = gameObject()->GetOrAddComponent<zv::CanvasGroup>();
    _dragAndDropeable = GetComponent<IObjectDropable>();
}

void IsDragOnZone::OnDisable() {
    // A piece switched off mid-drag must catch hits again when it comes back.
    if (_CanvasGroup) _CanvasGroup->blocksRaycasts = true;
}

void IsDragOnZone::OnBeginDrag(zv::PointerEventData&) {
    if (!canDrag) return;
    IObjectDropable* logic = _dragAndDropeable.get();
    if (UnParent && ParentTo) {
        transform()->SetParent(ParentTo->transform(), true);
        if (logic) logic->OnUnparent();
    }
    if (logic) logic->OnPickup();
    // Comes after the reparenting, so the piece goes last among its new siblings rather than its
    // old ones.
    transform()->SetAsLastSibling();
    // The finger's target, not the piece, must be under the pointer at the release.
    if (_CanvasGroup) _CanvasGroup->blocksRaycasts = false;
}

void IsDragOnZone::OnEndDrag(zv::PointerEventData& eventData) {
    if (_CanvasGroup) _CanvasGroup->blocksRaycasts = true;
    std::vector<zv::RaycastResult> hits;
    if (zv::EventSystem* events = zv::EventSystem::current())
        events->RaycastAll(eventData.position, hits);
    for (const zv::RaycastResult& hit : hits)
        if (zv::GameObject* go = hit.gameObject.get()) zv::Log("Object name: " + go->name());
    // Only the topmost object under the finger (or a parent of it) hears the drop: a target
    // lying under another loose piece never saw it, so the piece must go home.
    if (eventData.dropHandled) return;
    if (IObjectDropable* logic = _dragAndDropeable.get()) logic->OnDrop();
}

void TakeADrop::OnDrop(zv::PointerEventData& eventData) {
    _objDropped = eventData.pointerDrag;
    zv::GameObject* dropped = _objDropped.get();
    if (!dropped || dropped == gameObject()) return;
    // A target nobody listens to takes nothing: the piece must not be left where it fell.
    if (AnObjectWasDroppedInMeEvent.Count() == 0) return;
    eventData.dropHandled = true;
    AnObjectWasDroppedInMeEvent.Raise(dropped);
}

void ContainerTakeDrop::Awake() {
    _takeDrop = GetComponent<TakeADrop>();
    if (!_takeDrop) {
        zv::Log("Drop container without a drop target: " + name());
        return;
    }
    _takeDrop->AnObjectWasDroppedInMeEvent.Subscribe(
        this, [this](zv::GameObject* objt) { OnTakeDrop(objt); });
}

void RemoveDragComponent(zv::GameObject* piece) {
    if (!piece) return;
    for (IsDragAndDropeable* drag : piece->GetComponents<IsDragAndDropeable>()) {
        drag->set_enabled(false);
        zv::Destroy(drag);
    }
}

}  // namespace zorvani
