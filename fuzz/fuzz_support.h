// Shared pieces of the fuzz targets: quiet logs, a scratch folder in memory, property checks.
// Leaves out input generation: libFuzzer mutates the bytes and the corpus seeds it.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/log.h"

namespace zv::fuzz {

// A property that must hold for every input; a failure is reported like a crash.
inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz property violated: %s\n", what);
    std::abort();
}

// Diagnostic lines are expected by the thousand; they are counted, not printed.
inline void QuietLogs() {
    SetLogToStderr(false);
}

// One folder per fuzzing process, on tmpfs when there is one so that each input's file writes
// stay cheap. Removed at exit.
class ScratchDir {
  public:
    static const std::filesystem::path& Path() {
        static ScratchDir dir;
        return dir._path;
    }

    // An empty folder below the scratch folder, for inputs that lay out a small file tree.
    static std::filesystem::path Fresh(std::string_view name) {
        std::filesystem::path p = Path() / name;
        std::error_code ignored;
        std::filesystem::remove_all(p, ignored);
        std::filesystem::create_directories(p, ignored);
        return p;
    }

  private:
    ScratchDir() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "zv-fuzz-XXXXXX").string();
        Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
        _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    std::filesystem::path _path;
};

// Plain write: the code under test reads the file, it does not matter how it got there.
inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "a scratch file can be written");
}

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zv::fuzz
