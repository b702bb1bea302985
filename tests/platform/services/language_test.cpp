/*
 * Checks how a language name is chosen from an environment table: each case feeds its variables to
 * SystemLanguage through a lookup function, so the real environment plays no part. A second test
 * looks up bare codes directly.
 */
#include "platform/services/language.h"

#include <gtest/gtest.h>

#include <map>

namespace zv {
namespace {

struct LanguageCase {
    std::map<std::string, std::string> env;
    const char* overrideName;
    const char* expected;
};
// gtest calls this to print the parameter; without it a failing case would be shown as raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.expected;
}

class SystemLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(SystemLanguageTest, ReadsTheFirstUsableVariable) {
    const LanguageCase& c = GetParam();
    EnvLookup env = [&](std::string_view name) -> std::optional<std::string> {
        auto it = c.env.find(std::string(name));
        // An unset variable and one set to an empty text are different answers here, and the cases
        // use both.
        if (it == c.env.end()) return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(SystemLanguage(env, c.overrideName), c.expected);
}

// LANGUAGE is a colon-separated list tried before LANG. Empty entries are skipped, so :it gives
// Italian, but C ends the list, so C:it falls through to LANG and gives Swedish. C and POSIX are
// passed over in the other variables, and English is the answer when nothing is left. A code that
// is set but not known gives Unknown, not English. An override is returned as it is, even one such
// as Klingon.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemLanguageTest,
    ::testing::Values(LanguageCase{{}, "", "English"},
                      LanguageCase{{{"LANG", "es_ES.UTF-8"}}, "", "Spanish"},
                      LanguageCase{{{"LANG", "pt_BR.UTF-8"}}, "", "Portuguese"},
                      LanguageCase{{{"LANG", "de_DE@euro"}}, "", "German"},
                      LanguageCase{{{"LANG", "FR_ca"}}, "", "French"},
                      LanguageCase{{{"LANG", "ja"}}, "", "Japanese"},
                      LanguageCase{{{"LANG", "zh-Hant"}}, "", "Chinese"},
                      LanguageCase{{{"LANGUAGE", "nl:en"}, {"LANG", "en_US.UTF-8"}}, "", "Dutch"},
                      LanguageCase{{{"LANGUAGE", "ko_KR:ja"}}, "", "Korean"},
                      LanguageCase{{{"LANGUAGE", ""}, {"LC_ALL", "ru_RU.UTF-8"}}, "", "Russian"},
                      LanguageCase{{{"LANGUAGE", ":it"}, {"LANG", "sv_SE"}}, "", "Italian"},
                      LanguageCase{{{"LANGUAGE", "C:it"}, {"LANG", "sv_SE"}}, "", "Swedish"},
                      LanguageCase{{{"LC_ALL", "C"}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, "", "Polish"},
                      LanguageCase{{{"LC_ALL", "POSIX"}, {"LANG", "tr_TR"}}, "", "Turkish"},
                      LanguageCase{{{"LC_ALL", "C.UTF-8"}, {"LANG", "ar_EG.UTF-8"}}, "", "Arabic"},
                      LanguageCase{{{"LC_MESSAGES", "it_IT"}, {"LANG", "fr_FR"}}, "", "Italian"},
                      LanguageCase{{{"LC_ALL", "C"}, {"LANG", "POSIX"}}, "", "English"},
                      LanguageCase{{{"LANG", "xx_YY.UTF-8"}}, "", "Unknown"},
                      LanguageCase{{{"LANG", "tlh"}}, "", "Unknown"},
                      LanguageCase{{{"LANG", "es_ES.UTF-8"}}, "German", "German"},
                      LanguageCase{{}, "Klingon", "Klingon"}));

TEST(LanguageNameForCode, KnowsTheCommonCodesAndOldAliases) {
    EXPECT_EQ(LanguageNameForCode("en"), "English");
    EXPECT_EQ(LanguageNameForCode("nb"), "Norwegian");
    EXPECT_EQ(LanguageNameForCode("iw"), "Hebrew");
    EXPECT_EQ(LanguageNameForCode("he"), "Hebrew");
    EXPECT_EQ(LanguageNameForCode(""), "Unknown");
    // The lookup itself is case-sensitive, while SystemLanguage accepts FR_ca, so the difference
    // in case is dealt with before a code gets here.
    EXPECT_EQ(LanguageNameForCode("EN"), "Unknown");
}

}  // namespace
}  // namespace zv
