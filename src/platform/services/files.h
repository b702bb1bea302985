// File helpers for saved pictures and data: atomic replace, capped reads, folder listing.
// Leaves out watching, locking and recursive listing; callers own their folder layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

inline constexpr std::size_t DEFAULT_MAX_READ_BYTES = 64u << 20;

// Writes to a temporary file in the same folder, syncs it, renames it over `path` and syncs
// the folder, so `path` holds either the old or the new contents, never a part. The parent
// folder must exist. False (with a diagnostic line) on failure; the temporary is removed.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

// Quiet reads: on failure return nothing and put the reason in `error`.
std::optional<std::vector<std::uint8_t>> TryReadFile(const std::filesystem::path& path,
                                                     std::size_t maxBytes, std::string& error);
std::optional<std::string> TryReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

// The same reads with a diagnostic line on failure (missing, unreadable, over the cap).
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path,
                                                  std::size_t maxBytes = DEFAULT_MAX_READ_BYTES);
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        std::size_t maxBytes = DEFAULT_MAX_READ_BYTES);

bool FileExists(const std::filesystem::path& path);
bool DirectoryExists(const std::filesystem::path& path);
// True when the folder exists afterwards.
bool CreateDirectories(const std::filesystem::path& path);
// Regular files directly in `dir` whose extension matches (".png" or "png", any letter
// case; empty matches all), sorted by name. A missing folder lists nothing.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& dir,
                                             std::string_view extension = {});
// True when no file is at `path` afterwards (a missing file counts as deleted).
bool DeleteFile(const std::filesystem::path& path);

}  // namespace zv
