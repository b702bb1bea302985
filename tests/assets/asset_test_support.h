// Helpers for the asset tests: temporary folders, running the tools, and reading PNG and WAV.
// They leave out any judgement of the assets; the tests decide what is good enough.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zvtest {

// A fresh folder under the system temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Starts the program with this argument vector (no shell) and waits for it.
ProcessResult RunProgram(const std::vector<std::string>& argv);

void WriteText(const std::filesystem::path& path, const std::string& text);
std::string ReadText(const std::filesystem::path& path);

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

std::optional<Image> ReadPng(const std::filesystem::path& path);

struct Sound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<std::int16_t> samples;  // interleaved
    double Seconds() const {
        return channels == 0 ? 0.0 : static_cast<double>(samples.size()) / channels / sampleRate;
    }
};

// Reads 16-bit PCM WAV; none for anything else.
std::optional<Sound> ReadWav(const std::filesystem::path& path);

// Width and height of an SVG's canvas from the root element's width/height, else its viewBox.
std::optional<std::pair<double, double>> SvgCanvas(const std::string& svg);

}  // namespace zvtest
