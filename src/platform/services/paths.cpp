#include "platform/services/paths.h"

#include <cstdlib>

#include "platform/services/files.h"
#include "platform/core/log.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// The XDG rules ignore empty and relative values.
std::optional<fs::path> AbsoluteVariable(const EnvLookup& env, std::string_view name) {
    std::optional<std::string> value = env(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return fs::path(*value);
}

fs::path Resolve(const EnvLookup& env, std::string_view overrideDir, std::string_view xdgName,
                 std::string_view homeSuffix, std::string_view fallbackName) {
    if (!overrideDir.empty()) {
        std::error_code ec;
        fs::path given = fs::absolute(fs::path(overrideDir), ec);
        return ec ? fs::path(overrideDir) : given.lexically_normal();
    }
    if (auto base = AbsoluteVariable(env, xdgName)) return *base / APP_FOLDER_NAME;
    if (auto home = AbsoluteVariable(env, "HOME")) return *home / homeSuffix / APP_FOLDER_NAME;
    fs::path fallback = fs::path("/tmp") / fallbackName;
    Log("Paths: neither " + std::string(xdgName) + " nor HOME is set; using " + fallback.string());
    return fallback;
}

}  // namespace

EnvLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

fs::path ResolveDataDir(const EnvLookup& env, std::string_view overrideDir) {
    return Resolve(env, overrideDir, "XDG_DATA_HOME", ".local/share", "zorvani-data");
}

fs::path ResolveCacheDir(const EnvLookup& env, std::string_view overrideDir) {
    return Resolve(env, overrideDir, "XDG_CACHE_HOME", ".cache", "zorvani-cache");
}

AppFolders PrepareAppFolders(const EnvLookup& env, std::string_view dataDir,
                             std::string_view cacheDir) {
    AppFolders folders{ResolveDataDir(env, dataDir), ResolveCacheDir(env, cacheDir)};
    CreateDirectories(folders.persistentData);
    CreateDirectories(folders.temporaryCache);
    return folders;
}

fs::path ExecutableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

}  // namespace zv
