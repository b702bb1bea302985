/*
 * Gives the tools their file access, JSON reads and option parsing, with one way of failing.
 * Helpers report a problem by calling Fail with a message that names the file, key or option; the
 * exception travels up to RunTool, which prints it and sets the exit code. Files are written to a
 * temporary sibling first and then renamed over the target.
 */
#include "tool_common.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace zvtools {

void Fail(const std::string& message) {
    throw ToolError(message);
}

std::string ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path.string() + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    // Only a real read error counts. An empty file makes the insertion set a fail flag on text,
    // not on in, and is returned as an empty string.
    if (in.bad()) Fail(path.string() + ": read error");
    return text.str();
}

// Staying in the target's directory keeps the rename within one file system, and the process id
// keeps two tools running at once apart: process 412 writes "Grid.png.part412".
std::filesystem::path TemporarySibling(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".part" + std::to_string(getpid());
    return temporary;
}

void CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (!error) return;
    // Reuses error so that a failed removal cannot throw and hide the message below.
    std::filesystem::remove(temporary, error);
    Fail(path.string() + ": cannot write");
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    const std::filesystem::path temporary = TemporarySibling(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test brings out errors from data still in the buffer, such as a full
        // disk.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            Fail(path.string() + ": cannot write");
        }
    }
    CommitTemporary(temporary, path);
}

nlohmann::json LoadJson(const std::filesystem::path& path) {
    const std::string text = ReadTextFile(path);
    // With exceptions off, bad input comes back as a discarded value, and the message can name the
    // file.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) Fail(path.string() + ": not valid JSON");
    return parsed;
}

double NumberAt(const nlohmann::json& object, const std::string& key, const std::string& where) {
    // contains must come before the lookup, because operator[] on a const object is undefined for
    // a missing key.
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) {
        Fail(where + ": \"" + key + "\" must be a number");
    }
    return object[key].get<double>();
}

double NumberOr(const nlohmann::json& object, const std::string& key, double fallback,
                const std::string& where) {
    // The fallback covers a missing key, not a wrong type: "tab": "0.1" still fails in NumberAt.
    if (!object.is_object() || !object.contains(key)) return fallback;
    return NumberAt(object, key, where);
}

int IntOr(const nlohmann::json& object, const std::string& key, int fallback,
          const std::string& where) {
    const double value = NumberOr(object, key, fallback, where);
    // 3.0 passes as 3, while 3.5 fails instead of being cut.
    if (value != static_cast<int>(value)) Fail(where + ": \"" + key + "\" must be a whole number");
    return static_cast<int>(value);
}

std::string StringAt(const nlohmann::json& object, const std::string& key,
                     const std::string& where) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) {
        Fail(where + ": \"" + key + "\" must be a string");
    }
    return object[key].get<std::string>();
}

// The result points into the caller's JSON, so that document must outlive it.
const nlohmann::json& ObjectAt(const nlohmann::json& object, const std::string& key,
                               const std::string& where) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_object()) {
        Fail(where + ": \"" + key + "\" must be an object");
    }
    return object[key];
}

Args::Args(int argc, char** argv) {
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc)
            Fail("expected --option value pairs, got " + name);
        // A repeated option keeps its last value.
        _values[name.substr(2)] = argv[i + 1];
    }
}

std::string Args::Get(const std::string& name) const {
    const auto found = Find(name);
    if (!found) Fail("missing option --" + name);
    return *found;
}

std::optional<std::string> Args::Find(const std::string& name) const {
    const auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

int RunTool(const char* toolName, const std::function<void()>& body) {
    // Catching std::exception also covers errors the JSON library throws itself, for example from
    // at() on a missing key.
    try {
        body();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << toolName << ": " << error.what() << '\n';
        return 1;
    }
}

}  // namespace zvtools
