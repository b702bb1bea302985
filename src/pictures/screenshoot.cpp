/*
 * Runs a timed capture: an event lets listeners clear the screen, the area is measured, and a
 * routine waits, copies the pixels twice and scales each copy to its own size. The measured corner
 * and size pass from Capture to the routine through member fields, and the capturing flag keeps a
 * second run from overwriting them. Saving is a separate, later step that encodes whatever
 * pictures the last successful capture left.
 */
#include "pictures/screenshoot.h"

#include <string>
#include <vector>

#include "pictures/file_system.h"
#include "pictures/texture_scaler.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

// Fractions are cut off, not rounded. A width of 1279 stays as it is, while 1280x720 becomes
// 896x504.
zv::Vector2Int Screenshoot::FullSize(int width, int height) {
    if (width < REDUCE_FROM_WIDTH) return {width, height};
    return {static_cast<int>(FULL_SCALE * static_cast<float>(width)),
            static_cast<int>(FULL_SCALE * static_cast<float>(height))};
}

// Width alone picks the scale: 999 gives 349, but 1000 gives 150. A side of 1 or 2 pixels comes
// out as 0, which TextureScaler refuses, leaving the copy unscaled.
zv::Vector2Int Screenshoot::MiniSize(int width, int height) {
    const float scale = width < SMALLER_MINI_FROM_WIDTH ? MINI_SCALE : SMALL_MINI_SCALE;
    return {static_cast<int>(scale * static_cast<float>(width)),
            static_cast<int>(scale * static_cast<float>(height))};
}

bool Screenshoot::Capture() {
    if (_capturing) return false;
    if (!rt) {
        zv::Log("Screenshoot: no area to capture");
        return false;
    }
    // Set before the event is raised, so a listener that calls Capture again is turned away.
    _capturing = true;
    CaptureStartEvent.Raise();
    Measure();
    StartRoutine(CaptureRoutine());
    return true;
}

void Screenshoot::Measure() {
    const auto corners = rt->GetWorldCorners();
    zv::Vector3 lowerLeft = corners[0];
    zv::Vector3 upperRight = corners[2];
    if (camera) {
        lowerLeft = camera->WorldToScreenPoint(lowerLeft);
        upperRight = camera->WorldToScreenPoint(upperRight);
    }
    // Without a camera the world corners are used directly as pixels.
    pointx = static_cast<int>(lowerLeft.x);
    pointY = static_cast<int>(lowerLeft.y);
    widht = upperRight.x - lowerLeft.x;
    height = upperRight.y - lowerLeft.y;
}

std::shared_ptr<zv::Texture2D> Screenshoot::CopyArea() const {
    const int w = static_cast<int>(widht);
    const int h = static_cast<int>(height);
    if (w < 1 || h < 1) {
        zv::Log("Screenshoot: the area is " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels, nothing to capture");
        return nullptr;
    }
    auto texture = std::make_shared<zv::Texture2D>(w, h, zv::TextureFormat::RGB24);
    texture->name = "Snapshot";
    texture->filterMode = zv::FilterMode::Bilinear;
    if (!texture->ReadPixels({pointx, pointY, w, h}, 0, 0)) return nullptr;
    texture->Apply();
    return texture;
}

zv::Routine Screenshoot::CaptureRoutine() {
    co_await zv::Seconds(HIDE_SECONDS);
    // The pixels are read once the frame is fully drawn.
    co_await zv::EndOfFrame();
    std::shared_ptr<zv::Texture2D> full = CopyArea();
    if (full) {
        const zv::Vector2Int size = FullSize(full->width(), full->height());
        if (size.x != full->width()) TextureScaler::Point(*full, size.x, size.y);
    }
    // The small one is copied again rather than reduced from the full one, so it is made from
    // the area's own pixels whatever the full picture was reduced to.
    std::shared_ptr<zv::Texture2D> mini = full ? CopyArea() : nullptr;
    if (mini) {
        const zv::Vector2Int size = MiniSize(mini->width(), mini->height());
        TextureScaler::Bilinear(*mini, size.x, size.y);
    }
    co_await zv::Seconds(SETTLE_SECONDS);
    // Both copies must exist before either member is replaced, so the two pictures stay a pair
    // from one capture.
    _captured = full && mini;
    if (_captured) {
        fullTexture = std::move(full);
        miniTexture = std::move(mini);
    }
    // Cleared before the event, so a listener can already start the next capture.
    _capturing = false;
    CaptureEndsEvent.Raise();
}

bool Screenshoot::Write(const std::shared_ptr<zv::Texture2D>& texture, const std::string& path) {
    if (!texture) {
        zv::Log("Screenshoot: no picture to save at " + path);
        return false;
    }
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    if (png.empty()) return false;
    if (!FileSystem::SaveFile(path, png)) {
        zv::Log("Screenshoot: could not write " + path);
        return false;
    }
    return true;
}

bool Screenshoot::SavePicture() {
    if (!paths) {
        zv::Log("Screenshoot: nowhere to save the picture");
        return false;
    }
    // SaveMiniPic asks `paths` again, so both calls must name the same drawing.
    const PicturePaths where = paths();
    // The full picture first: when it fails the small one stays the older drawing's as well.
    return Write(fullTexture, where.full) && SaveMiniPic();
}

bool Screenshoot::SaveMiniPic() {
    if (!paths) return false;
    return Write(miniTexture, paths().mini);
}

void Screenshoot::Awake() {
    Instance = this;
}

// A capture stopped half way (the screen left) must not block the next one.
void Screenshoot::OnDisable() {
    _capturing = false;
}

void Screenshoot::OnDestroy() {
    // A newer instance may have taken over in Awake; its registration is kept.
    if (Instance.get() == this) Instance.reset();
}

}  // namespace zorvani
