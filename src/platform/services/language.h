// The device language as an English language name, read from the POSIX locale variables.
// Leaves out regions and scripts ("pt_BR" is "Portuguese"); dictionaries are per language.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/paths.h"

namespace zv {

inline constexpr std::string_view UNKNOWN_LANGUAGE = "Unknown";
inline constexpr std::string_view DEFAULT_LANGUAGE = "English";

// "es" -> "Spanish"; codes not in the table give "Unknown".
std::string_view LanguageNameForCode(std::string_view code);

// The `--lang` value when given; else the first usable one of LANGUAGE (its first non-empty entry),
// LC_ALL, LC_MESSAGES, LANG, skipping empty, "C" and "POSIX"; "English" when none is usable.
std::string SystemLanguage(const EnvLookup& env, std::string_view overrideName = {});

}  // namespace zv
