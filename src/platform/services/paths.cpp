/*
 * Works out where the app's folders go and makes them ready for use. Each Resolve function only
 * computes a path, taking an override first, then the XDG variable, then HOME, then a per-user
 * folder under the temporary directory. PrepareAppFolders calls all three, checks the shared
 * fallback root once if a folder landed there, and only then creates the folders. An empty path in
 * its result tells the caller to do without that folder.
 */
#include "platform/services/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/services/files.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// The XDG rules ignore empty and relative values.
std::optional<fs::path> AbsoluteVariable(const EnvLookup& env, std::string_view name) {
    std::optional<std::string> value = env(name);
    // The empty test must come before front(), which is undefined on an empty string.
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return fs::path(*value);
}

fs::path Absolute(std::string_view dir) {
    std::error_code ec;
    fs::path given = fs::absolute(fs::path(dir), ec);
    // Normalising works on the text alone and follows no links: "saves/../data" run from /home/u
    // gives "/home/u/data".
    return ec ? fs::path(dir) : given.lexically_normal();
}

fs::path Resolve(const EnvLookup& env, std::string_view overrideDir, std::string_view xdgName,
                 std::string_view homeSuffix, std::string_view fallbackName) {
    // An override does not get APP_FOLDER_NAME appended, unlike the XDG and HOME results below.
    if (!overrideDir.empty()) return Absolute(overrideDir);
    if (auto base = AbsoluteVariable(env, xdgName)) return *base / APP_FOLDER_NAME;
    if (auto home = AbsoluteVariable(env, "HOME")) return *home / homeSuffix / APP_FOLDER_NAME;
    fs::path fallback = PrivateFallbackRoot(env) / fallbackName;
    Log("Paths: neither " + std::string(xdgName) + " nor HOME is set; using " + fallback.string());
    return fallback;
}

// A fallback folder is used only when the per-user root holding it is private (checked once,
// by the caller) and the folder itself is too.
fs::path Prepared(const fs::path& folder, const fs::path& fallbackRoot, bool rootIsPrivate,
                  std::string_view what) {
    // A fallback is recognised by its parent alone, as in /tmp/zorvani-1000/data. Other folders
    // are returned even when creating them fails.
    if (folder.parent_path() != fallbackRoot) {
        CreateDirectories(folder);
        return folder;
    }
    // Silent, because PrepareAppFolders has already given the notice about the root.
    if (!rootIsPrivate) return {};
    std::string reason;
    if (EnsurePrivateFolder(folder, reason)) return folder;
    Notice("Paths: " + folder.string() + " is not a private folder of this user (" + reason +
           "); " + std::string(what));
    return {};
}

}  // namespace

EnvLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the
        // temporary copy.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

fs::path PrivateFallbackRoot(const EnvLookup& env) {
    fs::path base = AbsoluteVariable(env, "TMPDIR").value_or(fs::path("/tmp"));
    return base / ("zorvani-" + std::to_string(::geteuid()));
}

fs::path ResolveDataDir(const EnvLookup& env, std::string_view overrideDir) {
    return Resolve(env, overrideDir, "XDG_DATA_HOME", ".local/share", "data");
}

fs::path ResolveCacheDir(const EnvLookup& env, std::string_view overrideDir) {
    return Resolve(env, overrideDir, "XDG_CACHE_HOME", ".cache", "cache");
}

fs::path ResolveStateDir(const EnvLookup& env, std::string_view dataOverride) {
    return Resolve(env, dataOverride, "XDG_STATE_HOME", ".local/state", "state");
}

bool EnsurePrivateFolder(const fs::path& dir, std::string& reason) {
    // An existing entry is not an error yet; the checks below judge it. mkdir makes one level
    // only, so the parent must already exist.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // lstat describes a link itself; stat would report on its target and hide the link from the
    // next test.
    if (::lstat(dir.c_str(), &info) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    // The mask 077 covers the group and other bits: mode 0750 leaves 050 and is refused, 0700
    // leaves 0 and passes.
    if (S_ISLNK(info.st_mode)) {
        reason = "it is a symbolic link";
    } else if (!S_ISDIR(info.st_mode)) {
        reason = "it is not a folder";
    } else if (info.st_uid != ::geteuid()) {
        reason = "owned by user " + std::to_string(info.st_uid);
    } else if ((info.st_mode & 077) != 0) {
        reason = "others have access to it";
    } else {
        return true;
    }
    return false;
}

AppFolders PrepareAppFolders(const EnvLookup& env, std::string_view dataDir,
                             std::string_view cacheDir) {
    const fs::path root = PrivateFallbackRoot(env);
    const fs::path data = ResolveDataDir(env, dataDir);
    const fs::path cache = ResolveCacheDir(env, cacheDir);
    const fs::path state = ResolveStateDir(env, dataDir);
    bool rootIsPrivate = true;
    // The root is made only when a folder needs it, and before Prepared runs, since the folders
    // inside cannot be created without it.
    if (data.parent_path() == root || cache.parent_path() == root || state.parent_path() == root) {
        std::string reason;
        rootIsPrivate = EnsurePrivateFolder(root, reason);
        if (!rootIsPrivate)
            Notice("Paths: " + root.string() + " is not a private folder of this user (" + reason +
                   "); keeping settings in memory, with no cache and no log file");
    }
    AppFolders folders;
    folders.persistentData = Prepared(data, root, rootIsPrivate, "keeping settings in memory");
    folders.temporaryCache = Prepared(cache, root, rootIsPrivate, "nothing will be cached");
    folders.state = Prepared(state, root, rootIsPrivate, "no log file is kept");
    return folders;
}

fs::path ExecutableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}

}  // namespace zv
