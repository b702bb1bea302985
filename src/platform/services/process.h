// Starting external programs (address opener, file picker, tools) from an argument vector.
// Leaves out shells, pipes into the child and job control: no text is ever parsed as a command.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace zv {

// Starts argv[0] (looked up on PATH) in its own session with standard streams on /dev/null
// and returns at once; a watcher thread reaps it so no zombie is left. False (with a
// diagnostic line) when it cannot be started.
bool SpawnDetached(const std::vector<std::string>& argv);

inline constexpr int PROCESS_FAILED = -1;

// Runs argv and waits up to `timeout`. Returns the exit status (128 + signal number when it
// was killed by a signal) or PROCESS_FAILED when it could not start or ran out of time, in
// which case it is killed and a diagnostic line is written. When `output` is given it
// receives what the program wrote to standard output, up to `maxOutput` bytes.
int RunAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
               std::string* output = nullptr, std::size_t maxOutput = 1u << 20);

}  // namespace zv
