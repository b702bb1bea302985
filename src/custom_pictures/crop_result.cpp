/*
 * Puts a successful crop into the loader before raising the event, so listeners find the texture
 * there.
 */
#include "custom_pictures/crop_result.h"

#include "custom_pictures/texture_loader.h"

namespace zorvani {

void CropResult::OnCropResult(bool success, std::shared_ptr<zv::Texture2D> texture) {
    if (!success || !texture || !_textureLoader) return;
    _textureLoader->SetTexture(std::move(texture));
    SuccessFileSelect.Raise();
}

}  // namespace zorvani
