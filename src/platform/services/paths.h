// Where the app keeps its data and cache folders, resolved from the environment or options.
// Leaves out the folder layout inside them; each feature names its own files.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// Reads one environment variable; tests pass a table instead of the real environment.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvLookup ProcessEnvironment();

inline constexpr std::string_view APP_FOLDER_NAME = "zorvani";

// $XDG_DATA_HOME/zorvani, else ~/.local/share/zorvani; a non-empty `overrideDir`
// (the --data-dir value) is used as it stands. Nothing is created.
std::filesystem::path ResolveDataDir(const EnvLookup& env, std::string_view overrideDir = {});
// $XDG_CACHE_HOME/zorvani, else ~/.cache/zorvani; `overrideDir` is the --cache-dir value.
std::filesystem::path ResolveCacheDir(const EnvLookup& env, std::string_view overrideDir = {});

struct AppFolders {
    std::filesystem::path persistentData;
    std::filesystem::path temporaryCache;
};

// Resolves both folders and creates them; a folder that cannot be made is a diagnostic line
// and later writes there fail the same way.
AppFolders PrepareAppFolders(const EnvLookup& env, std::string_view dataDir = {},
                             std::string_view cacheDir = {});

// The folder holding the running program, or an empty path when it cannot be told.
std::filesystem::path ExecutableDirectory();

}  // namespace zv
