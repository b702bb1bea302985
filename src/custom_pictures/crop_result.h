// The custom-picture panel's receiver of a crop: a successful square goes into the holder and
// the panel hears of it. Leaves out saving: the panel stores the picture.
#pragma once

#include "custom_pictures/image_pickeable.h"
#include "platform/core/event.h"

namespace zorvani {

class CropResult : public ICropResultable {
  public:
    zv::Event<> SuccessFileSelect;

    void Setup(TextureLoader* textureLoader) override { _textureLoader = textureLoader; }
    void OnCropResult(bool success, std::shared_ptr<zv::Texture2D> texture) override;
    TextureLoader* textureLoader() const { return _textureLoader; }

  private:
    TextureLoader* _textureLoader = nullptr;
};

}  // namespace zorvani
