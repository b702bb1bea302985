/*
 * Keeps numbered PNG files in one folder and the number to try next in the settings store. Loading
 * and deleting by name both go through CustomPictureNumber, which turns down names that are not
 * numbered pictures. To add a picture, a caller asks NextFreeIndex for a number, saves under it
 * and passes the same number to IncreaseLastIndex.
 */
#include "custom_pictures/custom_picture_store.h"

#include <algorithm>
#include <filesystem>

#include "pictures/file_system.h"
#include "pictures/numbered_picture.h"
#include "platform/core/log.h"
#include "platform/render/image_codec.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/services/settings.h"

namespace zorvani {

std::optional<int> CustomPictureNumber(std::string_view fileName) {
    return NumberedPictureNumber(fileName, CustomPictureFileSystem::PICTURE_NAME);
}

std::string CustomPictureFileSystem::DirectoryPath() const {
    return zv::Application::persistentDataPath() + "/" + FOLDER_SAVE_PICTURES;
}

std::string CustomPictureFileSystem::GetFilePathByNumber(int number) const {
    return DirectoryPath() + "/" + GetFilenameByNumber(number);
}

std::string CustomPictureFileSystem::GetFilenameByNumber(int number) {
    return std::string(PICTURE_NAME) + std::to_string(number) + ".png";
}

bool CustomPictureSaver::SavePicture(const zv::Texture2D& textureToSave, int indexFilename) const {
    // An empty result means the encoding failed; returning here keeps an empty file from replacing
    // a picture of that number.
    const std::vector<uint8_t> png = textureToSave.EncodeToPNG();
    if (png.empty()) {
        zv::Log("Custom pictures: the picture could not be encoded");
        return false;
    }
    return FileSystem::SaveFile(_files.GetFilePathByNumber(indexFilename), png);
}

CustomPictureList CustomPictureLoader::LoadAll() const {
    CustomPictureList pictures;
    const std::optional<std::vector<std::string>> names =
        FileSystem::GetAllFileNamesInDirectory(_files.DirectoryPath());
    // A folder that cannot be listed gives an empty list rather than an error.
    if (!names) return pictures;
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string& path : *names) {
        const std::string name = std::filesystem::path(path).filename().string();
        if (std::optional<int> number = CustomPictureNumber(name))
            numbered.emplace_back(*number, name);
        else
            zv::Log("Custom pictures: \"" + name + "\" is not one of the pictures, left alone");
    }
    // Pairs sort by number first, so "Custom2.png" comes before "Custom10.png"; sorting the names
    // alone would swap them.
    std::sort(numbered.begin(), numbered.end());
    for (const auto& [number, name] : numbered) {
        if (std::shared_ptr<zv::Texture2D> texture = LoadByName(name))
            pictures.emplace_back(name, std::move(texture));
        else
            zv::Log("Custom pictures: \"" + name + "\" does not open as a picture, left alone");
    }
    return pictures;
}

std::shared_ptr<zv::Texture2D> CustomPictureLoader::LoadByName(const std::string& name) const {
    if (!CustomPictureNumber(name)) return nullptr;
    const std::string path = _files.DirectoryPath() + "/" + name;
    const std::optional<std::vector<uint8_t>> bytes = FileSystem::LoadFile(path);
    // Only PNGs: a JPEG renamed into the folder is not one of ours.
    if (!bytes || zv::SniffImage(*bytes) != zv::ImageKind::Png) return nullptr;
    return FileSystem::LoadTexture(path, true);
}

void CustomPictureDeleter::DeletePicture(const std::string& id) const {
    // The id is joined to the folder as it stands, so this check is what keeps a name such as ".."
    // from being deleted.
    if (!CustomPictureNumber(id)) {
        zv::Log("Custom pictures: refusing to delete \"" + id + "\"");
        return;
    }
    const std::string path = _files.DirectoryPath() + "/" + id;
    if (zv::FileExists(path)) FileSystem::DeleteFile(path);
}

int IndexCustomPicture::LastIndexSaved() const {
    return std::max(0, zv::PlayerPrefs::GetInt(PLAYERPREF_LAST_INDEX_PICTURE_SAVED, 0));
}

int IndexCustomPicture::NextFreeIndex(const CustomPictureFileSystem& files) const {
    // With 3 stored and Custom3 and Custom4 on disk, this answers 5. The stored index itself does
    // not change here.
    int index = LastIndexSaved();
    while (zv::FileExists(files.GetFilePathByNumber(index))) ++index;
    return index;
}

void IndexCustomPicture::IncreaseLastIndex(int used) {
    // Taking the larger value keeps the index from going back: with 3 stored, `used` 5 stores 6,
    // while `used` 1 stores 4.
    zv::PlayerPrefs::SetInt(PLAYERPREF_LAST_INDEX_PICTURE_SAVED,
                            std::max(used, LastIndexSaved()) + 1);
    zv::PlayerPrefs::Save();
}

}  // namespace zorvani
