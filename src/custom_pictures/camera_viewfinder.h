// The in-app viewfinder: the camera's live picture over the scene, a big shutter button and a
// close button. The shot is kept as a JPEG in the cache folder and its path is the answer.
// Leaves out zoom, flash and switching cameras.
#pragma once

#include <memory>
#include <optional>

#include "custom_pictures/gallery_picker.h"
#include "platform/core/gameobject.h"
#include "platform/render/image_codec.h"
#include "platform/render/texture.h"

namespace zv {
class Image;
}

namespace zorvani {

class CameraViewfinder : public zv::Behaviour {
  public:
    static constexpr const char* SHOT_FILE = "CameraPhoto.jpg";
    static constexpr int JPEG_QUALITY = 92;

    // Opens the viewfinder over the current scene; the answer is the shot's path, or nothing
    // when the parent closed it or the camera would not start.
    static std::shared_ptr<PendingPath> TakePicture();
    static bool IsOpen();

    void Shoot();
    void Cancel();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Finish(std::optional<std::string> path);

    std::shared_ptr<PendingPath> _answer;
    std::shared_ptr<zv::Texture2D> _live;
    std::optional<zv::DecodedImage> _lastFrame;
    zv::Image* _view = nullptr;
    bool _finished = false;
};

}  // namespace zorvani
