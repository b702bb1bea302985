// What the picture pipeline talks to: a source of one picture (gallery or camera) and the
// screen's receiver of the cropped result. Leaves out how either is shown.
#pragma once

#include <memory>

#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace zorvani {

class TextureLoader;

class IImagePickeable {
  public:
    virtual ~IImagePickeable() = default;
    // Completes with the picked picture, or none when nothing was picked or it would not load.
    virtual zv::Task<std::shared_ptr<zv::Texture2D>> GetImagePicked() = 0;
};

class ICropResultable {
  public:
    virtual ~ICropResultable() = default;
    virtual void Setup(TextureLoader* textureLoader) = 0;
    virtual void OnCropResult(bool success, std::shared_ptr<zv::Texture2D> texture) = 0;
};

}  // namespace zorvani
