// The app's one image cropper: the picture under a fixed square frame, moved by a drag and
// zoomed by a pinch or the mouse wheel, with confirm and cancel buttons. The result is the part
// under the frame at the size the resize policy asks for.
// Leaves out oval frames, free aspect ratios and rotation: every crop here is a square.
#pragma once

#include <functional>
#include <memory>

#include "custom_pictures/image_settings.h"
#include "platform/core/gameobject.h"
#include "platform/render/texture.h"
#include "platform/ui/event_system.h"

namespace zv {
class Image;
class RectTransform;
}  // namespace zv

namespace zorvani {

class ImageCropper : public zv::Behaviour, public zv::IDragHandler {
  public:
    // (success, the picture that was shown, the cropped picture or none).
    using ResultCallback =
        std::function<void(bool, std::shared_ptr<zv::Texture2D>, std::shared_ptr<zv::Texture2D>)>;
    // Asked for the result's width and height, given the selection's.
    using ResizePolicy = std::function<void(int& width, int& height)>;

    static constexpr float FRAME_SIZE = 520.f;  // canvas units
    static constexpr float MAX_ZOOM = 6.f;      // over the zoom that just fills the frame
    static constexpr float WHEEL_STEP = 1.1f;   // zoom per wheel notch

    static bool IsOpen();
    // The open cropper, or null.
    static ImageCropper* Current();
    // Opens over the current scene; an open cropper or a picture that cannot be read calls
    // nothing and opens nothing (with a diagnostic line).
    static void Open(std::shared_ptr<zv::Texture2D> texture, ResultCallback onResult,
                     const CropperSettings& settings, ResizePolicy resize);

    void Confirm();
    void Cancel();
    // Moves the picture by `delta` canvas units; zooms by `factor` around the frame's centre.
    // Both keep the frame covered by the picture.
    void Pan(zv::Vector2 delta);
    void Zoom(float factor);
    // The square under the frame, in the picture's pixels from the bottom-left.
    zv::Rect Selection() const;

    void OnDrag(zv::PointerEventData& eventData) override;

  protected:
    void Update() override;
    bool Idle() const override { return true; }
    void OnDestroy() override;

  private:
    void Layout();
    void Finish(bool success);
    std::shared_ptr<zv::Texture2D> Crop() const;

    std::shared_ptr<zv::Texture2D> _texture;
    ResultCallback _onResult;
    ResizePolicy _resize;
    CropperSettings _settings;
    zv::RectTransform* _picture = nullptr;
    float _scale = 1.f;     // canvas units per picture pixel
    float _minScale = 1.f;  // the scale at which the picture just covers the frame
    zv::Vector2 _offset;    // picture centre from the frame centre, in canvas units
    float _pinchDistance = 0.f;
    bool _finished = false;
};

}  // namespace zorvani
