/*
 * Finds the asset folder and holds the cache behind Resources::Load. The root and the cache live
 * in one process-wide ResourceState reached through State(). A load first passes CanLoad, then
 * asks Find, and stores a fresh result with Keep, so SetRoot has to come before the first load.
 * Cached assets stay until UnloadUnusedAssets or Clear removes them.
 */
#include "platform/services/resources.h"

#include <map>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/files.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

using CacheKey = std::pair<std::type_index, std::string>;

// A shared_ptr to void keeps the deleter of the type it was made from, so assets of different
// types can share one map and still be destroyed correctly.
struct ResourceState {
    fs::path root;
    std::map<CacheKey, std::shared_ptr<const void>> cache;
};

ResourceState& State() {
    static ResourceState state;
    return state;
}

// Asset paths are relative, '/'-separated and stay inside the root.
bool IsInsideRoot(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return false;
    }
    // Whole components are compared: "a..b/c" passes, while "a/../b" is refused even though it
    // would stay inside.
    for (const fs::path& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

bool IsFolder(const fs::path& dir) {
    return !dir.empty() && DirectoryExists(dir);
}

}  // namespace

std::optional<fs::path> FindAssetRoot(const fs::path& exeDir, const EnvLookup& env,
                                      const fs::path& systemDir) {
    // The emptiness test matters, because an empty `exeDir` would turn this into "assets" relative
    // to the working directory.
    if (!exeDir.empty() && IsFolder(exeDir / "assets")) return exeDir / "assets";
    if (IsFolder(systemDir)) return systemDir;
    std::optional<std::string> fromEnv = env("ZORVANI_ASSETS");
    if (fromEnv && IsFolder(*fromEnv)) return fs::path(*fromEnv);
    Log("Resources: no asset folder in " + (exeDir / "assets").string() + ", " +
        systemDir.string() + " or $ZORVANI_ASSETS");
    return std::nullopt;
}

void LogLoadFailure(std::string_view path, std::string_view reason) {
    Log("Resources: cannot load " + std::string(path) + ": " + std::string(reason));
}

void Resources::SetRoot(fs::path root) {
    State().root = std::move(root);
}
const fs::path& Resources::Root() {
    return State().root;
}

bool Resources::CanLoad(std::string_view path) {
    if (!IsInsideRoot(path)) {
        LogLoadFailure(path, "the path leaves the asset folder");
        return false;
    }
    if (Root().empty()) {
        LogLoadFailure(path, "no asset folder is set");
        return false;
    }
    return true;
}

// Null means not cached, since Load keeps only assets that loaded. The type is part of the key, so
// one path loaded as two types has two entries.
std::shared_ptr<const void> Resources::Find(std::type_index type, std::string_view path) {
    auto& cache = State().cache;
    auto it = cache.find(CacheKey{type, std::string(path)});
    return it == cache.end() ? nullptr : it->second;
}

void Resources::Keep(std::type_index type, std::string_view path,
                     std::shared_ptr<const void> asset) {
    State().cache[CacheKey{type, std::string(path)}] = std::move(asset);
}

// Repeats until nothing goes, since a dropped asset may have been the last holder of another.
std::size_t Resources::UnloadUnusedAssets() {
    std::size_t total = 0;
    // A count of 1 means the cache is the only holder. If A holds B and B is visited first, the
    // first pass drops A, the second drops B and the third finds nothing, giving 2.
    while (std::size_t dropped = std::erase_if(
               State().cache, [](const auto& entry) { return entry.second.use_count() == 1; })) {
        total += dropped;
    }
    return total;
}

std::size_t Resources::CachedCount() {
    return State().cache.size();
}

void Resources::Clear() {
    // Assets that callers still hold outlive this; the cache gives up only its own references.
    State().cache.clear();
    State().root.clear();
}

}  // namespace zv
