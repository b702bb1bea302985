#include "custom_pictures/texture_loader.h"

namespace zorvani {

void TextureLoader::SetTexture(std::shared_ptr<zv::Texture2D> textureNew) {
    if (_textureLoaded && _textureLoaded != textureNew) {
        // The old picture may still be on screen for a moment (a closing cropper, a button
        // popping in): the holder's share goes after the delay, not at once.
        InvokeRealtime([old = std::move(_textureLoaded)]() mutable { old.reset(); }, RELEASE_DELAY);
    }
    _textureLoaded = std::move(textureNew);
}

void TextureLoader::Clean() {
    _textureLoaded.reset();
}

}  // namespace zorvani
