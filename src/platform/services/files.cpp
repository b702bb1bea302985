/*
 * Reads, writes, maps, lists and deletes files, reporting failure through return values and log
 * lines instead of exceptions for the file errors it handles. A regular file is written to a
 * temporary neighbour, synced and renamed over the target, so a reader finds either the old
 * content or the new, not a half-written mix. Devices and FIFOs are written directly. Reads take a
 * byte cap and accept regular files only; the Try variants hand the reason back to the caller,
 * while the plain ones log it.
 */
#include "platform/services/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/log.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// Call it straight after the failing call, since later library calls may overwrite errno.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Returns false so that a caller can log and leave in one return statement.
bool Fail(const fs::path& path, const std::string& reason) {
    Log("Files: cannot write " + path.string() + ": " + reason);
    return false;
}

// A refused path is the user's to fix, so it reaches the terminal.
bool Refuse(const fs::path& path, const std::string& reason) {
    Notice("Files: refusing to write " + path.string() + ": " + reason);
    return false;
}

// One write may take only part of the data, so the loop moves on by what was accepted: of 100
// bytes with 60 written, the next round offers the last 40. An interrupted call is retried. A
// write of zero bytes sets EIO, so the caller's ErrnoText has a reason to show.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = EIO;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Some file systems cannot sync a folder; that is not a failed write.
bool SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

// A hidden name ending in ".tmp", so extension listings of the folder never see it.
int CreateTemporary(const fs::path& path, fs::path& temporary) {
    // The process id separates running processes and the counter separates calls within one,
    // across threads too. For save.json, process 412 and counter 7 the name is
    // .save.json.412.7.tmp.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Appended piece by piece: g++ 12 at -O3 sees a false overlap (-Wrestrict) in
        // "." + std::string.
        std::string name = ".";
        name += path.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '.';
        name += std::to_string(counter++);
        name += ".tmp";
        temporary = path.parent_path() / name;
        // O_EXCL makes the open fail if the name exists, even as a link, so an existing file is
        // not overwritten. The process umask trims mode 0666.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision is worth another attempt; other errors would repeat, so they go
        // back at once with errno intact.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
    // Needed before std::equal, which reads as many characters from text as suffix has.
    if (suffix.size() > text.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold for
        // non-ASCII bytes, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// Writes into a device or FIFO that is already there. O_NOFOLLOW and the second check catch
// a link or a regular file swapped in after the first look.
bool WriteInPlace(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // With O_NONBLOCK, opening a FIFO that has no reader fails with ENXIO instead of hanging until
    // one appears.
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(path, errno == ENXIO ? "no program reads this FIFO" : ErrnoText());
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))) {
        ::close(fd);
        return Fail(path, "it changed while being opened");
    }
    // Back to blocking writes: a reader that is slow must get everything.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    // Saved before close, which can change errno.
    std::string reason = ok ? "" : ErrnoText();
    // A close error counts only if the writing went well; otherwise the first reason is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    return ok || Fail(path, reason);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    return WriteAll(fd, bytes.data(), bytes.size());
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // A path ending in a slash, such as out/, has an empty file name.
    if (path.filename().empty()) return Fail(path, "no file name");
    struct stat info {};
    // lstat looks at the link itself where stat would follow it, which is what lets the next test
    // see symbolic links. A path that does not exist yet is fine and falls through to the
    // temporary file.
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode)) return Refuse(path, "it is a symbolic link");
        if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) return WriteInPlace(path, bytes);
        if (S_ISDIR(info.st_mode)) return Fail(path, "it is a folder");
        if (!S_ISREG(info.st_mode)) return Refuse(path, "it is not a regular file");
    } else if (errno != ENOENT) {
        return Fail(path, ErrnoText());
    }
    // A bare name such as save.json has no parent path, and the folder sync later needs a real
    // folder to open.
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    fs::path temporary;
    // Created in the target's own folder because rename cannot move a file across file systems.
    int fd = CreateTemporary(dir / path.filename(), temporary);
    if (fd < 0) return Fail(path, ErrnoText());
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : ErrnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText();
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText();
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Fail(path, reason);
    }
    // By now the new content is already in place under the final name. False here means only that
    // the rename may not survive a crash, not that the old file is still there.
    if (!SyncFolder(dir)) return Fail(path, "folder sync failed: " + ErrnoText());
    return true;
}

bool WriteFileAtomic(const fs::path& path, std::string_view text) {
    return WriteFileAtomic(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool WriteOutputFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (path != "-") return WriteFileAtomic(path, bytes);
    // Text buffered by stdio must go out first, because the write below bypasses that buffer and
    // would otherwise overtake it.
    std::fflush(stdout);
    if (WriteAll(STDOUT_FILENO, bytes)) return true;
    return Fail("standard output", ErrnoText());
}

bool WriteOutputFile(const fs::path& path, std::string_view text) {
    return WriteOutputFile(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Pass error in empty: text already in it makes a successful read count as failed.
std::optional<std::vector<std::uint8_t>> TryReadFile(const fs::path& path, std::size_t maxBytes,
                                                     std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText();
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    // Read to the cap plus one byte, so a file that grew after fstat is still caught.
    std::vector<std::uint8_t> bytes;
    // Reserves for the reported size but no more than the cap, so a huge file does not claim
    // memory before it is rejected.
    bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes) + 1);
    std::uint8_t chunk[64 * 1024];
    while (bytes.size() <= maxBytes) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = ErrnoText();
        // Zero is the end of the file; a negative result has just set error, which is tested after
        // the close.
        if (got <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    if (!error.empty()) return std::nullopt;
    if (bytes.size() > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return bytes;
}

// Maps the file read-only instead of copying it. The mapping stays valid after the descriptor is
// closed and lasts until the last shared owner lets go. An empty file gives a valid object with a
// null data pointer, so null from this function itself always means failure.
std::shared_ptr<const MappedFile> MappedFile::TryOpen(const fs::path& path, std::size_t maxBytes,
                                                      std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText();
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    auto size = static_cast<std::size_t>(info.st_size);
    if (size > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return nullptr;
    }
    // An empty file has nothing to map.
    void* data = size == 0 ? nullptr : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // The reason is taken before close can overwrite errno.
    if (data == MAP_FAILED) error = ErrnoText();
    ::close(fd);
    if (data == MAP_FAILED) return nullptr;
    // Only a hint to read ahead, so its result is ignored.
    if (data) ::madvise(data, size, MADV_SEQUENTIAL);
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<const std::uint8_t*>(data), size));
}

MappedFile::~MappedFile() {
    // An empty file was never mapped, so there is nothing to release.
    if (_data) ::munmap(const_cast<std::uint8_t*>(_data), _size);
}

std::optional<std::string> TryReadTextFile(const fs::path& path, std::size_t maxBytes,
                                           std::string& error) {
    auto bytes = TryReadFile(path, maxBytes, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& path, std::size_t maxBytes) {
    std::string error;
    auto bytes = TryReadFile(path, maxBytes, error);
    if (!bytes) Log("Files: cannot read " + path.string() + ": " + error);
    return bytes;
}

std::optional<std::string> ReadTextFile(const fs::path& path, std::size_t maxBytes) {
    std::string error;
    auto text = TryReadTextFile(path, maxBytes, error);
    if (!text) Log("Files: cannot read " + path.string() + ": " + error);
    return text;
}

// The error_code overload turns a failed lookup into false instead of an exception. Links are
// followed, so a link to a regular file counts.
bool FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DirectoryExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateDirectories(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Success is judged by the folder being there, not by ec, so one that already existed or was
    // made meanwhile by another process is fine.
    if (DirectoryExists(path)) return true;
    Log("Files: cannot create folder " + path.string() + ": " +
        (ec ? ec.message() : "a file is in the way"));
    return false;
}

std::vector<fs::path> ListFiles(const fs::path& dir, std::string_view extension) {
    std::string suffix(extension);
    // Accepts png and .png alike. An empty extension stays empty and matches every name.
    if (!suffix.empty() && suffix.front() != '.') suffix.insert(suffix.begin(), '.');
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return files;
    // Incrementing with ec ends the loop on an error instead of throwing; files found up to then
    // are still returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec so that one entry whose type cannot be read is skipped without ending
        // the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (EndsWithNoCase(it->path().filename().string(), suffix)) files.push_back(it->path());
    }
    if (ec) Log("Files: cannot list " + dir.string() + ": " + ec.message());
    // Directory order is unspecified; sorting gives callers the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

bool DeleteFile(const fs::path& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        Log("Files: cannot delete " + path.string() + ": is a folder");
        return false;
    }
    // A file that is already gone counts as deleted, so repeating the call is harmless.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log("Files: cannot delete " + path.string() + ": " + ErrnoText());
    return false;
}

}  // namespace zv
