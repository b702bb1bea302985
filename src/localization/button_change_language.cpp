/*
 * Keeps its click subscription only while enabled, by storing the token that OnDisable hands back;
 * a click is ignored while no localization service exists.
 */
#include "localization/button_change_language.h"

#include "localization/localization_manager.h"

namespace zorvani {

void ButtonChangeLanguage::Awake() {
    _btn = GetComponent<zv::Button>();
}

void ButtonChangeLanguage::OnEnable() {
    if (_btn) _clickToken = _btn->onClick.Subscribe(this, [this] { ChangeLanguageClick(); });
}

void ButtonChangeLanguage::OnDisable() {
    if (_btn) _btn->onClick.Unsubscribe(_clickToken);
}

void ButtonChangeLanguage::ChangeLanguageClick() {
    if (LocalizationManager::Instance) LocalizationManager::Instance->ChangeToNextLanguage();
}

}  // namespace zorvani
