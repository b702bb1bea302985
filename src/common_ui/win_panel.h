// The win panel template every game uses: a "Good job" card that pops in over a dimmed screen
// and rising balloons that pop when tapped, closed with its close button.
// Leaves out when it shows and what happens after it closes: the game decides both.
#pragma once

#include <memory>
#include <string_view>

#include "common_ui/available_colors.h"
#include "common_ui/congratulations.h"
#include "platform/anim/tween.h"
#include "platform/core/gameobject.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zorvani {

inline constexpr std::string_view WIN_PANEL_SPRITE = "Effects/WinPanel";
inline constexpr std::string_view CLOSE_BUTTON_SPRITE = "UI/Buttons/Close";
inline constexpr std::string_view POP_SOUND = "Audio/Sfx/pop";
inline constexpr std::string_view WIN_SOUND = "Audio/Sfx/win";

// The balloon colours: the bright hues of the app's palette.
std::shared_ptr<const AvailableColors> BalloonColors();

// Builds the hidden panel as the last children of `canvas`: the balloons layer ("GlobosCanvas",
// with the dimmed backdrop) and over it the card ("WinPanel"). Show it with Show or
// ShowWithDelay; its close button plays the close clip, whose end calls CloseWindows.
Congratulations* BuildWinPanel(zv::Transform* canvas);
// The same as a template object; the panel's object is returned.
zv::Prefab WinPanelPrefab();

// Shows the localized title picture, or the localized text while no picture is known.
class TitlePictureOrText : public zv::Behaviour {
  public:
    zv::Ref<zv::Image> picture;
    zv::Ref<zv::Text> text;

  protected:
    void LateUpdate() override;
};

// A little star that keeps twinkling while it is shown; `delay` staggers neighbours.
class Twinkle : public zv::Behaviour {
  public:
    float delay = 0.f;
    float period = 0.9f;
    // The scale it swells from and to.
    float fromScale = 0.4f;
    float toScale = 1.1f;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    zv::Tween _tween;
};

}  // namespace zorvani
