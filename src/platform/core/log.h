// Plain diagnostic lines, one per call: to a bounded log file, to standard error and to an
// optional sink for tests. No levels or formatting beyond the text: the lines are the contract.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zv {

// A diagnostic line. It reaches the terminal only in verbose mode (see SetLogVerbose).
void Log(std::string_view text);
// A line the user can act on (no display, no sound device, a refused path, a store moved
// aside): it always reaches the terminal, unless standard error is switched off.
void Notice(std::string_view text);

// Receives every line after it is written; used by tests and the monkey run's summary.
using LogSink = std::function<void(std::string_view)>;
void SetLogSink(LogSink sink);
// Turns every standard-error copy off or on (tests keep their output quiet).
void SetLogToStderr(bool enabled);
// True (the default): every line goes to standard error. False: only notices do, and the
// rest lives in the log file. The program sets this from --verbose.
void SetLogVerbose(bool verbose);
std::size_t LogLineCount();

// Past this size the log file is moved to "<name>.1" (replacing the older one) and a fresh
// file is started, so the two files together stay near twice this size.
inline constexpr std::size_t LOG_FILE_MAX_BYTES = 1u << 20;
// Lines logged while no file is open are held (the latest this many) and written first
// when one opens.
inline constexpr std::size_t LOG_EARLY_LINES = 200;

// Runs `work` with the process's standard error caught, then logs what it wrote, a line each
// with `prefix` in front. For libraries that print straight to standard error (the sound
// driver's probing), so their lines land in the log file instead of on the terminal. Lines
// past the first 64 KiB are dropped.
void LogStandardErrorOf(const std::function<void()>& work, std::string_view prefix);

// Appends every later line to `file`, created with mode 0600 when missing. A symbolic link or
// anything but a regular file is refused. False (with a notice) when it cannot be used; the
// lines then stay on the terminal and the sink only.
bool OpenLogFile(const std::filesystem::path& file, std::size_t maxBytes = LOG_FILE_MAX_BYTES);
// Stops writing the file and drops the held lines.
void CloseLogFile();
// The file being written, or an empty path.
std::filesystem::path LogFilePath();

}  // namespace zv
