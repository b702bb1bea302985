// The zorvani command line: the input split at NUL bytes into arguments, through
// ParseCommandLine. A refusal is one line of text; accepted options stay inside the ranges
// the app relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz_support.h"
#include "platform/runner/cli.h"

namespace {

using zv::fuzz::Require;

// Empty pieces are kept, so "a", NUL, NUL, "b" gives "a", "" and "b", and an empty input gives one
// empty argument.
std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> args;
    std::size_t start = 0;
    // Runs one step past the last byte so that the end closes the final argument; the size test
    // comes first and keeps text[i] in bounds.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\0') continue;
        args.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    return args;
}

void CheckOptions(const zv::AppOptions& o) {
    // Infinity would pass the > 0 test alone, so isfinite is needed to refuse it.
    Require(std::isfinite(o.seconds) && o.seconds > 0.f,
            "the run length is a positive number of seconds");
    Require(o.width >= 320 && o.width <= 8192 && o.height >= 200 && o.height <= 8192,
            "the screen size is in range");
    for (const std::string* text : {&o.script, &o.screenshot, &o.dumpTree, &o.dataDir, &o.cacheDir})
        Require(text->find('\0') == std::string::npos, "file arguments hold no NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args = SplitArguments(zv::fuzz::AsText(data, size));
    auto parsed = zv::ParseCommandLine(args);
    if (auto* error = std::get_if<zv::UsageError>(&parsed)) {
        Require(!error->message.empty(), "a usage error says what is wrong");
        Require(error->message.find_first_of("\n\r") == std::string::npos,
                "a usage error is one line");
        return 0;
    }
    // Reached only when the result is not a UsageError. If it held neither type, std::get would
    // throw, and the uncaught exception would end the run as a crash.
    CheckOptions(std::get<zv::AppOptions>(parsed));
    return 0;
}
