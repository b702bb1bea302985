// Checks over the packaged language list and dictionaries, read from the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "localization/localization_ids.h"
#include "localization/localization_manager.h"
#include "platform/services/files.h"
#include "platform/services/json_resources.h"

namespace zorvani {
namespace {

namespace fs = std::filesystem;

// The dictionaries come from the source tree, while the pictures they point to are looked up in
// the built assets, which may be absent.
const fs::path DATA_DIR = fs::path(ZV_TEST_SOURCE_DIR) / ".." / "assets" / "data";
const fs::path BUILT_ASSETS = fs::path(ZV_TEST_ASSET_DIR);

// Texts that are the same word in English and in that language.
const std::map<std::string, std::set<std::string>> SAME_AS_ENGLISH = {
    {"Spanish", {"No"}},
    {"French", {"six", "Colors_orange", "Princess", "GameName_Puzzles", "GameName_Xylophone"}},
    {"Portuguese", {}},
    {"German",
     {"navidad", "Colors_orange", "Notes_Do", "Notes_Re", "Notes_Mi", "Notes_Fa", "Notes_Sol",
      "Notes_La", "Notes_Do2", "GameName_Puzzles", "Neon"}},
    {"Italian", {"No", "Neon"}},
};

// Flags have one file per language, as in Localization/Flags/Spanish. The two share pictures are
// common to all languages, and any other id has its own file in the language's folder.
std::string ExpectedPicturePath(std::string_view id, const std::string& language) {
    if (id == "FlagImage") return "Localization/Flags/" + language;
    if (id == "ShareAppImage" || id == "ShareDrawBackground")
        return "Localization/Share/" + std::string(id);
    return "Localization/Pictures/" + language + "/" + std::string(id);
}

class PackagedDictionaries : public ::testing::Test {
  protected:
    PackagedDictionaries() {
        // The resource root and the loaded data are shared by the whole process, so they are
        // cleared before use and again in the destructor to keep tests from affecting each other.
        zv::Resources::Clear();
        zv::Resources::SetRoot(DATA_DIR);
    }
    ~PackagedDictionaries() override { zv::Resources::Clear(); }

    std::shared_ptr<const LocalizationScriptable> Dictionary(const std::string& language) {
        return zv::Resources::Load<LocalizationScriptable>(
            std::string(LocalizationManager::LOCALIZATIONS_PATH) + language);
    }
    static TextDictionary Texts(const LocalizationScriptable& d) {
        TextDictionary out;
        // emplace refuses an id that is already there, so a duplicate is reported here instead of
        // vanishing in the map and upsetting the size checks.
        for (auto& t : d.Localizations)
            EXPECT_TRUE(out.emplace(t.id, t.value).second) << "duplicate " << t.id;
        return out;
    }
};

TEST_F(PackagedDictionaries, ListTheSixLanguagesInOrder) {
    auto list = zv::Resources::Load<LanguagesAvailables>(LocalizationManager::LANGUAGES_PATH);
    ASSERT_TRUE(list);
    // Compares whole vectors, so a changed order fails just as a missing language does.
    EXPECT_EQ(list->Languages, (std::vector<std::string>{"English", "Spanish", "French",
                                                         "Portuguese", "German", "Italian"}));
}

TEST_F(PackagedDictionaries, TranslateEveryTextIdAndNothingElse) {
    auto list = zv::Resources::Load<LanguagesAvailables>(LocalizationManager::LANGUAGES_PATH);
    ASSERT_TRUE(list);
    for (const std::string& language : list->Languages) {
        SCOPED_TRACE(language);
        auto dictionary = Dictionary(language);
        ASSERT_TRUE(dictionary);
        TextDictionary texts = Texts(*dictionary);
        for (LocalizationIds id : AllLocalizationIds()) {
            auto it = texts.find(NameOf(id));
            ASSERT_NE(it, texts.end()) << NameOf(id);
            EXPECT_FALSE(it->second.empty()) << NameOf(id);
        }
        // Every id was found above and the keys are unique, so an equal count proves that the
        // dictionary has no extra entries.
        EXPECT_EQ(texts.size(), LOCALIZATION_ID_COUNT);
        // Stays after the size check, because operator[] would add a missing key. The app's own
        // name is the one text that must be the same in each language.
        EXPECT_EQ(texts["Zorvani"], "Zorvani");
    }
}

TEST_F(PackagedDictionaries, LeaveNoEnglishInOtherLanguages) {
    auto english = Dictionary("English");
    ASSERT_TRUE(english);
    TextDictionary reference = Texts(*english);
    // The languages come from the exceptions map and not from the packaged list, so a language is
    // checked only if it has an entry, even an empty one like Portuguese.
    for (const auto& [language, allowed] : SAME_AS_ENGLISH) {
        SCOPED_TRACE(language);
        auto dictionary = Dictionary(language);
        ASSERT_TRUE(dictionary);
        for (const auto& [id, value] : Texts(*dictionary)) {
            // Exceptions are listed by text id, not by the text itself, so allowing one id does
            // not excuse the same word elsewhere.
            if (id == "Zorvani" || allowed.count(id)) continue;
            EXPECT_NE(value, reference[id]) << id;
        }
    }
}

TEST_F(PackagedDictionaries, PointEveryPictureIdAtItsAsset) {
    auto list = zv::Resources::Load<LanguagesAvailables>(LocalizationManager::LANGUAGES_PATH);
    ASSERT_TRUE(list);
    // Without built assets the paths are still compared as strings, and only the search for the
    // files is left out.
    bool assetsBuilt = zv::DirectoryExists(BUILT_ASSETS / "Localization");
    for (const std::string& language : list->Languages) {
        SCOPED_TRACE(language);
        auto dictionary = Dictionary(language);
        ASSERT_TRUE(dictionary);
        std::map<std::string, std::string> pictures;
        for (auto& s : dictionary->LocalizationsSprites)
            EXPECT_TRUE(pictures.emplace(s.id, s.value).second) << s.id;
        // Together with the lookup of each id below, the equal count rules out entries that belong
        // to no picture id.
        EXPECT_EQ(pictures.size(), LOCALIZATION_SPRITES_ID_COUNT);
        for (LocalizationSpritesIds id : AllLocalizationSpritesIds()) {
            auto it = pictures.find(std::string(NameOf(id)));
            ASSERT_NE(it, pictures.end()) << NameOf(id);
            EXPECT_EQ(it->second, ExpectedPicturePath(NameOf(id), language));
            if (assetsBuilt) {
                // The stored paths carry no extension, so it is added here to find the file.
                EXPECT_TRUE(zv::FileExists(BUILT_ASSETS / (it->second + ".png"))) << it->second;
            }
        }
    }
}

}  // namespace
}  // namespace zorvani
