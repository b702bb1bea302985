// The family's pictures on the puzzle picture screen: the camera and gallery buttons, the paged
// row of saved pictures with their select and delete buttons, and the hand-off of a chosen one
// to the puzzle. Leaves out the picking, cropping and storing themselves (custom_pictures).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "custom_pictures/crop_result.h"
#include "custom_pictures/custom_picture_store.h"
#include "custom_pictures/page_movement.h"
#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace zv {
class Button;
class RectTransform;
}  // namespace zv

namespace zorvani {

class IExtraPicturesGenerator;
class PickPictureImplementation;
class SelectCustomPictureButton;
class TakePhotoImplementation;
class TextureLoader;

class SelectCustomPicture : public zv::Behaviour {
  public:
    static constexpr float SCENE_CHANGE_DELAY = 0.3f;

    // Scene data.
    std::shared_ptr<PuzzleSelectedData> _puzzleSelectionData;
    PickPictureImplementation* _pickPictureImplementation = nullptr;
    TakePhotoImplementation* _takePhotoImplementation = nullptr;
    TextureLoader* _textureLoader = nullptr;
    // Makes one picture button (with its select and delete buttons) under the row.
    std::function<SelectCustomPictureButton*(zv::Transform* row)> _pictureButtonTemplate;
    // Where the button at `index` of the row sits (pages side by side, `_config` apart).
    std::function<zv::Vector2(int index)> _buttonPlace;
    zv::RectTransform* _parentItems = nullptr;
    zv::Button* _takePictureButton = nullptr;
    zv::Button* _searchPictureButton = nullptr;
    zv::Button* _buttonNext = nullptr;
    zv::Button* _buttonPrevious = nullptr;
    zv::GameObject* _panelCustomSelection = nullptr;
    // The picture screen's draw of extras and scene change; found on this object when unset.
    IExtraPicturesGenerator* _extraPicturesGenerator = nullptr;
    PageMovementConfig _config;
    std::shared_ptr<const zv::AudioClip> _failureSound;

    void DeletePicture(const std::string& fileName);
    void SelectPictureCustomButton(const std::string& fileName);
    int TotalButtons() const { return static_cast<int>(_order.size()); }
    const std::vector<std::string>& pictureIds() const { return _order; }
    PageMovement* pageMovement() const { return _pageMovement.get(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void AddButton(const std::string& id, std::shared_ptr<zv::Texture2D> texture);
    void OnCropSelectedImage();
    void PlaceButtons();
    void UpdateArrows();
    void PlayFailureCue();
    zv::Routine Delete(std::string fileName);

    IndexCustomPicture _indexCustomPictureHandler;
    std::unique_ptr<CustomPictureFileSystem> _customPictureFileSystem;
    std::map<std::string, std::shared_ptr<zv::Texture2D>> _loadTexturesDictionary;
    std::map<std::string, SelectCustomPictureButton*> _selectPictureBtnsDictionary;
    std::vector<std::string> _order;  // the buttons' ids in row order
    std::unique_ptr<PageMovement> _pageMovement;
    CropResult _cropResult;
    zv::EventToken _cropToken = 0;
};

}  // namespace zorvani
