/*
 * Carries one picture from its source to the cropper. Installing finds the texture holder on the
 * same object and builds the picker and crop tool; a press then starts a routine that waits for
 * the picker, stores the result in the holder and opens the cropper on it. InstallDependencies
 * must come before StartPick, which otherwise logs and returns.
 */
#include "custom_pictures/pick_picture.h"

#include "custom_pictures/native_pickers.h"
#include "custom_pictures/texture_loader.h"
#include "platform/core/log.h"

namespace zorvani {

void PicturePipeline::InstallDependencies(ICropResultable* cropResultable) {
    _textureLoader = gameObject()->GetComponent<TextureLoader>();
    if (!_textureLoader) {
        zv::Log("Pictures: no texture holder next to the picker on " + gameObject()->name());
        return;
    }
    if (cropResultable) cropResultable->Setup(_textureLoader);
    // A picker put in earlier through SetPicker is kept, and so is the one from a previous
    // install.
    if (!_imagePicker) _imagePicker = MakePicker(imageSettings._maxSize);
    _cropTool = std::make_shared<CropImageTool>(settings.GetSettings(), cropResultable,
                                                imageSettings._finalCropSize);
}

void PicturePipeline::StartPick() {
    if (!_textureLoader || !_imagePicker || !_cropTool) {
        zv::Log("Pictures: a pick before the picker was installed");
        return;
    }
    if (_picking) return;
    _picking = true;
    StartRoutine(Pick());
}

zv::Routine PicturePipeline::Pick() {
    std::shared_ptr<zv::Texture2D> picked = co_await _imagePicker->GetImagePicked();
    _picking = false;
    // An empty pick is stored too, replacing the held picture, and the test below then opens no
    // cropper.
    _textureLoader->SetTexture(std::move(picked));
    if (_textureLoader->Texture() && !_cropTool->IsOpen())
        _cropTool->CropImage(_textureLoader->Texture());
}

std::unique_ptr<IImagePickeable> PickPicture::MakePicker(int maxSize) const {
    return std::make_unique<NativePicturePicker>(maxSize);
}

std::unique_ptr<IImagePickeable> PickPhoto::MakePicker(int maxSize) const {
    return std::make_unique<NativeCamaraPicker>(maxSize);
}

}  // namespace zorvani
