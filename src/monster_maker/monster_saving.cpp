/*
 * Turns the monster on screen into a numbered PNG and moves on to the viewer. Capture raises
 * CaptureStartEvent, which hides the buttons; its routine then reads the pixels, puts texture and
 * sprite into the shared MonsterModulePicture and raises CaptureEndsEvent. SaveTexture answers
 * that event, so the picture has to be stored before the event goes out. A failed capture takes
 * the same path with a null texture, which is how the buttons come back. The methods that open or
 * delete a file by name first check the name with MonsterPictureNumber.
 */
#include "monster_maker/monster_saving.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app_shell/analytics/time_controller.h"
#include "audio/trigger_sound.h"
#include "pictures/file_system.h"
#include "pictures/numbered_picture.h"
#include "pictures/photo_loader.h"
#include "pictures/texture_scaler.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/image_codec.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/services/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"
#include "scene_flow/scene_changer.h"

namespace zorvani {
namespace {

// A stored name goes into log lines too: keep them short and printable.
std::string Shown(std::string_view name) {
    std::string shown;
    // Bytes of a non-ASCII letter fall outside 32 to 126 whether char is signed or not, so each
    // becomes one '?'.
    for (char c : name.substr(0, 40)) shown += (c >= 32 && c < 127) ? c : '?';
    if (name.size() > 40) shown += "...";
    return shown;
}

// The largest PNG a capture makes is a few MB; anything far beyond is not one of ours.
constexpr std::size_t MAX_MONSTER_FILE_BYTES = 64u << 20;

}  // namespace

std::optional<int> MonsterPictureNumber(std::string_view fileName) {
    // Tested before parsing, so a very long name costs nothing.
    if (fileName.size() > MonsterFileSystem::MAX_NAME_LENGTH) return std::nullopt;
    return NumberedPictureNumber(fileName, MonsterFileSystem::PICTURE_NAME);
}

std::string MonsterFileSystem::DirectoryPath() const {
    return zv::Application::persistentDataPath() + "/" + FOLDER_SAVE_PICTURES;
}

std::string MonsterFileSystem::GetFilePathByNumber(int number) const {
    return DirectoryPath() + "/" + GetFilenameByNumber(number);
}

std::string MonsterFileSystem::GetFilenameByNumber(int number) {
    // 7 gives "Monster7.png". MonsterPictureNumber has to accept this form, or saved monsters
    // would be missing from the list.
    std::string name = PICTURE_NAME;
    name += std::to_string(number);
    name += ".png";
    return name;
}

std::string MonsterFileSystem::GetFileNameSelected() const {
    // With nothing stored the name is empty, and LoadByName answers null for it.
    return zv::PlayerPrefs::GetString(PLAYERPREF_MOSNTER_SELECTED_ID, "");
}

void MonsterFileSystem::SetFilenameSelected(const std::string& filename) const {
    zv::PlayerPrefs::SetString(PLAYERPREF_MOSNTER_SELECTED_ID, filename);
    zv::PlayerPrefs::Save();
}

bool MonsterFileSystem::SavePicture(const zv::Texture2D& textureToSave, int indexFilename) const {
    // Encoding comes before any disk work, so a failure here creates neither folder nor file.
    const std::vector<uint8_t> png = textureToSave.EncodeToPNG();
    if (png.empty()) {
        zv::Log("Monster maker: the monster could not be encoded");
        return false;
    }
    if (!FileSystem::CreateDirectory(DirectoryPath())) return false;
    return FileSystem::SaveFile(GetFilePathByNumber(indexFilename), png);
}

std::shared_ptr<zv::Texture2D> MonsterFileSystem::LoadByName(const std::string& name) const {
    // The name may come from the settings, so it is checked before it becomes part of a path;
    // "../x.png" would lead out of the folder. Later log lines can then print it as it is.
    if (!MonsterPictureNumber(name)) {
        zv::Log("Monster maker: \"" + Shown(name) + "\" is not a monster's name, nothing shown");
        return nullptr;
    }
    const std::string path = DirectoryPath() + "/" + name;
    if (!zv::FileExists(path)) {
        zv::Log("Monster maker: " + name + " is not there");
        return nullptr;
    }
    const std::optional<std::vector<uint8_t>> bytes = FileSystem::LoadFile(path);
    // The content decides, not the extension: a JPEG renamed to "Monster3.png" stops here.
    if (!bytes || zv::SniffImage(*bytes) != zv::ImageKind::Png) {
        zv::Log("Monster maker: " + name + " is not a picture");
        return nullptr;
    }
    std::shared_ptr<zv::Texture2D> texture = FileSystem::LoadTexture(path, false);
    if (!texture) zv::Log("Monster maker: " + name + " does not open as a picture");
    return texture;
}

std::vector<std::string> MonsterFileSystem::ListMonsters() const {
    std::vector<std::string> monsters;
    const std::optional<std::vector<std::string>> names =
        FileSystem::GetAllFileNamesInDirectory(DirectoryPath());
    if (!names) return monsters;
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string& path : *names) {
        // Reduces an entry to its last component, so a full path and a bare name are judged alike.
        const std::string name = std::filesystem::path(path).filename().string();
        if (std::optional<int> number = MonsterPictureNumber(name))
            numbered.emplace_back(*number, name);
        else
            zv::Log("Monster maker: \"" + Shown(name) +
                    "\" is not one of the monsters, left alone");
    }
    // Pairs compare by number first, so Monster2 comes before Monster10; sorting the names as text
    // would swap them.
    std::sort(numbered.begin(), numbered.end());
    for (auto& entry : numbered) monsters.push_back(std::move(entry.second));
    return monsters;
}

bool MonsterFileSystem::LooksLikeAPicture(const std::string& name) const {
    if (!MonsterPictureNumber(name)) return false;
    std::ifstream file(DirectoryPath() + "/" + name, std::ios::binary);
    // A PNG has its width and height in bytes 16 to 23, so 64 bytes are enough to learn its size.
    std::vector<uint8_t> head(64);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read, so the zero filling is not taken for file content. A missing
    // file leaves nothing and is skipped below.
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    std::string error;
    std::optional<zv::Vector2Int> size;
    if (zv::SniffImage(head) == zv::ImageKind::Png) size = zv::ReadImageSize(head, error);
    if (size && zv::ImageSizeAllowed(size->x, size->y, error)) return true;
    // The error is still empty when the signature test failed, as the size was never asked for.
    zv::Log("Monster maker: " + name + " skipped: " + (error.empty() ? "not a PNG" : error));
    return false;
}

std::vector<std::pair<std::string, std::shared_ptr<zv::Texture2D>>> MonsterFileSystem::LoadAll()
    const {
    std::vector<std::pair<std::string, std::shared_ptr<zv::Texture2D>>> all;
    // One unreadable file is left out without stopping the others. All the textures are in memory
    // together, unlike with LoadThumbnail's small copies.
    for (const std::string& name : ListMonsters())
        if (std::shared_ptr<zv::Texture2D> texture = LoadByName(name))
            all.emplace_back(name, std::move(texture));
    return all;
}

std::shared_ptr<zv::Texture2D> MonsterFileSystem::LoadThumbnail(const std::string& name,
                                                                int maxSide) const {
    if (!MonsterPictureNumber(name)) return nullptr;
    std::string error;
    const std::optional<std::vector<uint8_t>> bytes =
        zv::TryReadFile(DirectoryPath() + "/" + name, MAX_MONSTER_FILE_BYTES, error);
    std::optional<zv::DecodedImage> image;
    // Reading, the signature test and decoding share one error text, so the single log line below
    // names the step that failed.
    if (bytes && zv::SniffImage(*bytes) == zv::ImageKind::Png)
        image = LoadPhoto(*bytes, maxSide, error);
    else if (bytes)
        error = "not a PNG";
    if (!image) {
        zv::Log("Monster maker: " + name + " skipped: " + error);
        return nullptr;
    }
    // Size and format are taken from the decoded image, so the raw buffer matches the pixels
    // copied into it.
    auto texture = std::make_shared<zv::Texture2D>(image->width, image->height, image->format);
    std::copy(image->pixels.begin(), image->pixels.end(), texture->mutableRawData().begin());
    texture->name = name;
    texture->Apply(true);
    return texture;
}

void MonsterFileSystem::DeletePicture(const std::string& id) const {
    // Checked before a path is built, so no other file can be deleted through this call. The
    // stored selection is not changed here.
    if (!MonsterPictureNumber(id)) {
        zv::Log("Monster maker: refusing to delete \"" + Shown(id) + "\"");
        return;
    }
    const std::string path = DirectoryPath() + "/" + id;
    if (zv::FileExists(path)) FileSystem::DeleteFile(path);
}

int MonsterIndexPicture::LastIndexSaved() const {
    // A negative stored value counts as 0, so file numbers never start below zero.
    return std::max(0, zv::PlayerPrefs::GetInt(PLAYERPREF_LAST_INDEX_PICTURE_SAVED, 0));
}

int MonsterIndexPicture::NextFreeIndex(const MonsterFileSystem& files) const {
    // With 0 stored and Monster0 to Monster2 on disk the answer is 3. Gaps below the stored index
    // are not filled, and nothing is reserved until the file is written.
    int index = LastIndexSaved();
    while (zv::FileExists(files.GetFilePathByNumber(index))) ++index;
    return index;
}

void MonsterIndexPicture::IncreaseLastIndex(int used) {
    // The stored index only grows: used 7 with 3 stored gives 8, used 2 with 5 stored gives 6.
    zv::PlayerPrefs::SetInt(PLAYERPREF_LAST_INDEX_PICTURE_SAVED,
                            std::max(used, LastIndexSaved()) + 1);
    zv::PlayerPrefs::Save();
}

MonsterModulePicture& MonsterModulePicture::Shared() {
    // Created on the first call and kept until the program ends, so the picture outlives the
    // change of scene.
    static MonsterModulePicture shared;
    return shared;
}

void ScaleCaptureForSaving(zv::Texture2D& texture) {
    // Only the width decides: 1920 x 1080 becomes 1344 x 756, while 1000 x 2000 stays as it is.
    if (texture.width() < CAPTURE_SCALE_FROM_WIDTH) return;
    TextureScaler::ThreadedScale(
        texture, static_cast<int>(static_cast<float>(texture.width()) * CAPTURE_SCALE),
        static_cast<int>(static_cast<float>(texture.height()) * CAPTURE_SCALE), false);
}

void MonsterScreenshoot::Awake() {
    // The first one to wake keeps the place; OnDestroy clears it only for that same object.
    if (!Instance) Instance = this;
}

void MonsterScreenshoot::OnDestroy() {
    if (Instance == this) Instance.reset();
}

void MonsterScreenshoot::Capture() {
    if (_capturing) return;
    // Tested before the start event, since buttons hidden without a capture would have nothing to
    // bring them back.
    if (!rt) {
        zv::Log("Monster maker: nothing to capture");
        return;
    }
    _capturing = true;
    CaptureStartEvent.Raise();
    // Measured once, before the waits, so the routine does not follow an area that moves
    // meanwhile.
    const zv::Rect area = zv::UIRaycast::ScreenRectOf(rt.get());
    pointx = static_cast<int32_t>(area.x);
    pointY = static_cast<int32_t>(area.y);
    widht = area.width;
    height = area.height;
    StartRoutine(CaptureRoutine());
}

zv::Routine MonsterScreenshoot::CaptureRoutine() {
    co_await zv::Seconds(HIDE_SECONDS);
    // The buttons have had time to go; the read then waits until the frame is fully drawn, because
    // ReadPixels takes drawn pixels.
    co_await zv::EndOfFrame();
    const int w = static_cast<int>(widht), h = static_cast<int>(height);
    std::shared_ptr<zv::Texture2D> texture;
    // An area under one pixel truncates to 0 and leaves the texture null. The routine still runs
    // to its end, so the listeners hear of the failure.
    if (w > 0 && h > 0) {
        texture = std::make_shared<zv::Texture2D>(w, h, zv::TextureFormat::RGB24);
        texture->name = "MonsterCapture";
        if (texture->ReadPixels({pointx, pointY, w, h}, 0, 0)) {
            texture->Apply();
            ScaleCaptureForSaving(*texture);
        } else {
            texture.reset();
        }
    }
    if (!texture) zv::Log("Monster maker: the monster could not be captured");
    co_await zv::Seconds(SETTLE_SECONDS);
    if (_modulePicture) {
        // Null is stored too, or a failed capture would save the previous monster again. The
        // sprite's size is read after scaling and so covers the whole texture.
        _modulePicture->SaveTexture = texture;
        _modulePicture->SavedSprite =
            texture ? zv::Sprite::Create(texture,
                                         {0.f, 0.f, static_cast<float>(texture->width()),
                                          static_cast<float>(texture->height())},
                                         {0.5f, 0.5f}, 100.f)
                    : nullptr;
    }
    // Cleared before the event, so a listener may start a new capture straight away.
    _capturing = false;
    CaptureEndsEvent.Raise();
}

void MonsterHideUI::OnEnable() {
    if (_monsterScreenshoot)
        _token = _monsterScreenshoot->CaptureStartEvent.Subscribe(this, [this] { Hide(); });
}

void MonsterHideUI::OnDisable() {
    if (_monsterScreenshoot && _token) _monsterScreenshoot->CaptureStartEvent.Unsubscribe(_token);
    _token = 0;
}

void MonsterHideUI::Hide() {
    for (const zv::Ref<zv::GameObject>& object : _objects)
        if (object) object->SetActive(false);
}

void MonsterHideUI::ShowAgain() {
    // Every listed object is switched on, whatever its state before Hide, so the list should hold
    // only objects that are normally visible.
    for (const zv::Ref<zv::GameObject>& object : _objects)
        if (object) object->SetActive(true);
}

void MonsterSavePicture::OnEnable() {
    if (_monsterScreenshoot)
        _token = _monsterScreenshoot->CaptureEndsEvent.Subscribe(this, [this] { SaveTexture(); });
}

void MonsterSavePicture::OnDisable() {
    if (_monsterScreenshoot && _token) _monsterScreenshoot->CaptureEndsEvent.Unsubscribe(_token);
    _token = 0;
}

bool MonsterSavePicture::SaveTexture() {
    const std::shared_ptr<zv::Texture2D> texture =
        _modulePicture ? _modulePicture->SaveTexture : nullptr;
    // The index is only looked up here. Selection and counter change after the file is written, so
    // a failure leaves both as they were.
    const int index = _indexCustomPicture.NextFreeIndex(_monsterFileSystem);
    if (!texture || !_monsterFileSystem.SavePicture(*texture, index)) {
        Failed();
        return false;
    }
    _monsterFileSystem.SetFilenameSelected(MonsterFileSystem::GetFilenameByNumber(index));
    _indexCustomPicture.IncreaseLastIndex(index);
    PlayTriggerSound(_savedSound);
    // The caller gets true before the scene changes; Redirect runs 0.2 seconds later.
    Invoke(
        "Redirect", [this] { Redirect(); }, REDIRECT_SECONDS);
    return true;
}

// Leaving for the viewer ends the play, as the back button does.
void MonsterSavePicture::Redirect() {
    // The timer is looked up while this scene is still loaded; without one the viewer opens all
    // the same.
    if (auto* timer = zv::FindObjectOfType<TimeController>()) timer->StopTimer();
    SceneChanger::ChangeSceneTo(DISPLAY_SCENE);
}

// The child stays with the monster: the buttons come back and the save button shakes its head.
void MonsterSavePicture::Failed() {
    zv::Log("Monster maker: the monster was not kept; the maker stays open");
    // Hide ran when the capture started, and nothing else here undoes it.
    if (_hideUI) _hideUI->ShowAgain();
    PlayTriggerSound(_failedSound);
    if (_failureCue)
        zv::DOPunchRotation(_failureCue.get(), {0.f, 0.f, 14.f}, 0.5f, 8)
            .SetTarget(_failureCue.get());
}

}  // namespace zorvani
