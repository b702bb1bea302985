// The holder of the picture picked or cropped last. Pictures are shared: the holder lets go of
// a replaced one 2 s later, and whoever else shows it (a button, a puzzle, a monster's
// background) keeps it alive until they let go too. Leaves out loading: it only holds.
#pragma once

#include <memory>

#include "platform/core/gameobject.h"
#include "platform/render/texture.h"

namespace zorvani {

class TextureLoader : public zv::Behaviour {
  public:
    static constexpr float RELEASE_DELAY = 2.f;

    const std::shared_ptr<zv::Texture2D>& Texture() const { return _textureLoaded; }
    // Holds `textureNew` (which may be none) and lets go of the one held before 2 s later.
    void SetTexture(std::shared_ptr<zv::Texture2D> textureNew);
    // Lets go of the held picture at once.
    void Clean();

  private:
    std::shared_ptr<zv::Texture2D> _textureLoaded;
};

}  // namespace zorvani
