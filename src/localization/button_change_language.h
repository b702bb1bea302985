// The language button: each press steps the localization service to the next language.
// Leaves out the button's look; the flag on it is a LocalizeImage of its own.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/ui/button.h"

namespace zorvani {

class ButtonChangeLanguage : public zv::Behaviour {
  public:
    void ChangeLanguageClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    zv::Ref<zv::Button> _btn;
    zv::EventToken _clickToken = 0;
};

}  // namespace zorvani
