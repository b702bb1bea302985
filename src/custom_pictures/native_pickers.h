// The two sources of a family picture: the desktop's file chooser and the camera's viewfinder.
// Both load what they get upright and no larger than `MaxSize`. Leaves out cropping.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "custom_pictures/image_pickeable.h"

namespace zorvani {

// The picture at `path` (PNG or JPEG by content), readable, at most `maxSize` on its longer
// side; none, with a diagnostic line, when the file is missing, unreadable or refused.
std::shared_ptr<zv::Texture2D> LoadPictureFile(const std::string& path, int maxSize);

class NativePicturePicker : public IImagePickeable {
  public:
    explicit NativePicturePicker(int maxSize) : MaxSize(maxSize) {}
    zv::Task<std::shared_ptr<zv::Texture2D>> GetImagePicked() override;
    std::shared_ptr<zv::Texture2D> GetTexturePicked(const std::optional<std::string>& path) const;

    int MaxSize;
};

class NativeCamaraPicker : public IImagePickeable {
  public:
    explicit NativeCamaraPicker(int maxSize) : MaxSize(maxSize) {}
    zv::Task<std::shared_ptr<zv::Texture2D>> GetImagePicked() override;
    // An empty path counts as missing: the camera answers one when the shot was not taken.
    std::shared_ptr<zv::Texture2D> GetTexturePicked(const std::optional<std::string>& path) const;

    int MaxSize;
};

}  // namespace zorvani
