// Assets loaded by path from the packaged asset folder, cached per type and path.
// Leaves out reading any kind of asset: each kind's header defines its ResourceLoader.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/services/paths.h"

namespace zv {

inline constexpr std::string_view SYSTEM_ASSET_DIR = "/usr/share/zorvani/assets";

// "<exeDir>/assets", else the system folder, else $ZORVANI_ASSETS: the first that is a
// folder. Nothing (with a diagnostic line) when none is.
std::optional<std::filesystem::path> FindAssetRoot(
    const std::filesystem::path& exeDir, const EnvLookup& env = ProcessEnvironment(),
    const std::filesystem::path& systemDir = SYSTEM_ASSET_DIR);

// The diagnostic line every failed load writes.
void LogLoadFailure(std::string_view path, std::string_view reason);

// Loads one asset of type T; null (after LogLoadFailure) when missing or malformed. Each kind
// of asset brings its loader: images and sounds in their own headers, JSON data assets in
// platform/services/json_resources.h, which only the files loading such assets include.
template <class T>
struct ResourceLoader;

class Resources {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The cached asset when one is held, else a fresh load; null when it cannot be loaded
    // or the path leaves the asset folder.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        if (!CanLoad(path)) return nullptr;
        if (auto cached = Find(typeid(T), path)) return std::static_pointer_cast<const T>(cached);
        std::shared_ptr<const T> loaded = ResourceLoader<T>::Load(Root(), path);
        if (loaded) Keep(typeid(T), path, loaded);
        return loaded;
    }

    // True when `path` names something inside the asset folder; otherwise the load-failure
    // line says why. For code that loads its own uncached copy.
    static bool CanLoad(std::string_view path);

    // Drops the assets nobody outside the cache holds; returns how many went.
    static std::size_t UnloadUnusedAssets();
    static std::size_t CachedCount();
    // Empties the cache and forgets the root (tests).
    static void Clear();

  private:
    static std::shared_ptr<const void> Find(std::type_index type, std::string_view path);
    static void Keep(std::type_index type, std::string_view path,
                     std::shared_ptr<const void> asset);
};

}  // namespace zv
