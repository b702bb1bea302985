// The sizes a family picture is brought in at, and the cropper's options, as the screens that
// bring pictures in set them. Leaves out loading them from data: each screen states its values.
#pragma once

#include "platform/core/math.h"

namespace zorvani {

struct ImageSettings {
    int _maxSize = 2048;       // longest side of a loaded picture, in pixels
    int _finalCropSize = 500;  // width and height of every cropped result, in pixels
};

// What the cropper is opened with.
struct CropperSettings {
    bool ovalSelection = false;
    bool autoZoom = true;
    zv::Color imageBackground{0.f, 0.f, 0.f, 1.f};  // shown around the picture
    float selectionMinAspectRatio = 0.f;            // 0: no limit
    float selectionMaxAspectRatio = 0.f;
    bool markTextureNonReadable = false;
};

struct CropImageSettings {
    bool _isOvalSelection = false;
    bool _isAutoZoom = true;
    float minAspectRatioInput = 1.f;
    float maxAspectRatioInput = 1.f;
    bool isNotReadeable = false;

    CropperSettings GetSettings() const {
        CropperSettings settings;
        settings.ovalSelection = _isOvalSelection;
        settings.autoZoom = _isAutoZoom;
        settings.imageBackground = zv::Color{0.f, 0.f, 0.f, 0.f};
        settings.selectionMinAspectRatio = minAspectRatioInput;
        settings.selectionMaxAspectRatio = maxAspectRatioInput;
        settings.markTextureNonReadable = isNotReadeable;
        return settings;
    }
};

}  // namespace zorvani
