/*
 * Moves figure parts between tray, finger and outline. A pickup enlarges the part and announces
 * its id; a drop on an outline with the same id fixes it there, and other drops send it back. The
 * way back raises the reset event, runs the error clip if there is an animator, and ends in tweens
 * to the starting position. Animator and tweens can both drive the transform, so pickup, return
 * and placement each begin by switching the animator off and killing running tweens.
 */
#include "build_game/parts.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

constexpr const char* ERROR_TRIGGER = "Error";
constexpr const char* ERROR_END_EVENT = "OnFinishAnimReset";

zv::Vector3 Uniform(float s) {
    return {s, s, s};
}

Part* PartOf(zv::GameObject* objt) {
    Part* part = objt ? objt->GetComponent<Part>() : nullptr;
    if (objt && !part) zv::Log("Dropped object is not a part: " + objt->name());
    return part;
}

}  // namespace

void PartsCorrectOrderView::AddPart(Part* part) {
    if (!part) return;
    _parts.emplace_back(part);
    // Stacked by id, ties in placement order: higher ids are drawn over lower ones, as the
    // figure's art is layered, whatever order the child placed them in.
    std::vector<Part*> stacked;
    // Parts that are gone or now sit under another parent stay in the list but get no sibling
    // index.
    for (const zv::Ref<Part>& p : _parts)
        if (Part* live = p.get(); live && live->transform()->parent() == transform())
            stacked.push_back(live);
    // Ids placed as 3, 1, 1 become 1, 1, 3, and the two equal ids keep their order.
    std::stable_sort(stacked.begin(), stacked.end(),
                     [](const Part* a, const Part* b) { return a->part < b->part; });
    for (std::size_t i = 0; i < stacked.size(); ++i)
        stacked[i]->transform()->SetSiblingIndex(static_cast<int>(i));
}

void Part::Awake() {
    if (zv::Image* picture = Picture()) picture->alphaHitTestMinimumThreshold = HIT_ALPHA;
    _rt = dynamic_cast<zv::RectTransform*>(transform());
    _anim = GetComponent<zv::Animator>();
    if (_anim) _anim->AddEventHandler(ERROR_END_EVENT, this, [this] { OnFinishAnimReset(); });
}

void Part::Start() {
    _initialPos = transform()->position();
}

zv::Image* Part::Picture() const {
    if (transform()->childCount() == 0) return nullptr;
    return transform()->GetChild(0)->GetComponent<zv::Image>();
}

void Part::OnPickup() {
    // A part caught mid-error or on its way back follows the finger alone, without the error
    // clip's tilt and blush.
    DisableAnimator();
    zv::KillTweensOf(transform());
    transform()->set_localRotation(zv::Quaternion::identity());
    if (zv::Image* picture = Picture()) picture->color = zv::Color::white();
    // Set back to tray scale even when caught mid-tween, so the growth runs from 0.85 to 1 on each
    // pickup.
    transform()->set_localScale(Uniform(TRAY_SCALE));
    zv::DOScale(transform(), 1.f, TWEEN_SECONDS);
    OnPickupEvent.Raise(part);
}

void Part::OnDrop() {
    ResetPosition();
}

void Part::ResetPosition() {
    // Raised before the clip starts, so listeners react as the error begins and not after it.
    OnReset.Raise();
    // Without an animator no clip end can call back, so the return starts at once.
    if (!_anim) {
        OnFinishAnimReset();
        return;
    }
    _anim->set_enabled(true);
    _anim->SetTrigger(ERROR_TRIGGER);
}

void Part::OnFinishAnimReset() {
    DisableAnimator();
    zv::KillTweensOf(transform());
    zv::DOScale(transform(), TRAY_SCALE, TWEEN_SECONDS);
    zv::DOMove(transform(), _initialPos, TWEEN_SECONDS);
}

void Part::AdjustPosition(zv::Vector3 position) {
    _placed = true;
    DisableAnimator();
    zv::KillTweensOf(transform());
    transform()->set_localRotation(zv::Quaternion::identity());
    if (zv::Image* picture = Picture()) picture->raycastTarget = false;
    if (zv::GameObject* b = badge.get()) b->SetActive(false);
    if (PartsCorrectOrderView* view = partsCorrectOrder.get()) {
        // The new parent must be set before AddPart, which orders only parts directly under the
        // view.
        transform()->SetParent(view->transform(), true);
        view->AddPart(this);
    }
    zv::DOMove(transform(), position, TWEEN_SECONDS);
    transform()->set_localScale(Uniform(TRAY_SCALE));
    zv::DOScale(transform(), 1.f, TWEEN_SECONDS);
    RemoveDragComponent(gameObject());
}

void Part::DisableAnimator() {
    if (_anim) _anim->set_enabled(false);
}

void PartContainer::OnTakeDrop(zv::GameObject* objt) {
    Part* dropped = PartOf(objt);
    if (!dropped) return;
    // Part 2 dropped on outline 3 goes back, and the outline stays open for its own part.
    if (dropped->part != part) {
        dropped->ResetPosition();
        return;
    }
    if (auto* image = GetComponent<zv::Image>()) image->raycastTarget = false;
    dropped->AdjustPosition(transform()->position());
    OnCorrectPart.Raise(this);
    gameObject()->SetActive(false);
}

void ContainerNull::OnTakeDrop(zv::GameObject* objt) {
    if (!objt) return;
    // Asks for the interface, not for Part, so other droppable objects are sent back too.
    if (auto* dropped = objt->GetComponent<IObjectDropable>()) dropped->ResetPosition();
}

}  // namespace zorvani
