/*
 * Runs a part's life on the monster: a delayed pop-in, new sizes on taps, dragging over the
 * background and a shrinking exit with a burst of stars. Every size change ends in TweenToScale,
 * which heads for the scale that _scaleAmount picks. Once DeletePart sets _deleting, ShowNow, taps
 * and new drags are refused. A drag publishes its part in the static CurrentPartView; Release
 * withdraws it, whether the drag ended, was cancelled or the component was disabled.
 */
#include "monster_maker/part_view.h"

#include <algorithm>
#include <cmath>

#include "audio/trigger_sound.h"
#include "common_ui/ui_builders.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

void PartView::Awake() {
    if (!_image) _image = GetComponent<zv::Image>();
    if (_image && !_isIndestructible) _image->alphaHitTestMinimumThreshold = ALPHA_HIT_THRESHOLD;
}

float PartView::CurrentScale() const {
    // SetScaleAmount stores its value unchecked, so the clamp keeps the index inside the array: 5
    // reads entry 2, which is 0.8 by default.
    const auto i = static_cast<std::size_t>(std::clamp(_scaleAmount, 0, MAX_SCALE_AMOUNT));
    return _scaleConfig.Scales[i];
}

void PartView::Appear(bool forceWithoutWait) {
    gameObject()->SetActive(false);
    if (forceWithoutWait)
        ShowNow();
    else
        Invoke(
            "ShowNow", [this] { ShowNow(); }, APPEAR_DELAY);
}

void PartView::ShowNow() {
    if (_deleting) return;
    // Set to zero while still inactive, so the part never flashes at its old size before growing.
    transform()->set_localScale(zv::Vector3::zero());
    gameObject()->SetActive(true);
    TweenToScale();
    PlayTriggerSound(_appearSound);
}

void PartView::Show(bool show) {
    gameObject()->SetActive(show);
}

void PartView::SetSprite(std::shared_ptr<const zv::Sprite> sprite) {
    if (!_image) return;
    _image->sprite = std::move(sprite);
    // A full-size part keeps the rectangle it was given; others take the size of their sprite.
    if (!_isFullSize && _image->sprite) _image->SetNativeSize();
}

void PartView::DeletePart() {
    // A second call does nothing, so there is one burst and one destruction.
    if (_isIndestructible || _deleting) return;
    _deleting = true;
    CancelInvoke("ShowNow");
    // Dropped on the trash while it shrinks, it would take the layer's next part with it.
    if (auto* movable = GetComponent<PartMovable>()) movable->CancelDrag();
    if (_particle && gameObject()->activeInHierarchy()) {
        // The burst gets a parent other than this part where one is found, falling back to the
        // root canvas, because the part is destroyed before the stars finish.
        zv::Transform* parent = _particleParent ? _particleParent.get() : nullptr;
        if (!parent)
            if (auto* canvas = GetComponentInParent<zv::Canvas>())
                parent = canvas->rootCanvas()->transform();
        if (zv::GameObject* burst = zv::Instantiate(_particle, parent)) {
            // Over the buttons too: the burst often goes off beside the trash can.
            burst->transform()->SetAsLastSibling();
            burst->transform()->set_position(transform()->position());
            burst->transform()->set_localRotation(zv::Quaternion::identity());
        }
    }
    // A part deleted during its 0.3 second wait is still inactive: it goes at once, with neither
    // burst nor shrinking.
    if (!gameObject()->activeInHierarchy()) {
        zv::Destroy(gameObject());
        return;
    }
    zv::GameObject* go = gameObject();
    zv::DOScale(transform(), 0.f, SHRINK_SECONDS)
        .SetEase(zv::EaseType::InCirc)
        .SetTarget(this)
        .OnComplete([go] { zv::Destroy(go); });
}

void PartView::ChangeToNextScale() {
    // With the default scales, taps lead from 1 to 1.25, then 0.8, then back to 1.
    IncreaseScale();
    TweenToScale();
}

void PartView::ChangeScaleByValue(int32_t amount) {
    if (!_isScalable) return;
    _scaleAmount = std::clamp(amount, 0, MAX_SCALE_AMOUNT);
    TweenToScale();
}

void PartView::TweenToScale() {
    zv::DOScale(transform(), CurrentScale(), GROW_SECONDS).SetTarget(this);
}

void PartView::OnPointerClick(zv::PointerEventData& eventData) {
    // The release of a drag is not a tap.
    if (eventData.dragging || !_isScalable || _deleting) return;
    PlayTriggerSound(_triggerSound);
    ChangeToNextScale();
}

void PartMovable::Awake() {
    IsDragAndDropeable::Awake();
    if (!_partView) _partView = GetComponent<PartView>();
    if (!_CanvasGroup) _CanvasGroup = GetComponent<zv::CanvasGroup>();
}

// The finger's pixels in the part's own units: the canvas's scale factor and the monster's
// smaller drawing both sit in the parent's scale, so the part stays under the finger.
zv::Vector2 PartMovable::DragDelta(const zv::PointerEventData& eventData) const {
    zv::Vector3 scale = zv::Vector3::one();
    if (zv::Transform* parent = transform()->parent()) scale = parent->lossyScale();
    // Under a parent scaled to 0.5, a move of 10 pixels becomes 20 units. A scale near zero counts
    // as 1 to avoid dividing by it.
    const float sx = std::abs(scale.x) > 1e-6f ? std::abs(scale.x) : 1.f;
    const float sy = std::abs(scale.y) > 1e-6f ? std::abs(scale.y) : 1.f;
    return {eventData.delta.x / sx, eventData.delta.y / sy};
}

void PartMovable::OnBeginDrag(zv::PointerEventData&) {
    if (!canDrag || (_partView && _partView->IsDeleting())) return;
    transform()->SetAsLastSibling();
    if (_CanvasGroup) {
        // Otherwise the part under the finger would catch the drop itself, and the trash can would
        // not receive it.
        _CanvasGroup->blocksRaycasts = false;
        _CanvasGroup->alpha = DRAG_ALPHA;
    }
    IsPick = true;
    CurrentPartView = _partView;
    _dragging = true;
}

void PartMovable::OnDrag(zv::PointerEventData& eventData) {
    if (!canDrag || !_dragging) return;
    // Worked out anew on each move: the part follows only while an object named BACKGROUND_NAME is
    // under the finger. Renaming that object stops all dragging.
    flag = false;
    if (zv::EventSystem* events = zv::EventSystem::current())
        for (const zv::RaycastResult& hit : events->RaycastAll(eventData.position))
            if (hit.gameObject && hit.gameObject->name() == BACKGROUND_NAME) flag = true;
    if (flag) IsDragAndDropeable::OnDrag(eventData);
}

void PartMovable::OnEndDrag(zv::PointerEventData&) {
    if (!_dragging) return;
    Release();
}

void PartMovable::Release() {
    // Deleting a part mid-drag can lead here several times, through CancelDrag, OnDisable and
    // OnEndDrag; only the first has an effect.
    if (!_dragging) return;
    _dragging = false;
    if (_CanvasGroup) {
        _CanvasGroup->blocksRaycasts = true;
        _CanvasGroup->alpha = 1.f;
    }
    // If another part has become the pick meanwhile, it stays the pick.
    if (!CurrentPartView || CurrentPartView == _partView) {
        IsPick = false;
        CurrentPartView.reset();
    }
}

void PartBurst::Start() {
    const int count = transform()->childCount();
    for (int i = 0; i < count; ++i) {
        zv::Transform* star = transform()->GetChild(i);
        // Spreads the stars evenly over a full turn: of 8, star 2 flies a quarter turn round, to
        // about (0, 120). Without children the loop never divides by zero.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        const zv::Vector3 to{std::cos(angle) * DISTANCE, std::sin(angle) * DISTANCE, 0.f};
        zv::DOLocalMove(star, to, SECONDS).SetEase(zv::EaseType::OutQuad).SetTarget(star);
        zv::DOScale(star, 0.2f, SECONDS).SetEase(zv::EaseType::InQuad).SetTarget(star);
        if (auto* image = star->GetComponent<zv::Image>())
            zv::DOFade(image, 0.f, SECONDS).SetTarget(image);
    }
    // The same duration as the tweens, so the object goes when the stars have faded.
    zv::Destroy(gameObject(), SECONDS);
}

zv::Prefab PartBurstTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* go = ui::Panel("PartBurst", parent, ui::Place::Centre({}, {10.f, 10.f}));
        for (int i = 0; i < PartBurst::STARS; ++i) {
            zv::Image* star = ui::Picture("Star", go->transform(), "Games/MonsterMaker/UI/Sparkle",
                                          ui::Place::Centre({}, {56.f, 56.f}));
            // The burst is drawn over the buttons, so its stars must let touches through.
            star->raycastTarget = false;
        }
        // Start moves the children it finds, so the stars have to be in place before it runs.
        go->AddComponent<PartBurst>();
        return go;
    };
}

}  // namespace zorvani
