/*
 * Names the user's language in English by walking the locale variables in order of priority and
 * stopping at the first usable one. LANGUAGE is first cut to a single list entry, Usable turns
 * away the neutral locales, LanguageCode reduces what is left to a bare lower-case code, and
 * LanguageNameForCode looks that up in a fixed table. No state is kept between calls, and the
 * environment comes in through the EnvLookup argument.
 */
#include "platform/services/language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace zv {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// ISO 639-1 codes (plus the retired "iw", "in" and "no" some systems still report), named
// the way the usual engines name system languages.
constexpr std::array LANGUAGES = {
    Entry{"af", "Afrikaans"},  Entry{"ar", "Arabic"},        Entry{"be", "Belarusian"},
    Entry{"bg", "Bulgarian"},  Entry{"bs", "SerboCroatian"}, Entry{"ca", "Catalan"},
    Entry{"cs", "Czech"},      Entry{"da", "Danish"},        Entry{"de", "German"},
    Entry{"el", "Greek"},      Entry{"en", "English"},       Entry{"es", "Spanish"},
    Entry{"et", "Estonian"},   Entry{"eu", "Basque"},        Entry{"fa", "Persian"},
    Entry{"fi", "Finnish"},    Entry{"fo", "Faroese"},       Entry{"fr", "French"},
    Entry{"he", "Hebrew"},     Entry{"hi", "Hindi"},         Entry{"hr", "SerboCroatian"},
    Entry{"hu", "Hungarian"},  Entry{"id", "Indonesian"},    Entry{"in", "Indonesian"},
    Entry{"is", "Icelandic"},  Entry{"it", "Italian"},       Entry{"iw", "Hebrew"},
    Entry{"ja", "Japanese"},   Entry{"ko", "Korean"},        Entry{"lt", "Lithuanian"},
    Entry{"lv", "Latvian"},    Entry{"ms", "Malay"},         Entry{"nb", "Norwegian"},
    Entry{"nl", "Dutch"},      Entry{"nn", "Norwegian"},     Entry{"no", "Norwegian"},
    Entry{"pl", "Polish"},     Entry{"pt", "Portuguese"},    Entry{"ro", "Romanian"},
    Entry{"ru", "Russian"},    Entry{"sh", "SerboCroatian"}, Entry{"sk", "Slovak"},
    Entry{"sl", "Slovenian"},  Entry{"sr", "SerboCroatian"}, Entry{"sv", "Swedish"},
    Entry{"th", "Thai"},       Entry{"tr", "Turkish"},       Entry{"uk", "Ukrainian"},
    Entry{"vi", "Vietnamese"}, Entry{"zh", "Chinese"},
};

// "pt_BR.UTF-8@euro" -> "pt": the letters before territory, codeset or modifier.
std::string LanguageCode(std::string_view locale) {
    std::size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    // tolower is undefined for most negative values, so the lambda takes each character as
    // unsigned.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

// LANGUAGE is a colon list such as "fr:en"; empty entries are skipped.
std::string_view FirstEntry(std::string_view list) {
    // A list of nothing but colons gives npos, which min turns into the list's size, since
    // removing more than that is undefined. "::fr:en" becomes "fr:en" here and "fr" on return.
    list.remove_prefix(std::min(list.find_first_not_of(':'), list.size()));
    return list.substr(0, list.find(':'));
}

// The codeset is cut off before the comparison, so "C.UTF-8" is seen as "C" and rejected.
bool Usable(std::string_view locale) {
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    return !base.empty() && base != "C" && base != "POSIX";
}

}  // namespace

std::string_view LanguageNameForCode(std::string_view code) {
    auto it = std::find_if(LANGUAGES.begin(), LANGUAGES.end(),
                           [&](const Entry& entry) { return entry.first == code; });
    return it == LANGUAGES.end() ? UNKNOWN_LANGUAGE : it->second;
}

std::string SystemLanguage(const EnvLookup& env, std::string_view overrideName) {
    // Returned as given, with no table lookup: an override of "es" stays "es".
    if (!overrideName.empty()) return std::string(overrideName);
    for (std::string_view name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = env(name).value_or("");
        std::string_view locale = value;
        if (name == "LANGUAGE") locale = FirstEntry(locale);
        // A usable locale ends the search even when the table lacks its code: LANGUAGE="xx:fr"
        // gives "Unknown", and neither "fr" nor LC_ALL is tried.
        if (Usable(locale)) return std::string(LanguageNameForCode(LanguageCode(locale)));
    }
    return std::string(DEFAULT_LANGUAGE);
}

}  // namespace zv
