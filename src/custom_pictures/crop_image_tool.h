// Opens the shared cropper on a picked picture and hands the screen's receiver a square of the
// final size. Leaves out picking: the pick components call it.
#pragma once

#include <memory>

#include "custom_pictures/image_pickeable.h"
#include "custom_pictures/image_settings.h"

namespace zorvani {

class CropImageTool : public std::enable_shared_from_this<CropImageTool> {
  public:
    CropImageTool(CropperSettings settings, ICropResultable* cropResult, int resizeValue)
        : _settings(settings), _cropResult(cropResult), _resizeValue(resizeValue) {}

    bool IsOpen() const;
    void CropImage(std::shared_ptr<zv::Texture2D> texture);

    // The cropper's callbacks: every result is `_resizeValue` square, and the picked picture is
    // let go of whatever the outcome.
    void CropResultDelegate(bool result, std::shared_ptr<zv::Texture2D> originalImage,
                            std::shared_ptr<zv::Texture2D> croppedImage);
    void CropResizeDelegate(int& width, int& height) const;

  private:
    CropperSettings _settings;
    ICropResultable* _cropResult;
    int _resizeValue;
};

}  // namespace zorvani
