// The app's picture files: bytes in and out of the data folders, PNG or JPEG into textures.
// Leaves out the folder layout: each feature names its own files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace zorvani {

using TextureMap = std::map<std::string, std::shared_ptr<zv::Texture2D>>;

class FileSystem {
  public:
    // Replaces the file as a whole (never leaves a part written); makes its folder when needed.
    // False with a diagnostic line.
    static bool SaveFile(const std::string& path, std::span<const std::uint8_t> data);
    static bool CreateDirectory(const std::string& path);
    // None when there is no file; nothing is created.
    static std::optional<std::vector<std::uint8_t>> LoadFile(const std::string& path);
    static void DeleteFile(const std::string& path);
    // Full paths of the folder's files in name order; none when the folder does not exist.
    static std::optional<std::vector<std::string>> GetAllFileNamesInDirectory(
        const std::string& path);
    // The decoded image, or null. `isNonReadeable` drops the pixel copy once it is on the GPU.
    static std::shared_ptr<zv::Texture2D> LoadTexture(const std::string& filepath,
                                                      bool isNonReadeable);
    // The whole image as a sprite, pivot at the bottom-left, 100 pixels per unit; null without one.
    static std::shared_ptr<zv::Sprite> LoadSpriteFromTexture(const std::string& path);
    // A new map from file name (without folder) to texture, for every file that decodes.
    static void GetAllTextures(const std::string& path, TextureMap& textures);
};

}  // namespace zorvani
