// File helpers for saved pictures and data: safe replace, capped reads, folder listing.
// Leaves out watching, locking and recursive listing; callers own their folder layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

inline constexpr std::size_t DEFAULT_MAX_READ_BYTES = 64u << 20;

// What is at `path` decides how it is written:
// - nothing, or a regular file: a temporary file in the same folder is written, synced and
//   renamed over `path`, and the folder synced, so `path` holds either the old or the new
//   contents, never a part. The parent folder must exist;
// - a character device or a FIFO (/dev/null, /dev/stdout, a pipe someone reads): written in
//   place, never replaced; a FIFO nobody reads is a failure rather than a wait;
// - a symbolic link, a folder, a block device or a socket: refused, untouched.
// False (with a diagnostic line) on failure; a temporary is removed.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text);

// For output files named on the command line: "-" is standard output, anything else goes
// through WriteFileAtomic.
bool WriteOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool WriteOutputFile(const std::filesystem::path& path, std::string_view text);

// Quiet reads: on failure return nothing and put the reason in `error`.
std::optional<std::vector<std::uint8_t>> TryReadFile(const std::filesystem::path& path,
                                                     std::size_t maxBytes, std::string& error);
std::optional<std::string> TryReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& error);

// A regular file mapped read-only. Its pages are read in when touched and are the system's to
// drop again, so a large asset played a little at a time is never resident whole. The file must
// not be cut short while it is mapped.
class MappedFile {
  public:
    // Null, with the reason in `error`, when the file is missing, not a regular file, over the
    // cap or cannot be mapped.
    static std::shared_ptr<const MappedFile> TryOpen(const std::filesystem::path& path,
                                                     std::size_t maxBytes, std::string& error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> bytes() const { return {_data, _size}; }

  private:
    MappedFile(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    const std::uint8_t* _data;
    std::size_t _size;
};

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
