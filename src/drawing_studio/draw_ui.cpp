/*
 * Wires the drawing screen's buttons, runs the snapshot and fills the page's images. A snapshot
 * starts at its button; the capture's start event hides the panels, and its end event brings them
 * back, stores the picture in the shared DrawData and opens the snapshot panel. PaintDrawManager
 * shows the saved picture over the original page and, on a confirmed delete, puts the page back
 * and clears the contents.
 */
#include "drawing_studio/draw_ui.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"

namespace zorvani {

void DrawUI::Awake() {
    _screenshoot = GetComponent<Screenshoot>();
    if (!_screenshoot) zv::Log("Drawing screen: no snapshot capture on " + name());
}

void DrawUI::Start() {
    if (_undoBtn)
        _undoBtn->onClick.Subscribe(this, [] {
            // The history is looked up at each press, so no reference to it has to be kept valid
            // here.
            if (History* history = zv::FindObjectOfType<History>()) history->UnDo();
        });
    if (_deleteBtn)
        _deleteBtn->onClick.Subscribe(this, [this] {
            if (_deletePanel) _deletePanel->ShowPanel();
        });
    if (_snapShot)
        _snapShot->onClick.Subscribe(this, [this] {
            if (_screenshoot) _screenshoot->Capture();
        });
}

// Depends on Awake having found the capture component. The tokens are kept so that OnDisable
// removes exactly these two handlers; without that, enabling the screen again would run each of
// them twice.
void DrawUI::OnEnable() {
    if (!_screenshoot) return;
    _startToken = _screenshoot->CaptureStartEvent.Subscribe([this] { HideUi(); });
    _endToken = _screenshoot->CaptureEndsEvent.Subscribe([this] {
        // Comes before the success check, so the panels return even after a failed capture.
        ShowUI();
        if (!_screenshoot || !_screenshoot->LastCaptureWorked()) return;
        // Must precede the panel, which shows the SavedSprite set here.
        TakeCapture();
        ShowSnapShotPanel();
    });
}

void DrawUI::OnDisable() {
    if (!_screenshoot) return;
    _screenshoot->CaptureStartEvent.Unsubscribe(_startToken);
    _screenshoot->CaptureEndsEvent.Unsubscribe(_endToken);
}

void DrawUI::HideUi() {
    for (const zv::Ref<PanelHideable>& panel : hideables)
        if (panel) panel->HideNow();
}

void DrawUI::ShowUI() {
    for (const zv::Ref<PanelHideable>& panel : hideables)
        if (panel) panel->ShowNow();
}

void DrawUI::TakeCapture() {
    if (!_drawModule || !_drawModule->Draw || !_screenshoot->fullTexture) return;
    DrawData& draw = *_drawModule->Draw;
    std::shared_ptr<zv::Texture2D> full = _screenshoot->fullTexture;
    const zv::Rect whole{0.f, 0.f, static_cast<float>(full->width()),
                         static_cast<float>(full->height())};
    draw.SavedTexture = full;
    // The sprite covers the whole texture, with its pivot in the centre and 100 pixels to a unit,
    // so a capture 1000 pixels wide is 10 units wide. It replaces any picture saved earlier in
    // memory.
    draw.SavedSprite = zv::Sprite::Create(full, whole, {0.5f, 0.5f}, 100.f);
}

void DrawUI::ShowSnapShotPanel() {
    SnapShotPanel* panel = _snapShotPanel.get();
    if (!panel) return;
    panel->SetImage(_drawModule && _drawModule->Draw ? _drawModule->Draw->SavedSprite : nullptr);
    // Showing the panel's object opens its animation and gives save back.
    panel->gameObject()->SetActive(true);
}

void PaintDrawUI::Start() {
    DrawUI::Start();
    if (_changeToolBtn)
        _changeToolBtn->onClick.Subscribe(this, [] {
            if (DrawToolManagerUI* ui = DrawToolManagerUI::Instance.get())
                ui->ChangeToNextToolBar();
        });
    if (_stampBtn)
        _stampBtn->onClick.Subscribe(this, [this] {
            if (_stampPanel) _stampPanel->ShowPanel();
        });
    if (_eraserBtn)
        _eraserBtn->onClick.Subscribe(this, [] {
            if (DrawToolManagerUI* ui = DrawToolManagerUI::Instance.get()) ui->EraserButtonPress();
        });
}

void DecorarDrawUi::Start() {
    DrawUI::Start();
    if (_eraserBtn)
        _eraserBtn->onClick.Subscribe(this, [] {
            if (DrawToolManagerUI* ui = DrawToolManagerUI::Instance.get()) ui->EraserButtonPress();
        });
    // Stamps follow the drawing's theme, so the drawing must be chosen before this scene starts.
    if (_drawModule) _drawModule->LoadStamps();
}

void PaintDrawManager::Awake() {
    Instance = this;
    _drawArea = zv::FindObjectOfType<DrawArea>();
    if (!_drawModuleInstance) _drawModuleInstance = DrawModuleInstance::Instance;
}

void PaintDrawManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Null if any link is missing: the instance, its module or the drawing. The module keeps
// ownership, so the pointer is for immediate use.
const DrawData* PaintDrawManager::Draw() const {
    DrawModule* module = _drawModuleInstance ? _drawModuleInstance->GetDrawModule() : nullptr;
    return module && module->Draw ? module->Draw.get() : nullptr;
}

// An empty saved layer draws nothing (an image without a picture would be a plain rectangle).
void PaintDrawManager::ShowLastImage(std::shared_ptr<const zv::Sprite> sprite) {
    zv::Image* image = _lastImage.get();
    if (!image) return;
    image->sprite = std::move(sprite);
    image->set_enabled(image->sprite != nullptr);
    const DrawData* draw = Draw();
    // Neon pages also switch the tint: white leaves the saved picture's colours as they are, and
    // black is set when there is none.
    if (draw && draw->Category == CategoryIds::Neon)
        image->color = image->sprite ? zv::Color::white() : zv::Color(0.f, 0.f, 0.f, 1.f);
}

void PaintDrawManager::Start() {
    const DrawData* draw = Draw();
    if (!draw) {
        zv::Log("Drawing screen: no drawing chosen");
        return;
    }
    std::shared_ptr<const zv::Sprite> saved =
        _drawModuleInstance ? _drawModuleInstance->GetSaveSprite() : nullptr;
    ShowLastImage(saved);
    if (zv::Image* original = _originalImage.get()) {
        // A decorated page uses its saved picture as the page itself, if there is one. Other
        // categories keep the original here and show the saved picture only in the layer set
        // above.
        original->sprite = draw->Category == CategoryIds::Decoring && saved ? saved : draw->Sprite;
        original->set_enabled(original->sprite != nullptr);
    }
}

void PaintDrawManager::DeleteDraw() {
    ShowLastImage(nullptr);
    if (_drawModuleInstance) _drawModuleInstance->DeleteDraw();
    const DrawData* draw = Draw();
    // Start may have put the saved picture in the original's place for this category, so the
    // untouched page has to be restored. Other categories never replaced it.
    if (draw && draw->Category == CategoryIds::Decoring)
        if (zv::Image* original = _originalImage.get()) {
            original->sprite = draw->Sprite;
            original->set_enabled(original->sprite != nullptr);
        }
    if (_contents) _contents->CleanAll();
}

}  // namespace zorvani
