// Marks of the start-up phases (display, engine, first scene, first picture, sound device) on
// a monotonic clock, printed to standard error when ZORVANI_TRACE_STARTUP is set.
// Leaves out timing of later frames (--stats does that) and any effect on what the app does.
#pragma once

#include <string_view>

namespace zv {

// Reads the switch once; marks before this call are dropped.
void InitStartupTrace();
// "startup: <phase> +<ms since the first mark> ms (monotonic <s> s)". Safe from any thread.
void StartupMark(std::string_view phase);

}  // namespace zv
