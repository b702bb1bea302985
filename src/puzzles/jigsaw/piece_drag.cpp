/*
 * Runs one drag of a piece from lift to drop. The start of the drag lifts the piece, tells the
 * event hub its id and stops it blocking raycasts; the end looks for a slot under the pointer and
 * either settles the piece for good or reports an error. The _dragging flag links the three
 * handlers, so a drag refused at the start is ignored to its end.
 */
#include "puzzles/jigsaw/piece_drag.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/jigsaw/board.h"
#include "puzzles/jigsaw/pick_panel.h"

namespace zorvani::jigsaw {

void DragAndDropeable::Awake() {
    IsDragAndDropeable::Awake();
    _CanvasGroup = GetComponent<zv::CanvasGroup>();
    _movementsAnimations = GetComponent<PieceMoveAnimations>();
    _idChecker = zv::Ref<IIdCheckeable>(GetComponent<PieceUI>());
}

void DragAndDropeable::OnBeginDrag(zv::PointerEventData&) {
    if (!canDrag) return;
    _dragging = true;
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get())
        if (IIdCheckeable* checker = _idChecker.get()) hub->PickPiece(checker->GetId());
    if (PieceMoveAnimations* move = _movementsAnimations.get()) move->PickPiece();
    if (auto* piece = GetComponent<PieceUI>()) piece->ShowLifted(true);
    transform()->SetAsLastSibling();
    // The drop looks under the piece.
    if (zv::CanvasGroup* group = _CanvasGroup.get()) group->blocksRaycasts = false;
}

void DragAndDropeable::OnDrag(zv::PointerEventData& eventData) {
    // Move events still arrive for a piece whose canDrag is false; without this check a placed
    // piece would follow the finger.
    if (!_dragging) return;
    IsDragAndDropeable::OnDrag(eventData);
}

void DragAndDropeable::OnEndDrag(zv::PointerEventData& eventData) {
    if (!_dragging) return;
    _dragging = false;
    if (auto* piece = GetComponent<PieceUI>()) piece->ShowLifted(false);
    zv::CanvasGroup* group = _CanvasGroup.get();
    // Restored before the outcome is known, so a piece that goes back can be grabbed again.
    if (group) group->blocksRaycasts = true;
    IIdCheckeable* checker = _idChecker.get();
    zv::EventSystem* events = zv::EventSystem::current();
    if (!checker || !events) {
        OnDropError();
        return;
    }
    for (const zv::RaycastResult& hit : events->RaycastAll(eventData.position)) {
        zv::GameObject* go = hit.gameObject.get();
        // The piece blocks raycasts again by now, so it and its children can be among the hits and
        // must be passed over.
        if (!go || go == gameObject() || go->transform()->IsChildOf(transform())) continue;
        auto* slot = go->GetComponentInParent<PiecePlaceHolderView>();
        if (!slot) continue;
        // The first slot met decides: a wrong one ends the search, even if the right slot lies
        // further down the hits.
        if (!checker->IsCorrect(slot->GetId())) break;
        zv::RectTransform* target = slot->GetRectTransform();
        if (PieceMoveAnimations* move = _movementsAnimations.get())
            move->DropOnCorrect(target ? target->position() : transform()->position());
        // A placed piece must not cover the slots around it or take presses meant for loose
        // pieces.
        if (group) group->blocksRaycasts = false;
        canDrag = false;
        return;
    }
    OnDropError();
}

void DragAndDropeable::OnDropError() {
    if (PieceMoveAnimations* move = _movementsAnimations.get()) move->DropPieceError();
    if (PuzzleGameEvents* hub = PuzzleGameEvents::Instance.get()) hub->DropError();
}

}  // namespace zorvani::jigsaw
