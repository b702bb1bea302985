#include "platform/core/log.h"

#include <cstdio>

namespace zv {
namespace {
LogSink g_sink;
bool g_toStderr = true;
std::size_t g_count = 0;
}  // namespace

void Log(std::string_view text) {
    ++g_count;
    if (g_toStderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (g_sink) g_sink(text);
}

void SetLogSink(LogSink sink) { g_sink = std::move(sink); }
void SetLogToStderr(bool enabled) { g_toStderr = enabled; }
std::size_t LogLineCount() { return g_count; }

}  // namespace zv
