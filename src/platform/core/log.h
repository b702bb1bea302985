// Plain diagnostic lines, one per call, to standard error (and to an optional sink for tests).
// No levels, no formatting beyond the text: the lines themselves are the contract.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zv {

void Log(std::string_view text);

// Receives every line after it is written; used by tests and the monkey run's summary.
using LogSink = std::function<void(std::string_view)>;
void SetLogSink(LogSink sink);
// Turns the standard-error copy off or on (tests keep their output quiet).
void SetLogToStderr(bool enabled);
std::size_t LogLineCount();

}  // namespace zv
