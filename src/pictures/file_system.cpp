/*
 * Reads, writes and lists files through the platform layer and turns picture files into textures
 * and sprites. The texture functions build on one another: LoadSpriteFromTexture and
 * GetAllTextures call LoadTexture, which calls LoadFile, so an absent, empty or undecodable file
 * ends as a null or a skipped entry.
 */
#include "pictures/file_system.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/services/files.h"

namespace zorvani {

namespace fs = std::filesystem;

bool FileSystem::SaveFile(const std::string& path, std::span<const std::uint8_t> data) {
    const fs::path file(path);
    // A bare file name has no parent folder, and then there is nothing to create.
    if (file.has_parent_path() && !zv::CreateDirectories(file.parent_path())) return false;
    return zv::WriteFileAtomic(file, data);
}

bool FileSystem::CreateDirectory(const std::string& path) {
    return zv::CreateDirectories(path);
}

std::optional<std::vector<std::uint8_t>> FileSystem::LoadFile(const std::string& path) {
    if (!zv::FileExists(path)) return std::nullopt;
    return zv::ReadFile(path);
}

void FileSystem::DeleteFile(const std::string& path) {
    zv::DeleteFile(path);
}

std::optional<std::vector<std::string>> FileSystem::GetAllFileNamesInDirectory(
    const std::string& path) {
    if (!zv::DirectoryExists(path)) return std::nullopt;
    std::vector<std::string> names;
    for (const fs::path& file : zv::ListFiles(path)) names.push_back(file.string());
    return names;
}

std::shared_ptr<zv::Texture2D> FileSystem::LoadTexture(const std::string& filepath,
                                                       bool isNonReadeable) {
    std::optional<std::vector<std::uint8_t>> bytes = LoadFile(filepath);
    if (!bytes || bytes->empty()) return nullptr;
    // The 1 by 1 size is a placeholder; LoadImage replaces it with the picture's own.
    auto texture = std::make_shared<zv::Texture2D>(1, 1);
    if (!texture->LoadImage(*bytes)) return nullptr;
    texture->name = fs::path(filepath).filename().string();
    // Comes after decoding, since the pixels must be uploaded before their copy is dropped.
    if (isNonReadeable) texture->Apply(true);
    return texture;
}

std::shared_ptr<zv::Sprite> FileSystem::LoadSpriteFromTexture(const std::string& path) {
    std::shared_ptr<zv::Texture2D> texture = LoadTexture(path, true);
    if (!texture) return nullptr;
    // Measured before the texture is moved into the sprite, after which the pointer is empty.
    const zv::Rect whole{0.f, 0.f, static_cast<float>(texture->width()),
                         static_cast<float>(texture->height())};
    return zv::Sprite::Create(std::move(texture), whole, {0.f, 0.f}, 100.f);
}

void FileSystem::GetAllTextures(const std::string& path, TextureMap& textures) {
    textures.clear();
    std::optional<std::vector<std::string>> files = GetAllFileNamesInDirectory(path);
    if (!files) return;
    for (const std::string& file : *files) {
        if (std::shared_ptr<zv::Texture2D> texture = LoadTexture(file, true))
            textures[fs::path(file).filename().string()] = std::move(texture);
    }
}

}  // namespace zorvani
