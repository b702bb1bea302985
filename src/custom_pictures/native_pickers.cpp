/*
 * Turns a file chosen in the gallery or shot with the camera into a texture. Each picker starts
 * its source, suspends until the shared PendingPath is ready, then takes the path and loads it
 * through LoadPictureFile. Giving up and failing to load both end as a null texture.
 */
#include "custom_pictures/native_pickers.h"

#include "custom_pictures/camera_viewfinder.h"
#include "custom_pictures/gallery_picker.h"
#include "pictures/photo_loader.h"
#include "platform/core/log.h"
#include "platform/services/files.h"

namespace zorvani {
namespace {

// A phone's largest photos are 20 to 30 MB; anything far beyond is not a photo.
constexpr std::size_t MAX_PICTURE_FILE_BYTES = 200u << 20;

}  // namespace

std::shared_ptr<zv::Texture2D> LoadPictureFile(const std::string& path, int maxSize) {
    // Both steps write to the same error text, and a failed read leaves the image empty, so the
    // single check below reports either failure.
    std::string error;
    std::optional<std::vector<uint8_t>> bytes =
        zv::TryReadFile(path, MAX_PICTURE_FILE_BYTES, error);
    std::optional<zv::DecodedImage> image;
    if (bytes) image = LoadPhoto(*bytes, maxSize, error);
    if (!image) {
        zv::Log("Picture \"" + path + "\" not taken: " + error);
        return nullptr;
    }
    auto texture = std::make_shared<zv::Texture2D>(image->width, image->height, image->format);
    std::copy(image->pixels.begin(), image->pixels.end(), texture->mutableRawData().begin());
    texture->name = "FamilyPicture";
    texture->Apply();
    return texture;
}

zv::Task<std::shared_ptr<zv::Texture2D>> NativePicturePicker::GetImagePicked() {
    std::shared_ptr<PendingPath> answer = GalleryPicker::Current().PickImage("", "image/*");
    // The lambda holds its own reference to the answer, and the wait must finish before Take,
    // which is valid only once Ready.
    zv::WaitAwaiter picked = zv::Until([answer] { return answer->Ready(); });
    co_await picked;
    co_return GetTexturePicked(answer->Take());
}

std::shared_ptr<zv::Texture2D> NativePicturePicker::GetTexturePicked(
    const std::optional<std::string>& path) const {
    if (!path) return nullptr;
    return LoadPictureFile(*path, MaxSize);
}

zv::Task<std::shared_ptr<zv::Texture2D>> NativeCamaraPicker::GetImagePicked() {
    std::shared_ptr<PendingPath> answer = CameraViewfinder::TakePicture();
    zv::WaitAwaiter taken = zv::Until([answer] { return answer->Ready(); });
    co_await taken;
    co_return GetTexturePicked(answer->Take());
}

std::shared_ptr<zv::Texture2D> NativeCamaraPicker::GetTexturePicked(
    const std::optional<std::string>& path) const {
    // Stops before LoadPictureFile, so a shot that was not taken leaves no line in the log.
    if (!path || path->empty()) return nullptr;
    return LoadPictureFile(*path, MaxSize);
}

}  // namespace zorvani
