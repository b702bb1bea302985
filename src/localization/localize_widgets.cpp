#include "localization/localize_widgets.h"

namespace zorvani {
namespace {

std::string TextFor(const std::string& id) {
    return LocalizationManager::Instance ? LocalizationManager::Instance->FindTextForId(id)
                                         : std::string();
}

}  // namespace

void LocalizeText::SetLocalizedResource() {
    if (_component) _component->text = TextFor(_id);
}

void LocalizeRichText::SetLocalizedResource() {
    if (_component) _component->text = TextFor(_id);
}

// Without a picture the image is switched off: an image without a sprite would draw a blank box.
void LocalizeImage::SetLocalizedResource() {
    if (!_component) return;
    _component->sprite = LocalizationManager::Instance
                             ? LocalizationManager::Instance->FindImageForId(_id)
                             : nullptr;
    _component->set_enabled(_component->sprite != nullptr);
}

}  // namespace zorvani
