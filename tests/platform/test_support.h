// Helpers shared by the engine tests: a fresh temporary folder, a captured log, a scoped
// environment variable. Leaves out scene and frame fixtures (they belong with the object model).
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace zv::test {

// A new, empty folder under the system temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "zv-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

  private:
    std::filesystem::path _path;
};

// Sets an environment variable while alive and puts back what was there before.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string _name;
    std::optional<std::string> _old;
};

// Collects diagnostic lines while alive and keeps standard error quiet.
class LogCapture {
  public:
    LogCapture() {
        SetLogToStderr(false);
        SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() {
        SetLogSink(nullptr);
        SetLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;
};

// A PNG with the asset build's premultiplied marker spliced in after the IHDR chunk (which
// ends at byte 33), as the build writes its pictures.
inline std::vector<std::uint8_t> WithPremultipliedMarker(std::vector<std::uint8_t> png) {
    std::uint8_t chunk[13] = {0, 0, 0, 1, 'z', 'v', 'P', 'M', 1};
    std::uint32_t crc = 0xffffffffu;
    for (int i = 4; i < 9; ++i) {
        crc ^= chunk[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    for (int i = 0; i < 4; ++i) chunk[9 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    png.insert(png.begin() + 33, chunk, chunk + 13);
    return png;
}

}  // namespace zv::test
