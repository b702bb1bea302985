/*
 * Sets a canvas scaler's width-or-height match from the screen's shape. The choice is made on
 * waking, on enabling and at each size change while enabled; the subscription token pairs OnEnable
 * with OnDisable.
 */
#include "app_shell/canvas_regule.h"

#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace zorvani {

void CanvasRegule::Awake() {
    if (!_canvasScaler) _canvasScaler = GetComponent<zv::CanvasScaler>();
    ReguleCanvasScaler();
}

void CanvasRegule::OnEnable() {
    ReguleCanvasScaler();
    _screenToken = zv::Screen::sizeChanged.Subscribe(this, [this] { ReguleCanvasScaler(); });
}

void CanvasRegule::OnDisable() {
    zv::Screen::sizeChanged.Unsubscribe(_screenToken);
}

void CanvasRegule::ReguleCanvasScaler() {
    if (!_canvasScaler) return;
    _canvasScaler->matchWidthOrHeight = MatchWidth();
    _canvasScaler->Handle();
}

float CanvasRegule::MatchWidth() const {
    zv::Camera* camera = zv::Camera::main();
    float width =
        camera ? static_cast<float>(camera->pixelWidth()) : static_cast<float>(zv::Screen::width);
    float height =
        camera ? static_cast<float>(camera->pixelHeight()) : static_cast<float>(zv::Screen::height);
    // The height test comes first to avoid dividing by zero. With a 1280 reference width, 1920 x
    // 1080 gives 1, 1024 x 768 gives 0 for its shape, and 1136 x 640 gives 0 for having too few
    // pixels.
    if (height <= 0.f || width / height <= MAX_WIDTH_MATCH_ASPECT) return 0.f;
    float referenceWidth = _canvasScaler ? _canvasScaler->referenceResolution.x : 0.f;
    return referenceWidth <= width ? 1.f : 0.f;
}

}  // namespace zorvani
