/*
 * Keeps a paged row of buttons in step with the stored custom pictures. Start loads the saved
 * ones, and later a successful crop adds one and a delete removes one. The texture map, the button
 * map and _order share the picture's id as key, and _order alone decides the places and the page
 * count, so a change has to reach all three before the pages are recalculated. Selecting a button
 * turns its texture into the puzzle's sprite and schedules the scene change.
 */
#include "puzzles/core/select_custom_picture.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "custom_pictures/pick_picture.h"
#include "custom_pictures/select_custom_picture_button.h"
#include "custom_pictures/texture_loader.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/core/picture_selection.h"

namespace zorvani {

void SelectCustomPicture::Start() {
    // A generator set by the scene wins. The search does not stop at the first match, so of
    // several on this object the last is kept.
    if (!_extraPicturesGenerator)
        for (zv::Component* c : gameObject()->GetComponents<zv::Component>())
            if (auto* generator = dynamic_cast<IExtraPicturesGenerator*>(c))
                _extraPicturesGenerator = generator;
    // Created before the crop subscription, whose handler uses it to store the picture.
    _customPictureFileSystem = std::make_unique<CustomPictureFileSystem>();

    _cropToken = _cropResult.SuccessFileSelect.Subscribe(this, [this] { OnCropSelectedImage(); });
    // Both pipelines set the receiver up; it ends with the camera's holder, which is the one
    // holder all three share here.
    if (_pickPictureImplementation) _pickPictureImplementation->Init(&_cropResult);
    if (_takePhotoImplementation) _takePhotoImplementation->Init(&_cropResult);
    if (_searchPictureButton && _pickPictureImplementation)
        _searchPictureButton->onClick.Subscribe(
            this, [this] { _pickPictureImplementation->PickImage(); });
    if (_takePictureButton && _takePhotoImplementation)
        _takePictureButton->onClick.Subscribe(this,
                                              [this] { _takePhotoImplementation->TakePhoto(); });

    // The page movement does not exist yet while these buttons are added, which is why the total
    // is calculated once after the loop.
    for (auto& [id, texture] : _customPictureFileSystem->Loader.LoadAll()) {
        _loadTexturesDictionary[id] = texture;
        AddButton(id, texture);
    }

    _pageMovement = std::make_unique<PageMovement>(_parentItems, _config);
    _pageMovement->ReCalculateTotalPages(TotalButtons());
    if (_buttonNext)
        _buttonNext->onClick.Subscribe(this, [this] {
            _pageMovement->MoveRight();
            UpdateArrows();
        });
    if (_buttonPrevious)
        _buttonPrevious->onClick.Subscribe(this, [this] {
            _pageMovement->MoveLeft();
            UpdateArrows();
        });
    // Sets the arrows for the first page, before either has been pressed.
    UpdateArrows();
}

void SelectCustomPicture::OnDestroy() {
    _cropResult.SuccessFileSelect.Unsubscribe(_cropToken);
}

void SelectCustomPicture::AddButton(const std::string& id, std::shared_ptr<zv::Texture2D> texture) {
    // Without a template or a row no button is made and the id stays out of _order, so it does not
    // count towards the pages.
    if (!_pictureButtonTemplate || !_parentItems) return;
    SelectCustomPictureButton* button = _pictureButtonTemplate(_parentItems);
    if (!button) return;
    button->gameObject()->set_name(id);
    button->SetTexture(std::move(texture));
    // The callbacks hold their own copy of the id, since the reference passed in may be gone when
    // the button is pressed.
    button->SetDeleteButtonCallback([this, id] { DeletePicture(id); });
    button->SetSelectButtonCallback([this, id] { SelectPictureCustomButton(id); });
    _selectPictureBtnsDictionary[id] = button;
    // Has to come before PlaceButtons, which gives places only to ids in _order; the new button
    // takes the last one.
    _order.push_back(id);
    PlaceButtons();
    const bool shown = _panelCustomSelection && _panelCustomSelection->activeInHierarchy();
    button->Display(shown);
}

void SelectCustomPicture::PlaceButtons() {
    if (!_buttonPlace) return;
    // The place follows from the position in _order. An id without a button is skipped but still
    // uses up its index, so the buttons after it do not move up.
    for (std::size_t i = 0; i < _order.size(); ++i) {
        auto it = _selectPictureBtnsDictionary.find(_order[i]);
        if (it == _selectPictureBtnsDictionary.end() || !it->second) continue;
        auto* rect = static_cast<zv::RectTransform*>(it->second->gameObject()->transform());
        rect->set_anchoredPosition(_buttonPlace(static_cast<int>(i)));
    }
}

void SelectCustomPicture::UpdateArrows() {
    // Each arrow is hidden when there is no page on its side, so this must run after every change
    // of page or total.
    if (!_pageMovement) return;
    if (_buttonNext)
        _buttonNext->gameObject()->SetActive(!_pageMovement->IsCurrentPageExceedLimitRight());
    if (_buttonPrevious)
        _buttonPrevious->gameObject()->SetActive(
            !_pageMovement->IsCurrentPageZeroOrExceedLimitLeft());
}

void SelectCustomPicture::SelectPictureCustomButton(const std::string& fileName) {
    auto it = _loadTexturesDictionary.find(fileName);
    if (it == _loadTexturesDictionary.end() || !it->second) {
        zv::Log("Custom pictures: \"" + fileName + "\" is no longer there");
        return;
    }
    // The sprite shares the picture: the puzzle keeps it even if the button goes.
    std::shared_ptr<const zv::Sprite> sprite =
        zv::Sprite::Create(it->second,
                           zv::Rect{0.f, 0.f, static_cast<float>(it->second->width()),
                                    static_cast<float>(it->second->height())},
                           {0.f, 0.f}, 100.f);
    if (_puzzleSelectionData) _puzzleSelectionData->SetNewSprite(sprite);
    // Without a generator the choice is only stored: no extras are drawn and the scene stays.
    if (_extraPicturesGenerator) {
        _extraPicturesGenerator->GenerateListExtraPictures(0);
        Invoke(
            "ChangeToNextScene",
            [this] {
                // Checked again because this runs 0.3 seconds after the press.
                if (_extraPicturesGenerator) _extraPicturesGenerator->ChangeToNextScene();
            },
            SCENE_CHANGE_DELAY);
    }
}

void SelectCustomPicture::OnCropSelectedImage() {
    if (!_textureLoader || !_textureLoader->Texture()) return;
    // The index is only looked up here and is advanced further down after a successful save, so a
    // failed save does not use up a number.
    const int n = _indexCustomPictureHandler.NextFreeIndex(*_customPictureFileSystem);
    const bool saved = _customPictureFileSystem->Saver.SavePicture(*_textureLoader->Texture(), n);
    // Cleaned on success and failure alike, but only after SavePicture has read the texture.
    _textureLoader->Clean();
    if (!saved) {
        // Every older picture is still there; the child hears that this one did not stay.
        zv::Log("Custom pictures: the new picture could not be kept");
        PlayFailureCue();
        return;
    }
    const std::string id = CustomPictureFileSystem::GetFilenameByNumber(n);
    // The button shows the picture as read back from the store, because the cropped texture has
    // just been cleaned. If reading fails there is no button, yet the index still advances since
    // the file was saved.
    if (std::shared_ptr<zv::Texture2D> texture = _customPictureFileSystem->Loader.LoadByName(id)) {
        _loadTexturesDictionary[id] = texture;
        AddButton(id, texture);
    }
    _indexCustomPictureHandler.IncreaseLastIndex(n);
    // Recalculated after AddButton so that the total includes the new picture by the time the page
    // movement hears of it.
    _pageMovement->ReCalculateTotalPages(TotalButtons());
    _pageMovement->OnAddPicture();
    UpdateArrows();
}

void SelectCustomPicture::DeletePicture(const std::string& fileName) {
    StartRoutine(Delete(fileName));
}

// Takes the name by value: the routine outlives the call, and the caller's string belongs to a
// callback of the very button that is disposed of below.
zv::Routine SelectCustomPicture::Delete(std::string fileName) {
    _customPictureFileSystem->Deleter.DeletePicture(fileName);
    // All records go before the wait, so the total is right at once and a second request for the
    // same id during the animation finds no button and ends at the early return.
    _loadTexturesDictionary.erase(fileName);
    SelectCustomPictureButton* button = nullptr;
    if (auto it = _selectPictureBtnsDictionary.find(fileName);
        it != _selectPictureBtnsDictionary.end()) {
        button = it->second;
        _selectPictureBtnsDictionary.erase(it);
    }
    std::erase(_order, fileName);
    _pageMovement->ReCalculateTotalPages(TotalButtons());
    if (!button) co_return;
    zv::Task<> gone = button->DisposeMe();
    co_await gone;
    // The others close up behind the one that went.
    PlaceButtons();
    _pageMovement->OnDeletePicture();
    UpdateArrows();
}

// Silent when there is no audio manager, the sound channel is off or has no source, or no clip is
// set.
void SelectCustomPicture::PlayFailureCue() {
    AudioManager* manager = AudioManager::Instance.get();
    Channel* sound = manager ? manager->GetChannel(ChannelType::Sound) : nullptr;
    if (sound && sound->IsOn() && sound->audioSource() && _failureSound)
        sound->audioSource()->PlayOneShot(_failureSound);
}

}  // namespace zorvani
