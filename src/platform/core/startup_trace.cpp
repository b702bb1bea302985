/*
 * Prints start-up phases to standard error, each with its offset from the InitStartupTrace call;
 * without that call nothing is printed.
 */
#include "platform/core/startup_trace.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> g_enabled{false};
Clock::time_point g_first;

}  // namespace

void InitStartupTrace() {
    const char* value = std::getenv("ZORVANI_TRACE_STARTUP");
    // Set before the atomic flag, so a thread that sees tracing on also sees this origin.
    g_first = Clock::now();
    // Unset, empty and exactly "0" mean off.
    g_enabled = value && *value && std::string_view(value) != "0";
}

void StartupMark(std::string_view phase) {
    if (!g_enabled) return;
    auto now = Clock::now();
    double since = std::chrono::duration<double, std::milli>(now - g_first).count();
    // steady_clock is CLOCK_MONOTONIC here, so a launcher can subtract its own launch time.
    double monotonic = std::chrono::duration<double>(now.time_since_epoch()).count();
    std::string line = "startup: " + std::string(phase);
    std::fprintf(stderr, "%s +%.1f ms (monotonic %.6f s)\n", line.c_str(), since, monotonic);
}

}  // namespace zv
