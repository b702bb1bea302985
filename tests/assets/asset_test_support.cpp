/*
 * Collects what the asset tests need around the assets: scratch folders, a way to run a program
 * and capture its output, and decoders for PNG, WAV and the SVG canvas. RunProgram and both
 * decoders go through ReadText, which takes a whole file into a string. The decoders answer with
 * an empty optional when the bytes do not fit, so the calling test words its own failure.
 */
#include "asset_test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <spng.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>

extern char** environ;

namespace zvtest {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("zv_asset_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // An earlier process with the same id may have left this folder behind, so it is cleared
    // before use.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor,
    // which would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

ProcessResult RunProgram(const std::vector<std::string>& argv) {
    TempDir scratch;
    const std::string logPath = (scratch.Path() / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // File actions run in the order they were added: descriptor 1 must already be the log when it
    // is copied to 2, or errors would miss the log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    ProcessResult result;
    // posix_spawnp returns the error number itself instead of setting errno. argv must hold at
    // least the program name, because args[0] is read here.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.output = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gets -1, the same code as one that could not be started.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read before the return, because destroying scratch removes the log.
    result.output = ReadText(logPath);
    return result;
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<Image> ReadPng(const std::filesystem::path& path) {
    const std::string bytes = ReadText(path);
    // ReadText gives an empty string for a file it cannot open, so missing and empty files both
    // end here.
    if (bytes.empty()) return std::nullopt;
    spng_ctx* context = spng_ctx_new(0);
    spng_set_image_limits(context, 16384, 16384);
    spng_set_png_buffer(context, bytes.data(), bytes.size());
    Image image;
    spng_ihdr header{};
    std::size_t size = 0;
    bool ok = spng_get_ihdr(context, &header) == 0 &&
              spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        image.width = header.width;
        image.height = header.height;
        image.rgba.resize(size);
        // SPNG_DECODE_TRNS applies a tRNS chunk to the alpha bytes; without it such a picture
        // would decode as opaque.
        ok = spng_decode_image(context, image.rgba.data(), size, SPNG_FMT_RGBA8,
                               SPNG_DECODE_TRNS) == 0;
    }
    spng_ctx_free(context);
    if (!ok) return std::nullopt;
    return image;
}

namespace {

// Works from the last byte down, so the first byte ends up lowest: hex 44 AC 00 00 gives 0xAC44,
// which is 44100. The cast stops a negative char from setting the upper bits. The caller must
// check that at + count stays inside bytes.
std::uint32_t Little(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8U) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<Sound> ReadWav(const std::filesystem::path& path) {
    const std::string bytes = ReadText(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    Sound sound;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t length = Little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (body + length > bytes.size()) return std::nullopt;
        if (id == "fmt " && length >= 16) {
            if (Little(bytes, body, 2) != 1) return std::nullopt;
            sound.channels = static_cast<int>(Little(bytes, body + 2, 2));
            sound.sampleRate = static_cast<int>(Little(bytes, body + 4, 4));
            sound.bitsPerSample = static_cast<int>(Little(bytes, body + 14, 2));
            // A data chunk met before this point is stepped over like an unknown one, since its
            // samples cannot be interpreted yet.
            haveFormat = true;
        } else if (id == "data" && haveFormat && sound.bitsPerSample == 16) {
            sound.samples.resize(length / 2);
            for (std::size_t i = 0; i < sound.samples.size(); ++i) {
                sound.samples[i] = static_cast<std::int16_t>(Little(bytes, body + 2 * i, 2));
            }
            return sound;
        }
        // RIFF pads chunks to an even size without counting the pad byte: a length of 5 moves 6
        // bytes past the body.
        at = body + length + (length & 1U);
    }
    return std::nullopt;
}

namespace {

std::optional<double> Attribute(const std::string& tag, const std::string& name) {
    // The leading white space keeps "width" from matching inside "stroke-width". Only plain
    // numbers or px match, so "100%" counts as absent and SvgCanvas falls back to the viewBox.
    const std::regex pattern("\\s" + name + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    std::smatch match;
    if (!std::regex_search(tag, match, pattern)) return std::nullopt;
    return std::stod(match[1].str());
}

}  // namespace

std::optional<std::pair<double, double>> SvgCanvas(const std::string& svg) {
    const auto start = svg.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    const std::string tag = svg.substr(start, svg.find('>', start) - start);
    const auto width = Attribute(tag, "width");
    const auto height = Attribute(tag, "height");
    if (width && height) return std::make_pair(*width, *height);
    // The first two numbers, the origin, may be negative and are skipped: "0 -5 120 80" gives 120
    // by 80.
    const std::regex viewBox(
        "viewBox\\s*=\\s*[\"']\\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)\\s*[\"']");
    std::smatch match;
    if (!std::regex_search(tag, match, viewBox)) return std::nullopt;
    return std::make_pair(std::stod(match[1].str()), std::stod(match[2].str()));
}

}  // namespace zvtest
