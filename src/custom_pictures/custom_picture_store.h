// The family's pictures on disk: "Custom{n}.png" in "PuzzlesPictures" under the data folder, and
// the running index of the next one. Leaves out showing them: the panel does that.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/texture.h"

namespace zorvani {

// The number in "Custom{n}.png", or nothing for any other name (folders, ".." and the like).
std::optional<int> CustomPictureNumber(std::string_view fileName);

using CustomPictureList = std::vector<std::pair<std::string, std::shared_ptr<zv::Texture2D>>>;

class CustomPictureFileSystem;

class CustomPictureSaver {
  public:
    explicit CustomPictureSaver(const CustomPictureFileSystem& files) : _files(files) {}
    // Written whole or not at all; false (with a diagnostic line) leaves every older file.
    bool SavePicture(const zv::Texture2D& textureToSave, int indexFilename) const;

  private:
    const CustomPictureFileSystem& _files;
};

class CustomPictureLoader {
  public:
    explicit CustomPictureLoader(const CustomPictureFileSystem& files) : _files(files) {}
    // Every "Custom{n}.png" of the folder that decodes, in the order of their numbers; other
    // files are left alone with a diagnostic line.
    CustomPictureList LoadAll() const;
    std::shared_ptr<zv::Texture2D> LoadByName(const std::string& name) const;

  private:
    const CustomPictureFileSystem& _files;
};

class CustomPictureDeleter {
  public:
    explicit CustomPictureDeleter(const CustomPictureFileSystem& files) : _files(files) {}
    // Only ever a "Custom{n}.png" of the folder.
    void DeletePicture(const std::string& id) const;

  private:
    const CustomPictureFileSystem& _files;
};

class CustomPictureFileSystem {
  public:
    static constexpr const char* FOLDER_SAVE_PICTURES = "PuzzlesPictures";
    static constexpr const char* PICTURE_NAME = "Custom";

    CustomPictureFileSystem() : Saver(*this), Loader(*this), Deleter(*this) {}
    CustomPictureFileSystem(const CustomPictureFileSystem&) = delete;
    CustomPictureFileSystem& operator=(const CustomPictureFileSystem&) = delete;

    std::string DirectoryPath() const;
    std::string GetFilePathByNumber(int number) const;
    static std::string GetFilenameByNumber(int number);

    CustomPictureSaver Saver;
    CustomPictureLoader Loader;
    CustomPictureDeleter Deleter;
};

class IndexCustomPicture {
  public:
    static constexpr const char* PLAYERPREF_LAST_INDEX_PICTURE_SAVED = "LastIndexPictureSaved";

    // The stored index (0 when absent or below 0).
    int LastIndexSaved() const;
    // The first index at or above the stored one with no file yet: a lost settings store never
    // writes over an older picture.
    int NextFreeIndex(const CustomPictureFileSystem& files) const;
    // Stores `used` + 1 (at least the stored index + 1) and saves the store at once.
    void IncreaseLastIndex(int used);
    void IncreaseLastIndex() { IncreaseLastIndex(LastIndexSaved()); }
};

}  // namespace zorvani
