/*
 * Links each placed stamp's anchor to the handle the child touches, and fills the panel that
 * stamps are picked from. SetStampHandler puts the handle at the anchor's place on screen and
 * listens for its eraser event. The handle turns pointer events into growing, dragging or erasing,
 * depending on the current tool. Erasing travels back through the event to the anchor, which hides
 * both objects and reports its history index to the DrawToolManager. Picking a stamp stores its
 * index in Tool for others to read.
 */
#include "drawing_studio/stamps.h"

#include "app_shell/ads_service.h"
#include "common_ui/panel_animation.h"
#include "drawing_studio/draw_module.h"
#include "drawing_studio/draw_tool_manager.h"
#include "drawing_studio/stamp_canvas.h"
#include "drawing_studio/tool_bar.h"
#include "drawing_studio/tools.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

void Stamp::Awake() {
    gameObject()->set_name(std::string(NAME));
}

void Stamp::Setup(zv::Transform* parent, zv::Vector3 initialPos) {
    transform()->SetParent(parent, false);
    transform()->set_position(initialPos);
}

// The anchor must already be in position, as the handle is placed from it once, here. Null just
// forgets the handle.
void Stamp::SetStampHandler(StampHandler* newStampHandler) {
    _stampHandler = newStampHandler;
    if (!newStampHandler) return;
    if (StampDrawCanvas* c = StampDrawCanvas::Instance.get()) {
        zv::Vector2 screen = c->canvasCamera.WorldToScreen(transform()->position());
        newStampHandler->transform()->set_position({screen.x, screen.y, 0.f});
    }
    _eraserToken = newStampHandler->EraserEvent.Subscribe(this, [this] { OnEraser(); });
}

void Stamp::OnDisable() {
    if (StampHandler* h = _stampHandler.get()) h->gameObject()->SetActive(false);
}

// The anchor decides the handle's lifetime: it ends its subscription, then destroys the handle's
// object. The handle may already be gone, hence the check.
void Stamp::OnDestroy() {
    if (StampHandler* h = _stampHandler.get()) {
        h->EraserEvent.Unsubscribe(_eraserToken);
        zv::Destroy(h->gameObject());
    }
}

void Stamp::OnEraser() {
    if (StampHandler* h = _stampHandler.get()) h->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    // Reported last, when both objects are already hidden.
    if (DrawToolManager* m = DrawToolManager::Instance.get()) m->OnEraserStamp(sortingOrder);
}

void StampHandler::Awake() {
    _currentSizeIndex = 0;
    gameObject()->set_name(std::string(NAME));
    // Has to be found before SetSize, which does nothing without it.
    _rectTransform = dynamic_cast<zv::RectTransform*>(transform());
    if (!_stampImage) _stampImage = GetComponent<zv::Image>();
    SetSize(SIZES[0]);
}

void StampHandler::SetSize(float side) {
    if (zv::RectTransform* rt = _rectTransform.get()) rt->set_sizeDelta({side, side});
}

void StampHandler::SetSprite(std::shared_ptr<const zv::Sprite> newSprite) {
    if (zv::Image* image = _stampImage.get()) image->sprite = std::move(newSprite);
}

// Under any other tool the press leaves canDrag unset, so OnBeginDrag refuses the drag.
void StampHandler::OnPointerDown(zv::PointerEventData&) {
    if (Tool::CurrentToolType != EnumTools::Sticker) return;
    transform()->SetAsLastSibling();
    canDrag = true;
}

// Leaves dragging set, because the click that follows the release uses it to tell a drag from a
// tap.
void StampHandler::OnPointerUp(zv::PointerEventData&) {
    canDrag = false;
}

void StampHandler::OnBeginDrag(zv::PointerEventData&) {
    if (!canDrag) return;
    zv::Log("Starting to drag");
    dragging = true;
}

void StampHandler::OnDrag(zv::PointerEventData& eventData) {
    zv::RectTransform* rt = _rectTransform.get();
    if (!dragging || !rt) return;
    // The pointer in the handle's own space is its offset from the pivot. Adding that moves the
    // pivot under the pointer: at scale 1, a pointer 10 to the right moves the handle by 10. The
    // offset is measured afresh on each event, so errors do not build up.
    zv::Vector3 local =
        rt->InverseTransformPoint({eventData.position.x, eventData.position.y, 0.f});
    _local = {local.x, local.y};
    rt->set_anchoredPosition(rt->anchoredPosition() + _local);
}

void StampHandler::OnPointerClick(zv::PointerEventData&) {
    if (Tool::CurrentToolType == EnumTools::Sticker) {
        if (!dragging) {
            zv::Log("Stamp clicked");
            if (DrawToolManager* m = DrawToolManager::Instance.get()) m->PlayStampGrowSound();
            transform()->SetAsLastSibling();
            // Wraps after the largest size: index 3 becomes (3 + 1) % 4 = 0, so 212 is followed by
            // 90.
            _currentSizeIndex = (_currentSizeIndex + 1) % static_cast<int>(SIZES.size());
            SetSize(SIZES[static_cast<std::size_t>(_currentSizeIndex)]);
            // A punch still running is ended first, so quick taps do not leave two tweens working
            // on one scale.
            zv::KillTweensOf(transform(), true);
            zv::DOPunchScale(transform(), {0.18f, 0.18f, 0.f}, 0.3f, 6, 0.5f);
        }
        // The click that ends a drag only clears the flag, so the next tap grows the stamp again.
        dragging = false;
    }
    if (Tool::CurrentToolType == EnumTools::Borrador) EraserEvent.Raise();
}

void StampButton::Awake() {
    if (!_btn) _btn = GetComponent<zv::Button>();
    if (!_btnImage) _btnImage = GetComponent<zv::Image>();
}

void StampButton::SetSprite(std::shared_ptr<const zv::Sprite> newSprite) {
    if (zv::Image* image = _btnImage.get()) image->sprite = std::move(newSprite);
}

void StampsPanel::Start() {
    if (!_panel) _panel = GetComponent<PanelAnimation>();
    // Collected before the theme is checked, so Buttons() is filled even when there are no sprites
    // to show.
    _stampBtnsList.clear();
    for (StampButton* b : gameObject()->GetComponentsInChildren<StampButton>(true))
        _stampBtnsList.emplace_back(b);
    if (!_drawModule || !_drawModule->Stamps) return;
    const auto& sprites = _drawModule->Stamps->Sprites();
    // Buttons and sprites pair up by position and the shorter list sets the limit: with 12 sprites
    // and 10 buttons, the last two sprites are not offered.
    for (std::size_t i = 0; i < sprites.size() && i < _stampBtnsList.size(); ++i) {
        StampButton* b = _stampBtnsList[i].get();
        if (!b) continue;
        b->SetSprite(sprites[i]);
        if (zv::Button* btn = b->Btn()) {
            // The handler captures its own copy of the index, as the loop counter is gone by the
            // time of a tap.
            int index = static_cast<int>(i);
            btn->onClick.Subscribe(this, [this, index] { OnClickStamp(index); });
        }
    }
}

// Sound, tool UI, panel and ads are each optional; the chosen index is stored regardless.
void StampsPanel::OnClickStamp(int index) {
    if (zv::AudioSource* s = SelectStampSound.get()) s->Play();
    if (DrawToolManagerUI* ui = DrawToolManagerUI::Instance.get()) ui->SelectStamp(index);
    Tool::IndexCurrentStamp = index;
    if (PanelAnimation* p = _panel.get()) p->CloseAnimation();
    if (ShowAdsInScene* ads = adShower.get()) ads->ShowAds(EventsToShowAds::SelectStamp);
}

}  // namespace zorvani
