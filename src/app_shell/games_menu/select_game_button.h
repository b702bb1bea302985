// A game button of the menus: shows an entry's picture and localized title and starts the
// entry's scene with a fade. Leaves out where the button sits: pages and menus place it.
#pragma once

#include <string>

#include "app_shell/games_menu/game_scriptable.h"
#include "localization/localize_widgets.h"
#include "platform/core/gameobject.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

// Buttons are built inactive and first shown after SetData, so their title widget wakes with
// the entry's id.
class SelectGameButton : public zv::Behaviour {
  public:
    // Touches on the picture count only where it is at least this opaque.
    static constexpr float ALPHA_HIT_THRESHOLD = 0.5f;

    // Scene data.
    zv::Ref<zv::Image> _btnImage;
    zv::Ref<zv::Button> _btn;
    zv::Ref<LocalizeImage> _localizer;
    bool _canSetSprite = true;

    void SetData(const GameScriptable& data);
    void ShowButton();
    void Hide();
    // A faded change to this button's scene, when the scene has a flow controller.
    void ChangeSceneTo();
    // Asks the ads service, if there is one, to hide its banner before the game.
    void HideBannerOnTheNextGame();

    zv::Button* Btn() const { return _btn.get(); }
    const std::string& sceneName() const { return _sceneName; }

  protected:
    void Awake() override;

  private:
    std::string _sceneName;
};

}  // namespace zorvani
