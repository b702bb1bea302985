// The tile-painting controls: the row of colour buttons showing the current palette with the
// picked one raised, and the help, next and previous picture buttons.
// Leaves out what the buttons change: the colours (color_manager.h) and the game flow
// (paint_tiles_manager.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"

namespace zorvani {

class ColorManager;

class PaintSelectColorButton : public zv::Behaviour {
  public:
    static constexpr float SELECTED_SCALE = 1.2f;

    zv::Ref<zv::Button> _btn;
    // The paint in the button, tinted with its colour.
    zv::Ref<zv::Image> _imageBtn;
    bool _isSelected = false;
    int indexColor = 0;

    zv::Button* Btn() const { return _btn.get(); }
    void SetColorButton(zv::Color color);
    // A squash to 0.8 and a swell to 1.2, one after the other.
    void OnClickAnimation();
    // Raised when it stands for `selectedColor`, back to its size otherwise.
    void OnToggle(int selectedColor);
    void NormaliseSize();
    void Show(bool hasToShow);
    // Plays the click animation on every press.
    void RegisterAnimations();

  private:
    void Scale(float to, float seconds);

    zv::Tween _scale;
    zv::Sequence _click;
};

class PaintTilesUI : public zv::Behaviour {
  public:
    static constexpr float RELAYOUT_DELAY = 0.3f;

    // Scene data: at least as many colour buttons as the largest palette has colours.
    std::vector<zv::Ref<PaintSelectColorButton>> _selectColorBtns;
    zv::Ref<zv::Button> _helpBtn;
    zv::Ref<zv::Button> _nextPictureBtn;
    zv::Ref<zv::Button> _previusPictureBtn;
    zv::Ref<zv::HorizontalLayoutGroup> _horizontalLayoutGroup;
    std::shared_ptr<const zv::AudioClip> _pickSound;
    zv::Ref<zv::AudioSource> _audioSource;

    void OnClickHelpBtn();
    void OnSetupColors();
    // What colour button `index` does when pressed.
    void SelectColor(int index);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ToggleButtons(int selected);
    void Relayout();

    ColorManager* _colorHandler = nullptr;
    zv::EventToken _setupToken = 0;
};

}  // namespace zorvani
