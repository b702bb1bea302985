// Where the app keeps its data, cache and state folders, resolved from the environment or
// options. Leaves out the folder layout inside them; each feature names its own files.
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

// The folder used when neither the XDG variable nor HOME is set: "zorvani-<uid>" in $TMPDIR
// (when absolute), else in /tmp. Its "data", "cache" and "state" folders stand in for the
// usual ones; a shared temporary folder is only safe once EnsurePrivateFolder agrees.
std::filesystem::path PrivateFallbackRoot(const EnvLookup& env);

// $XDG_DATA_HOME/zorvani, else ~/.local/share/zorvani, else the fallback's "data"; a
// non-empty `overrideDir` (the --data-dir value) is used as it stands. Nothing is created.
std::filesystem::path ResolveDataDir(const EnvLookup& env, std::string_view overrideDir = {});
// $XDG_CACHE_HOME/zorvani, else ~/.cache/zorvani; `overrideDir` is the --cache-dir value.
std::filesystem::path ResolveCacheDir(const EnvLookup& env, std::string_view overrideDir = {});
// Where the log file goes: $XDG_STATE_HOME/zorvani, else ~/.local/state/zorvani. A run with
// --data-dir keeps it in that data folder, so such a run writes nothing outside its folders.
std::filesystem::path ResolveStateDir(const EnvLookup& env, std::string_view dataOverride = {});

// Makes `dir` with mode 0700 when it is missing, then checks without following links that it
// is a folder owned by this user with no access for group or others. False, with the reason,
// when it is anything else (a link planted by someone, a file, a folder others can enter).
bool EnsurePrivateFolder(const std::filesystem::path& dir, std::string& reason);

struct AppFolders {
    // Empty when the folder cannot be trusted: settings then stay in memory.
    std::filesystem::path persistentData;
    std::filesystem::path temporaryCache;
    std::filesystem::path state;
};

// Resolves the folders and creates them. A usual folder that cannot be made is a diagnostic
// line and later writes there fail the same way; a fallback folder that is not private to
// this user is left empty in the result, with one notice.
AppFolders PrepareAppFolders(const EnvLookup& env, std::string_view dataDir = {},
                             std::string_view cacheDir = {});

// The folder holding the running program, or an empty path when it cannot be told.
std::filesystem::path ExecutableDirectory();

}  // namespace zv
