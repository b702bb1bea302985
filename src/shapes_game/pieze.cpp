/*
 * Carries a piece from being lifted to coming to rest. OnPickup grows it; a hole's OnTakeDrop
 * compares ids and calls AdjustPosition or ResetPosition on the piece, while the piece's own
 * OnDrop leads straight to ResetPosition. Position tweens run on the piece's transform and size
 * tweens on its first child, so the two can be stopped separately.
 */
#include "shapes_game/pieze.h"

#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shapes_game/formas_manager.h"

namespace zorvani {
namespace {

// The sprite at its own density: the size at which a piece matches its hole.
zv::Vector2 NativeSize(const zv::Image& image) {
    const zv::Sprite* sprite = image.activeSprite().get();
    if (!sprite) return {};
    // A sprite 240 wide at 2 pixels per unit gives a width of 120.
    return sprite->rect.size() / image.pixelsPerUnit();
}

// Tweens the size and sets it exactly at the end, so rounding never leaves it a hair off.
void SizeTo(zv::RectTransform* rt, zv::Vector2 size, float seconds) {
    if (!rt) return;
    // The callback runs later and checks this reference, since the transform may be gone by then.
    zv::Ref<zv::RectTransform> target(rt);
    zv::DOSizeDelta(rt, size, seconds).OnComplete([target, size] {
        if (target) target->set_sizeDelta(size);
    });
}

}  // namespace

void Pieze::Awake() {
    _image = GetComponentInChildren<zv::Image>(true);
    if (zv::Image* image = _image.get()) {
        // Parts of the picture with less than half alpha do not catch the pointer.
        image->alphaHitTestMinimumThreshold = HIT_ALPHA;
        _initialSize = NativeSize(*image);
    }
    if (transform()->childCount() > 0)
        _rt = dynamic_cast<zv::RectTransform*>(transform()->GetChild(0));
    if (!_rt || !_image) zv::Log("Piece without its picture: " + name());
    _inBarSize = {120.f, 120.f};
    if (zv::RectTransform* rt = _rt.get()) rt->set_sizeDelta(_inBarSize);
    // The parent at creation is remembered as the bar slot: SetParent returns the piece to it and
    // AdjustPosition hides it.
    if (zv::Transform* p = transform()->parent()) parent = p->gameObject();
}

void Pieze::OnPickup() {
    zv::KillTweensOf(transform());
    if (_rt) zv::KillTweensOf(_rt.get());
    SizeTo(_rt.get(), _initialSize, GROW_SECONDS);
}

void Pieze::AdjustPosition(zv::Vector3 position) {
    // Stops only a running move; the growth begun at pickup goes on, so the piece can still reach
    // its full size.
    zv::KillTweensOf(transform());
    zv::Ref<zv::Transform> self(transform());
    zv::DOMove(transform(), position, PLACE_SECONDS).OnComplete([self, position] {
        if (self) self->set_position(position);
    });
    if (zv::GameObject* slot = parent.get()) slot->SetActive(false);
    // With no pointer hits and no drag component, a placed piece cannot be lifted again.
    if (zv::Image* image = _image.get()) image->raycastTarget = false;
    RemoveDragComponent(gameObject());
}

void Pieze::OnDrop() {
    ResetPosition();
}

void Pieze::ResetPosition() {
    if (FormasManager* manager = FormasManager::Instance.get()) manager->OnIncorrect();
    // Masking stays off during the way back, so the bar does not clip the piece while it is
    // outside, and comes on again when the move ends.
    Maskable(false);
    // Must come before the local move below, whose target of zero means the slot's origin only
    // once the piece is under the slot.
    SetParent();
    zv::KillTweensOf(transform());
    if (_rt) zv::KillTweensOf(_rt.get());
    SizeTo(_rt.get(), _inBarSize, SHRINK_SECONDS);
    zv::Ref<Pieze> self(this);
    zv::DOLocalMove(transform(), zv::Vector3{}, RETURN_SECONDS).OnComplete([self] {
        if (!self) return;
        self->transform()->set_localPosition({});
        self->Maskable(true);
    });
}

void Pieze::SetParent() {
    zv::GameObject* slot = parent.get();
    if (!slot) return;
    transform()->SetParent(slot->transform(), true);
    transform()->set_localScale(zv::Vector3::one());
}

void Pieze::Maskable(bool value) {
    zv::Image* image = _image.get();
    if (!image) return;
    image->maskable = value;
    image->SetVerticesDirty();
}

void PiezeContainer::OnTakeDrop(zv::GameObject* objt) {
    Pieze* piece = objt ? objt->GetComponent<Pieze>() : nullptr;
    if (!piece) {
        if (objt) zv::Log("Dropped object is not a piece: " + objt->name());
        return;
    }
    if (piece->Id != id) {
        piece->ResetPosition();
        return;
    }
    piece->AdjustPosition(transform()->position());
    // Raised when the move begins, not when it ends, so listeners run while the piece is still on
    // its 0.2 second way to the hole.
    OnCorrectPart.Raise(this);
}

}  // namespace zorvani
