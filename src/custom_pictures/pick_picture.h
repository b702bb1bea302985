// The two ways a screen brings in a family picture, gallery (PickPicture) and camera
// (PickPhoto): pick, hold, crop, hand the square to the screen's receiver. The thin subclasses
// are what the screens put on their objects. Leaves out storing the result.
#pragma once

#include <memory>

#include "custom_pictures/crop_image_tool.h"
#include "custom_pictures/image_pickeable.h"
#include "custom_pictures/image_settings.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class TextureLoader;

// What the gallery and camera components share; `MakePicker` is the only difference.
class PicturePipeline : public zv::Behaviour {
  public:
    CropImageSettings settings;
    ImageSettings imageSettings;

    // Needs a TextureLoader on the same object.
    void InstallDependencies(ICropResultable* cropResultable);
    // A pick that is still out, or an open cropper, is not started again.
    bool Busy() const { return _picking; }
    // Lets a test or a script swap the source.
    void SetPicker(std::unique_ptr<IImagePickeable> picker) { _imagePicker = std::move(picker); }

  protected:
    virtual std::unique_ptr<IImagePickeable> MakePicker(int maxSize) const = 0;
    void StartPick();
    // A pick cut short by disabling ends its routine: the next press starts afresh.
    void OnDisable() override { _picking = false; }

  private:
    zv::Routine Pick();

    TextureLoader* _textureLoader = nullptr;
    std::unique_ptr<IImagePickeable> _imagePicker;
    std::shared_ptr<CropImageTool> _cropTool;
    bool _picking = false;
};

class PickPicture : public PicturePipeline {
  public:
    void PickImage() { StartPick(); }

  protected:
    std::unique_ptr<IImagePickeable> MakePicker(int maxSize) const override;
};

class PickPhoto : public PicturePipeline {
  public:
    void TakePhoto() { StartPick(); }

  protected:
    std::unique_ptr<IImagePickeable> MakePicker(int maxSize) const override;
};

class PickPictureImplementation : public PickPicture {
  public:
    void Init(ICropResultable* cropResultable) { InstallDependencies(cropResultable); }
};

class TakePhotoImplementation : public PickPhoto {
  public:
    void Init(ICropResultable* cropResultable) { InstallDependencies(cropResultable); }
};

class MonsterTakePhotoImplementation : public PickPhoto {
  public:
    void Init(ICropResultable* cropResultable) { InstallDependencies(cropResultable); }
};

}  // namespace zorvani
