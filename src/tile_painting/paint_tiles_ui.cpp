/*
 * Connects the colour, help and picture buttons to the palette and the game flow. Awake numbers
 * the colour buttons by list position and subscribes to their clicks; when BoardManager announces
 * new colours, the row is hidden, recoloured and shown again to fit the palette. A pick goes to
 * ColorManager first, and the buttons are then raised or lowered from the index it reports.
 */
#include "tile_painting/paint_tiles_ui.h"

#include <string>

#include "common_ui/effect_sound.h"
#include "platform/core/log.h"
#include "tile_painting/board_manager.h"
#include "tile_painting/color_manager.h"
#include "tile_painting/paint_tiles_manager.h"

namespace zorvani {

void PaintSelectColorButton::Scale(float to, float seconds) {
    // Stops the previous scaling first, so two tweens do not pull the same transform to different
    // sizes.
    _scale.Kill();
    _scale = zv::DOScale(transform(), to, seconds).SetTarget(this);
}

void PaintSelectColorButton::SetColorButton(zv::Color color) {
    if (zv::Image* image = _imageBtn.get()) image->color = color;
}

void PaintSelectColorButton::OnClickAnimation() {
    _click.Kill();
    // Ends at the selected size and not at 1, since the pressed button is the one being picked.
    _click = zv::Sequence::Create(this)
                 .Append(zv::DOScale(transform(), 0.8f, 0.2f))
                 .Append(zv::DOScale(transform(), SELECTED_SCALE, 0.2f));
}

void PaintSelectColorButton::OnToggle(int selectedColor) {
    _isSelected = indexColor == selectedColor;
    if (_isSelected) {
        Scale(SELECTED_SCALE, 0.15f);
        return;
    }
    // A click swell still running would leave two buttons raised.
    _click.Kill();
    Scale(1.f, 0.1f);
}

void PaintSelectColorButton::NormaliseSize() {
    _click.Kill();
    Scale(1.f, 0.1f);
}

void PaintSelectColorButton::Show(bool hasToShow) {
    gameObject()->SetActive(hasToShow);
}

void PaintSelectColorButton::RegisterAnimations() {
    if (zv::Button* button = _btn.get())
        button->onClick.Subscribe(this, [this] { OnClickAnimation(); });
}

void PaintTilesUI::Awake() {
    // The ColorManager must sit on this same object; without one the pointer stays null and the
    // methods below treat the palette as empty.
    _colorHandler = GetComponent<ColorManager>();
    if (zv::Button* help = _helpBtn.get())
        help->onClick.Subscribe(this, [this] { OnClickHelpBtn(); });
    if (zv::Button* next = _nextPictureBtn.get())
        next->onClick.Subscribe(this, [] {
            // The manager is looked up at click time, because it may be created after this Awake
            // has run.
            if (PaintTilesManager* game = PaintTilesManager::Instance.get())
                game->ChangeNextDraw(true);
        });
    if (zv::Button* previous = _previusPictureBtn.get())
        previous->onClick.Subscribe(this, [] {
            if (PaintTilesManager* game = PaintTilesManager::Instance.get())
                game->ChangeNextDraw(false);
        });
    for (std::size_t i = 0; i < _selectColorBtns.size(); ++i) {
        PaintSelectColorButton* button = _selectColorBtns[i].get();
        if (!button) continue;
        // List position decides the colour: the third button gets index 2 whatever its scene data
        // held.
        button->indexColor = static_cast<int>(i);
        if (zv::Button* b = button->Btn()) {
            int index = button->indexColor;
            b->onClick.Subscribe(this, [this, index] { SelectColor(index); });
        }
        button->RegisterAnimations();
    }
}

void PaintTilesUI::OnEnable() {
    _setupToken = BoardManager::OnSetupColorsEvent.Subscribe(this, [this] { OnSetupColors(); });
}

void PaintTilesUI::OnDisable() {
    BoardManager::OnSetupColorsEvent.Unsubscribe(_setupToken);
}

void PaintTilesUI::OnClickHelpBtn() {
    if (PaintTilesManager* game = PaintTilesManager::Instance.get()) game->ChangeHelp();
}

void PaintTilesUI::OnSetupColors() {
    // Hiding the whole row first takes away buttons left from a larger palette: with 8 buttons and
    // 5 colours, numbers 5 to 7 stay hidden.
    for (const zv::Ref<PaintSelectColorButton>& b : _selectColorBtns)
        if (PaintSelectColorButton* button = b.get()) {
            button->Show(false);
            button->NormaliseSize();
        }
    int amount = _colorHandler ? _colorHandler->GetColorsAmount() : 0;
    if (amount > static_cast<int>(_selectColorBtns.size()))
        zv::Log("Tile painting: " + std::to_string(amount) + " colours but only " +
                std::to_string(_selectColorBtns.size()) + " colour buttons");
    for (int i = 0; i < amount && i < static_cast<int>(_selectColorBtns.size()); ++i)
        if (PaintSelectColorButton* button = _selectColorBtns[static_cast<std::size_t>(i)].get()) {
            // Reached only with a ColorManager, as the amount is 0 without one.
            button->SetColorButton(_colorHandler->GetColorByIndex(button->indexColor));
            button->Show(true);
        }
    ToggleButtons(_colorHandler ? _colorHandler->GetCurrentColorIndex() : 0);
    Relayout();
}

void PaintTilesUI::SelectColor(int index) {
    // A refused index leaves sound, buttons and layout untouched.
    if (!_colorHandler || !_colorHandler->SelectColorIndex(index)) return;
    PlayEffectSound(_audioSource.get(), _pickSound);
    ToggleButtons(_colorHandler->GetCurrentColorIndex());
    Relayout();
}

void PaintTilesUI::ToggleButtons(int selected) {
    for (const zv::Ref<PaintSelectColorButton>& b : _selectColorBtns)
        if (PaintSelectColorButton* button = b.get()) button->OnToggle(selected);
}

void PaintTilesUI::Relayout() {
    // Dropping the pending call makes quick picks share one relayout, 0.3 s after the last. That
    // wait outlasts the 0.15 s and 0.1 s scalings of OnToggle, so the row is marked dirty once
    // they have ended.
    CancelInvoke("Relayout");
    Invoke(
        "Relayout",
        [this] {
            if (zv::HorizontalLayoutGroup* row = _horizontalLayoutGroup.get()) row->SetDirty();
        },
        RELAYOUT_DELAY);
}

}  // namespace zorvani
