#include "custom_pictures/crop_image_tool.h"

#include "custom_pictures/image_cropper.h"

namespace zorvani {

bool CropImageTool::IsOpen() const {
    return ImageCropper::IsOpen();
}

void CropImageTool::CropImage(std::shared_ptr<zv::Texture2D> texture) {
    ImageCropper::Open(
        std::move(texture),
        // The cropper answers later; a tool gone by then (its screen left) hears nothing.
        [tool = weak_from_this()](bool result, std::shared_ptr<zv::Texture2D> original,
                                  std::shared_ptr<zv::Texture2D> cropped) {
            if (std::shared_ptr<CropImageTool> self = tool.lock())
                self->CropResultDelegate(result, std::move(original), std::move(cropped));
        },
        _settings,
        [tool = weak_from_this(), size = _resizeValue](int& width, int& height) {
            if (std::shared_ptr<CropImageTool> self = tool.lock()) {
                self->CropResizeDelegate(width, height);
            } else {
                width = size;
                height = size;
            }
        });
}

void CropImageTool::CropResultDelegate(bool result, std::shared_ptr<zv::Texture2D> originalImage,
                                       std::shared_ptr<zv::Texture2D> croppedImage) {
    // The pipeline's share of the picked picture ends here; the holder may still keep its own
    // for the two seconds it waits.
    originalImage.reset();
    if (_cropResult) _cropResult->OnCropResult(result, result ? std::move(croppedImage) : nullptr);
}

void CropImageTool::CropResizeDelegate(int& width, int& height) const {
    width = _resizeValue;
    height = _resizeValue;
}

}  // namespace zorvani
