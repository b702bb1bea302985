// A finished monster as a picture: the capture of the monster's area of the screen, the hiding
// of the maker's buttons for it, the PNG files "Monster{n}.png" in "MonsterMaker" with the
// running index of the next one, and the in-memory picture the viewer is opened on.
// Leaves out showing the pictures: the viewer and the gallery do that.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/trigger_sound.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"

namespace zv {
class RectTransform;
}

namespace zorvani {

// The number in "Monster{n}.png", or nothing for any other name (folders, "..", empty, huge).
std::optional<int> MonsterPictureNumber(std::string_view fileName);

class MonsterFileSystem {
  public:
    static constexpr const char* FOLDER_SAVE_PICTURES = "MonsterMaker";
    static constexpr const char* PICTURE_NAME = "Monster";
    static constexpr const char* PLAYERPREF_MOSNTER_SELECTED_ID = "MonsterSelectedFilename";
    // Longest stored name taken seriously; anything longer is not one of ours.
    static constexpr std::size_t MAX_NAME_LENGTH = 64;

    std::string DirectoryPath() const;
    std::string FilePath() const { return DirectoryPath() + "/Monster{0}.png"; }
    std::string GetFilePathByNumber(int number) const;
    static std::string GetFilenameByNumber(int number);
    std::string GetFileNameSelected() const;
    void SetFilenameSelected(const std::string& filename) const;

    // Written whole or not at all; false (with a diagnostic line) leaves every older file.
    bool SavePicture(const zv::Texture2D& textureToSave, int indexFilename) const;
    // The picture, readable (for sharing); null for a name that is not "Monster{n}.png", or a
    // missing or unreadable file, with a diagnostic line.
    std::shared_ptr<zv::Texture2D> LoadByName(const std::string& name) const;
    std::shared_ptr<zv::Texture2D> LoadSelectedPicture() const {
        return LoadByName(GetFileNameSelected());
    }
    // The names of the folder's monsters, in the order of their numbers; other files are left
    // alone with a diagnostic line.
    std::vector<std::string> ListMonsters() const;
    // The file starts as a PNG of a sane size (only its first bytes are read): the gallery
    // leaves out the rest without decoding anything.
    bool LooksLikeAPicture(const std::string& name) const;
    // Every monster that decodes, full size, in number order.
    std::vector<std::pair<std::string, std::shared_ptr<zv::Texture2D>>> LoadAll() const;
    // A small copy no larger than `maxSide`, drawn only; null with a line when unreadable.
    std::shared_ptr<zv::Texture2D> LoadThumbnail(const std::string& name, int maxSide) const;
    // Only ever a "Monster{n}.png" of the folder; a missing file does nothing.
    void DeletePicture(const std::string& id) const;
};

class MonsterIndexPicture {
  public:
    static constexpr const char* PLAYERPREF_LAST_INDEX_PICTURE_SAVED = "LastIndexMonsterSaved";

    int LastIndexSaved() const;
    // The first index at or above the stored one with no file yet, so a lost settings store
    // never writes over an older monster.
    int NextFreeIndex(const MonsterFileSystem& files) const;
    // Stores `used` + 1 (at least the stored index + 1) and saves the store at once.
    void IncreaseLastIndex(int used);
    void IncreaseLastIndex() { IncreaseLastIndex(LastIndexSaved()); }
};

// The picture carried from the maker to the viewer, in memory.
struct MonsterModulePicture {
    std::shared_ptr<zv::Texture2D> SaveTexture;
    std::shared_ptr<const zv::Sprite> SavedSprite;

    static MonsterModulePicture& Shared();
};

// Captures of 1280 pixels wide and more are kept at 70 %, nearest-pixel.
inline constexpr int CAPTURE_SCALE_FROM_WIDTH = 1280;
inline constexpr float CAPTURE_SCALE = 0.7f;
void ScaleCaptureForSaving(zv::Texture2D& texture);

class MonsterScreenshoot : public zv::Behaviour {
  public:
    static constexpr float HIDE_SECONDS = 0.3f;
    static constexpr float SETTLE_SECONDS = 0.2f;
    static inline zv::Ref<MonsterScreenshoot> Instance;

    MonsterModulePicture* _modulePicture = &MonsterModulePicture::Shared();
    zv::Event<> CaptureStartEvent;
    zv::Event<> CaptureEndsEvent;
    zv::Ref<zv::RectTransform> rt;
    int32_t pointx = 0;
    int32_t pointY = 0;
    float widht = 0.f;
    float height = 0.f;

    // Once at a time: a second press while a capture runs does nothing.
    void Capture();
    bool Capturing() const { return _capturing; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override { _capturing = false; }

  private:
    zv::Routine CaptureRoutine();
    bool _capturing = false;
};

class MonsterHideUI : public zv::Behaviour {
  public:
    zv::Ref<MonsterScreenshoot> _monsterScreenshoot;
    std::vector<zv::Ref<zv::GameObject>> _objects;

    void Hide();
    // Brings the buttons back when the maker stays (a capture that could not be kept).
    void ShowAgain();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    zv::EventToken _token = 0;
};

class MonsterSavePicture : public zv::Behaviour {
  public:
    static constexpr const char* DISPLAY_SCENE = "MonsterMakerDisplay";
    static constexpr float REDIRECT_SECONDS = 0.2f;

    MonsterModulePicture* _modulePicture = &MonsterModulePicture::Shared();
    zv::Ref<MonsterScreenshoot> _monsterScreenshoot;
    zv::Ref<MonsterHideUI> _hideUI;
    // What wobbles, with the failure sound, when a monster could not be kept.
    zv::Ref<zv::Transform> _failureCue;
    std::shared_ptr<const TriggerSoundConfig> _savedSound;
    std::shared_ptr<const TriggerSoundConfig> _failedSound;
    MonsterFileSystem _monsterFileSystem;
    MonsterIndexPicture _indexCustomPicture;

    // True when the file was written and the viewer is on its way.
    bool SaveTexture();
    void Redirect();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Failed();
    zv::EventToken _token = 0;
};

}  // namespace zorvani
