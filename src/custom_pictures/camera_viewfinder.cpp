/*
 * Shows the camera's frames on a canvas until one is shot or the view is closed, and reports the
 * outcome through a PendingPath. TakePicture builds the canvas and returns the answer at once;
 * Start then turns the camera on, and Update copies each new frame into a texture and keeps it for
 * Shoot. Shot, cancel and failure all meet in Finish, while OnDestroy covers a scene that goes
 * away first. The `_finished` flag lets only one of those two routes complete the answer.
 */
#include "custom_pictures/camera_viewfinder.h"

#include <filesystem>

#include "app_shell/canvas_setup.h"
#include "common_ui/ui_builders.h"
#include "custom_pictures/camera.h"
#include "pictures/photo_loader.h"
#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {
namespace {

// Above every scene canvas, below nothing: the viewfinder owns the screen while open.
constexpr int VIEWFINDER_SORT_ORDER = 900;
constexpr zv::Vector2 VIEW_SIZE{960.f, 540.f};
constexpr float SHUTTER_SIZE = 220.f;
constexpr float CLOSE_SIZE = 130.f;

// Holds the one open viewfinder without owning it. TakePicture sets it and OnDestroy clears it, so
// IsOpen stays true until the component is really gone, even after Finish.
CameraViewfinder*& OpenViewfinder() {
    static CameraViewfinder* open = nullptr;
    return open;
}

}  // namespace

std::shared_ptr<PendingPath> CameraViewfinder::TakePicture() {
    auto answer = std::make_shared<PendingPath>();
    if (IsOpen()) {
        zv::Log("Camera: the viewfinder is already open");
        answer->Complete(std::nullopt);
        return answer;
    }
    zv::GameObject* canvas = MakeStandardCanvas("CameraViewfinder", VIEWFINDER_SORT_ORDER, false);
    zv::Transform* root = canvas->transform();
    ui::FullScreenImage("Backdrop", root, zv::Color{0.08f, 0.06f, 0.12f, 0.96f});
    auto* finder = canvas->AddComponent<CameraViewfinder>();
    // Must be set before Start runs: a camera that fails to start goes straight to Finish, which
    // completes this answer.
    finder->_answer = answer;
    finder->_view = ui::Picture("Live", root, {}, ui::Place::Centre({0.f, 40.f}, VIEW_SIZE));
    finder->_view->preserveAspect = true;
    finder->_view->raycastTarget = false;
    ui::ImageButton(
        "Shutter", root, "UI/Buttons/Shutter",
        ui::Place::At({0.5f, 0.f}, {0.f, SHUTTER_SIZE / 2.f + 10.f}, {SHUTTER_SIZE, SHUTTER_SIZE}),
        [finder] { finder->Shoot(); });
    ui::ImageButton("CloseCamera", root, "UI/Buttons/Close",
                    ui::Place::At({1.f, 1.f}, {-CLOSE_SIZE / 2.f - 24.f, -CLOSE_SIZE / 2.f - 24.f},
                                  {CLOSE_SIZE, CLOSE_SIZE}),
                    [finder] { finder->Cancel(); });
    OpenViewfinder() = finder;
    return answer;
}

bool CameraViewfinder::IsOpen() {
    return OpenViewfinder() != nullptr;
}

void CameraViewfinder::Start() {
    if (!Camera::Current().Start()) Finish(std::nullopt);
}

void CameraViewfinder::Update() {
    if (_finished) return;
    std::optional<zv::DecodedImage> frame = Camera::Current().TakeFrame();
    // Without a new frame the last picture stays on screen, and `_lastFrame` stays ready for
    // Shoot.
    if (!frame) return;
    // The texture is reused while the size holds; a new size needs a new one, or the copy below
    // would not match its buffer.
    if (!_live || _live->width() != frame->width || _live->height() != frame->height) {
        _live =
            std::make_shared<zv::Texture2D>(frame->width, frame->height, zv::TextureFormat::RGB24);
        _view->sprite = zv::Sprite::Create(_live);
    }
    std::copy(frame->pixels.begin(), frame->pixels.end(), _live->mutableRawData().begin());
    _live->MarkChanged({0, 0, frame->width, frame->height});
    _live->Apply();
    _view->SetVerticesDirty();
    _lastFrame = std::move(frame);
}

void CameraViewfinder::Shoot() {
    if (_finished) return;
    if (!_lastFrame) {
        zv::Log("Camera: no picture yet to take");
        return;
    }
    std::string error;
    const std::vector<uint8_t> jpeg = EncodeJpeg(*_lastFrame, JPEG_QUALITY, error);
    const std::filesystem::path file =
        std::filesystem::path(zv::Application::temporaryCachePath()) / SHOT_FILE;
    // The checks run in order, so nothing is written when encoding fails. Each shot replaces the
    // one before under the same name, so the answer's path is good only until the next shot.
    if (jpeg.empty() || !zv::CreateDirectories(file.parent_path()) ||
        !zv::WriteFileAtomic(file, jpeg)) {
        zv::Log("Camera: the shot could not be kept" + (error.empty() ? "" : ": " + error));
        Finish(std::nullopt);
        return;
    }
    Finish(file.string());
}

void CameraViewfinder::Cancel() {
    Finish(std::nullopt);
}

void CameraViewfinder::Finish(std::optional<std::string> path) {
    if (_finished) return;
    // Set before the object is destroyed, so that OnDestroy does not complete the answer a second
    // time.
    _finished = true;
    Camera::Current().Stop();
    _answer->Complete(std::move(path));
    zv::Destroy(gameObject());
}

void CameraViewfinder::OnDestroy() {
    if (OpenViewfinder() == this) OpenViewfinder() = nullptr;
    // Leaving the scene with the viewfinder open is a cancel.
    if (!_finished) {
        _finished = true;
        Camera::Current().Stop();
        _answer->Complete(std::nullopt);
    }
}

}  // namespace zorvani
