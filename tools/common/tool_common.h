// Shared plumbing of the asset tools: failing with one clear line, files, JSON and arguments.
// It knows nothing of pictures or sound; those live in their own headers.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zvtools {

// Thrown for any input or output problem; the tool's main prints it and exits with 1.
class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& message);

std::string ReadTextFile(const std::filesystem::path& path);

// Writes next to the target and renames, so a failed or interrupted step never leaves a
// half-written asset that Ninja would take as up to date.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
std::filesystem::path TemporarySibling(const std::filesystem::path& path);
void CommitTemporary(const std::filesystem::path& temporary, const std::filesystem::path& path);

nlohmann::json LoadJson(const std::filesystem::path& path);

// Typed reads from a JSON object with the file and key in the message when they fail.
double NumberAt(const nlohmann::json& object, const std::string& key, const std::string& where);
double NumberOr(const nlohmann::json& object, const std::string& key, double fallback,
                const std::string& where);
int IntOr(const nlohmann::json& object, const std::string& key, int fallback,
          const std::string& where);
std::string StringAt(const nlohmann::json& object, const std::string& key,
                     const std::string& where);
const nlohmann::json& ObjectAt(const nlohmann::json& object, const std::string& key,
                               const std::string& where);

// "--name value" pairs; every option is required unless read with Find.
class Args {
  public:
    Args(int argc, char** argv);
    std::string Get(const std::string& name) const;
    std::optional<std::string> Find(const std::string& name) const;

  private:
    std::map<std::string, std::string> _values;
};

// Runs a tool body, turning any error into "tool: message" on stderr and exit code 1.
int RunTool(const char* toolName, const std::function<void()>& body);

}  // namespace zvtools
