/*
 * Sends each diagnostic line to standard error, the log file and an optional sink. Log and Notice
 * both go through Write, which holds one mutex over the shared LogState throughout. Until a file
 * is open, lines wait in a bounded list that OpenLogFile writes out first; after that ToFile
 * tracks the size and rotates. LogStandardErrorOf feeds text printed by other code into the same
 * path.
 */
#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>

namespace zv {
namespace {

struct LogState {
    // Recursive because the sink runs with it held: a sink that logs on the same thread would
    // otherwise deadlock.
    std::recursive_mutex mutex;
    LogSink sink;
    bool toStderr = true;
    bool verbose = true;
    // Counts every line given to Write, including those kept off the terminal.
    std::size_t count = 0;
    int fd = -1;
    std::filesystem::path file;
    std::size_t maxBytes = LOG_FILE_MAX_BYTES;
    // Bytes in the open file with newlines, starting from what it held when opened, so the limit
    // spans several runs.
    std::size_t size = 0;
    std::deque<std::string> early;  // held while no file is open
};

LogState& State() {
    static LogState state;
    return state;
}

// O_NOFOLLOW refuses a link planted at the file's name; fstat refuses a FIFO or a device.
int OpenAppend(const std::filesystem::path& file, std::size_t& size, std::string& error) {
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no reader.
    int fd = ::open(file.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return -1;
    }
    size = static_cast<std::size_t>(info.st_size);
    return fd;
}

void WriteLine(int fd, std::string_view text) {
    // Text and newline share one buffer, so a line normally goes out in a single write.
    std::string line(text);
    line += '\n';
    const char* data = line.data();
    std::size_t left = line.size();
    // write may take only part of the data; the loop sends the rest and retries after a signal.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a full disk loses log lines, nothing else
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Called with the mutex held.
void Rotate(LogState& s) {
    ::close(s.fd);
    s.fd = -1;
    std::filesystem::path old = s.file;
    // Appends to the name itself, without a separator: "game.log" becomes "game.log.1".
    old += ".1";
    ::rename(s.file.c_str(), old.c_str());
    std::string error;
    // If this fails, fd stays -1 and Write goes back to holding lines in early. If only the rename
    // failed, the old file is reopened and its real size read again.
    s.fd = OpenAppend(s.file, s.size, error);
}

void ToFile(LogState& s, std::string_view text) {
    if (s.fd < 0) return;
    // With a limit of 100 and 90 bytes written, 9 characters plus the newline still fit, while 10
    // rotate first. The size > 0 test lets an overlong line into an empty file instead of rotating
    // for nothing.
    if (s.size > 0 && s.size + text.size() + 1 > s.maxBytes) Rotate(s);
    if (s.fd < 0) return;
    WriteLine(s.fd, text);
    s.size += text.size() + 1;
}

void Write(std::string_view text, bool notice) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    ++s.count;
    if (s.toStderr && (notice || s.verbose)) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.fd >= 0) {
        ToFile(s, text);
    } else {
        // A full list loses its oldest line.
        if (s.early.size() == LOG_EARLY_LINES) s.early.pop_front();
        s.early.emplace_back(text);
    }
    if (s.sink) s.sink(text);
}

}  // namespace

void Log(std::string_view text) {
    Write(text, false);
}
void Notice(std::string_view text) {
    Write(text, true);
}

void SetLogSink(LogSink sink) {
    std::lock_guard lock(State().mutex);
    State().sink = std::move(sink);
}
void SetLogToStderr(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}
void SetLogVerbose(bool verbose) {
    std::lock_guard lock(State().mutex);
    State().verbose = verbose;
}
std::size_t LogLineCount() {
    std::lock_guard lock(State().mutex);
    return State().count;
}

void LogStandardErrorOf(const std::function<void()>& work, std::string_view prefix) {
    // Standard error is one per process: the display and the sound device open on different
    // threads, and two redirections at once would leave it pointing at the wrong file.
    static std::mutex redirecting;
    // This mutex is not recursive, so `work` must not call LogStandardErrorOf itself.
    std::lock_guard lock(redirecting);
    // Pushes out text buffered earlier, so it reaches the real standard error and is not caught.
    std::fflush(stderr);
    // A memory file rather than a pipe: a pipe that nobody reads while `work` runs would fill and
    // block it.
    int caught = ::memfd_create("zorvani-stderr", MFD_CLOEXEC);
    int saved = caught >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
    // Without a redirection `work` still runs, and its output goes where it normally would.
    if (saved < 0 || ::dup2(caught, STDERR_FILENO) < 0) {
        if (saved >= 0) ::close(saved);
        if (caught >= 0) ::close(caught);
        work();
        return;
    }
    work();
    // Has to come before standard error is restored, or buffered text would miss the memory file.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text(64 * 1024, '\0');
    // Reads from offset 0 explicitly, because the writes left the shared file position at the end.
    ssize_t got = ::pread(caught, text.data(), text.size(), 0);
    ::close(caught);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Blank lines are skipped, and a last line without a newline is still logged.
        if (end > start) Log(std::string(prefix) + text.substr(start, end - start));
        start = end + 1;
    }
}

bool OpenLogFile(const std::filesystem::path& file, std::size_t maxBytes) {
    LogState& s = State();
    std::string error;
    {
        std::lock_guard lock(s.mutex);
        if (s.fd >= 0) ::close(s.fd);
        s.file = file;
        s.maxBytes = maxBytes;
        s.fd = OpenAppend(file, s.size, error);
        if (s.fd >= 0) {
            // Goes through ToFile and not Write, so held lines are not counted, printed or passed
            // to the sink a second time.
            for (const std::string& line : s.early) ToFile(s, line);
            s.early.clear();
            return true;
        }
        // The held lines are kept on failure, so a later successful open still writes them.
        s.file.clear();
    }
    Notice("Log: cannot write the log file " + file.string() + ": " + error);
    return false;
}

// Lines logged after this are held again until another file opens.
void CloseLogFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.file.clear();
    s.early.clear();
}

std::filesystem::path LogFilePath() {
    std::lock_guard lock(State().mutex);
    return State().file;
}

}  // namespace zv
