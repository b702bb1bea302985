/*
 * Checks how the localization service picks, stores and switches its language, and what text and
 * picture lookups give in each case. The fixture lists English then Spanish and sets the device to
 * French, so a plain start lands on English at index 0. Tests arrange asset files, device language
 * and stored settings first and call StartService afterwards, because the language is settled as
 * the service starts. The current language is read through a static call, while lookups, the index
 * and the change event belong to the service object. Log messages serve as evidence of which path
 * was taken.
 */
#include "localization/localization_manager.h"

#include <gtest/gtest.h>

#include "localization_fixture.h"

namespace zorvani::testing {
namespace {

using LocalizationManagerTest = LocalizationTest;

TEST_F(LocalizationManagerTest,
       DeviceLanguageMissingFromTheListFallsBackToTheFirstAndStoresNothing) {
    auto service = StartService();
    ASSERT_TRUE(service);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
    EXPECT_EQ(service->GetCurrentIndex(), 0);
    EXPECT_EQ(service->FindTextForId("Good_Job"), "Good job!");
    // The fallback is not recorded as a choice, so a later start can still follow a device
    // language that is in the list.
    EXPECT_FALSE(zv::PlayerPrefs::HasKey(LocalizationManager::LANGUAGE_PLAYERPREF));
    EXPECT_TRUE(Logged("Language French is not known (known: English, Spanish); using English"));
}

TEST_F(LocalizationManagerTest, AStoredChoiceThatWinsOverTheDeviceLanguageSaysSo) {
    struct Case {
        std::string device;
        std::string stored;
        bool said;
    };
    // All four cases end on Spanish, so the log alone tells them apart: the message is expected
    // only where a stored name differs from the device language, listed or not.
    for (const Case& c : {Case{"English", "Spanish", true}, Case{"Klingon", "Spanish", true},
                          Case{"Spanish", "Spanish", false}, Case{"Spanish", "", false}}) {
        SCOPED_TRACE(c.device + " / " + c.stored);
        SetDeviceLanguage(c.device);
        // Restart clears the previous case's service, which would otherwise make the new one a
        // second copy that destroys itself. It also reopens the settings, so the stored name has
        // to be written after it.
        Restart();
        if (!c.stored.empty())
            zv::PlayerPrefs::SetString(LocalizationManager::LANGUAGE_PLAYERPREF, c.stored);
        logs.clear();
        StartService();
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
        EXPECT_EQ(
            Logged("Language: the stored choice Spanish wins over the device language " + c.device),
            c.said);
        EXPECT_FALSE(Logged("is not known")) << "a stored choice needs no fallback";
    }
}

TEST_F(LocalizationManagerTest, DeviceLanguageInTheListIsUsed) {
    SetDeviceLanguage("Spanish");
    auto service = StartService();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
    // The index is the position in the language list, where Spanish comes second.
    EXPECT_EQ(service->GetCurrentIndex(), 1);
    EXPECT_EQ(service->FindTextForId("Good_Job"), "¡Buen trabajo!");
    EXPECT_FALSE(zv::PlayerPrefs::HasKey(LocalizationManager::LANGUAGE_PLAYERPREF));
}

// Steps from index 0 to 1, wraps back to 0, then goes to 1 again, so Spanish is the last choice
// stored before the restart. The event is counted over the first two steps, one call for each.
TEST_F(LocalizationManagerTest, NextLanguageWrapsStoresAndSurvivesARestart) {
    auto service = StartService();
    int updates = 0;
    service->OnUpdateLanguage.Subscribe([&] { ++updates; });

    service->ChangeToNextLanguage();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
    service->ChangeToNextLanguage();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
    EXPECT_EQ(service->GetCurrentIndex(), 0);
    EXPECT_EQ(updates, 2);
    service->ChangeToNextLanguage();

    // With English as the device language and also first in the list, Spanish can only come back
    // from the stored choice.
    SetDeviceLanguage("English");
    Restart();
    auto again = StartService();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
    EXPECT_EQ(again->GetCurrentIndex(), 1);
    EXPECT_EQ(again->FindTextForId("Good_Job"), "¡Buen trabajo!");
}

// A name outside the list changes neither the language nor the settings. A listed one swaps the
// dictionary and is stored, but unlike ChangeToNextLanguage it does not move the index or notify
// subscribers.
TEST_F(LocalizationManagerTest, ChangeLanguageTakesOnlyListedNamesAndLeavesIndexAndEventAlone) {
    auto service = StartService();
    int updates = 0;
    service->OnUpdateLanguage.Subscribe([&] { ++updates; });

    service->ChangeLanguage("Klingon");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
    EXPECT_FALSE(zv::PlayerPrefs::HasKey(LocalizationManager::LANGUAGE_PLAYERPREF));

    service->ChangeLanguage("Spanish");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
    EXPECT_EQ(service->FindTextForId("Good_Job"), "¡Buen trabajo!");
    EXPECT_EQ(zv::PlayerPrefs::GetString(LocalizationManager::LANGUAGE_PLAYERPREF), "Spanish");
    // Spanish is at position 1 in the list, yet the index still holds the 0 it had at the start.
    EXPECT_EQ(service->GetCurrentIndex(), 0);
    EXPECT_EQ(updates, 0);
}

TEST_F(LocalizationManagerTest, MissingTextIdIsNotFoundInThatLanguageOnly) {
    auto service = StartService();
    EXPECT_EQ(service->FindTextForId("Welcome"), "Welcome!");
    service->ChangeToNextLanguage();
    // The Spanish dictionary has no Welcome entry. The lookup returns the placeholder text instead
    // of borrowing the English one.
    EXPECT_EQ(service->FindTextForId("Welcome"), "Not found translation");
    EXPECT_EQ(service->FindTextForId("Good_Job"), "¡Buen trabajo!");
}

TEST_F(LocalizationManagerTest, PicturesLoadFromTheirPathsAndMissingOnesAreNone) {
    auto service = StartService();
    auto flag = service->FindImageForId("FlagImage");
    ASSERT_TRUE(flag);
    // The fixture writes its pictures 4 pixels wide and 2 high, so this width shows that the file
    // itself was decoded.
    EXPECT_EQ(flag->texture->width(), 4);
    EXPECT_EQ(service->CurrentImageDictionary().size(), 1u);

    logs.clear();
    // TitleImage is in neither dictionary. A picture lookup has no placeholder to return, so the
    // caller gets null and the message goes to the log.
    EXPECT_EQ(service->FindImageForId("TitleImage"), nullptr);
    EXPECT_TRUE(Logged("Not found translation"));
}

// The image dictionary holds only pictures already looked up, and a repeat lookup returns the same
// one. A language change has to empty it, since FlagImage names Flags/English in one language and
// Flags/Spanish in the other.
TEST_F(LocalizationManagerTest, PicturesAreDecodedOnTheirFirstLookupOnly) {
    auto service = StartService();
    EXPECT_TRUE(service->CurrentImageDictionary().empty());
    auto flag = service->FindImageForId("FlagImage");
    ASSERT_TRUE(flag);
    EXPECT_EQ(service->FindImageForId("FlagImage"), flag);
    service->ChangeLanguage("Spanish");
    EXPECT_TRUE(service->CurrentImageDictionary().empty());
}

TEST_F(LocalizationManagerTest, PictureWhoseFileIsMissingIsLeftOut) {
    // Replaces the English dictionary written by the fixture, which works because no service has
    // loaded it yet.
    WriteDictionary("English", {{"Good_Job", "Good job!"}},
                    {{"FlagImage", "Flags/English"}, {"GoodJob", "Nowhere/GoodJob"}});
    auto service = StartService();
    EXPECT_TRUE(service->FindImageForId("FlagImage"));
    EXPECT_EQ(service->FindImageForId("GoodJob"), nullptr);
    EXPECT_TRUE(Logged("Nowhere/GoodJob"));
    EXPECT_TRUE(Logged("Not found translation"));
    // Reported once, not on every lookup.
    logs.clear();
    EXPECT_EQ(service->FindImageForId("GoodJob"), nullptr);
    EXPECT_FALSE(Logged("Nowhere/GoodJob"));
}

// Klingon has a dictionary but no place in the list. It is kept as the current language with index
// -1, and one step on from there is index 0, English, which then replaces it in the settings.
TEST_F(LocalizationManagerTest, StoredLanguageMissingFromTheListStaysCurrentAndNextGoesToTheFirst) {
    WriteDictionary("Klingon", {{"Good_Job", "Qapla'!"}}, {});
    zv::PlayerPrefs::SetString(LocalizationManager::LANGUAGE_PLAYERPREF, "Klingon");
    auto service = StartService();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Klingon");
    EXPECT_EQ(service->GetCurrentIndex(), -1);
    EXPECT_EQ(service->FindTextForId("Good_Job"), "Qapla'!");

    service->ChangeToNextLanguage();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
    EXPECT_EQ(zv::PlayerPrefs::GetString(LocalizationManager::LANGUAGE_PLAYERPREF), "English");
}

// A stored plain name is kept even when it is not listed and has no dictionary. The load fails
// with no earlier dictionary to fall back on, so lookups give the placeholder.
TEST_F(LocalizationManagerTest, StoredLanguageWithoutADictionaryLeavesNoDictionary) {
    zv::PlayerPrefs::SetString(LocalizationManager::LANGUAGE_PLAYERPREF, "Elvish");
    auto service = StartService();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Elvish");
    EXPECT_TRUE(Logged("localization fail"));
    EXPECT_EQ(service->FindTextForId("Good_Job"), "Not found translation");
}

// Stored names go into a resource path, so only plain names are taken; the rest count as absent.
TEST_F(LocalizationManagerTest, StoredLanguageThatIsNotAPlainNameIsTreatedAsAbsent) {
    // The values break the plain-name rule in different ways: path separators, dots, a space, a
    // letter outside ASCII, a trailing newline and an absolute path.
    const char* stored[] = {
        "../English", "Dictionaries/English", "English.json", "Eng lish", "Español",
        "English\n",  "/etc/passwd"};
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        // Spanish is not first in the list, so ending on it shows that a rejected name gives way
        // to the device language, and not to the first entry or to the English inside some of
        // these values.
        SetDeviceLanguage("Spanish");
        Restart();
        zv::PlayerPrefs::SetString(LocalizationManager::LANGUAGE_PLAYERPREF, value);
        logs.clear();
        auto service = StartService();
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
        EXPECT_EQ(service->FindTextForId("Good_Job"), "¡Buen trabajo!");
        EXPECT_TRUE(Logged("Stored language ignored"));
    }
}

TEST(PlainLanguageName, AcceptsLettersOnly) {
    EXPECT_TRUE(IsPlainLanguageName("English"));
    EXPECT_TRUE(IsPlainLanguageName("Portuguese"));
    EXPECT_FALSE(IsPlainLanguageName(""));
    EXPECT_FALSE(IsPlainLanguageName("En-GB"));
    EXPECT_FALSE(IsPlainLanguageName(".."));
    // The longest accepted name is 64 letters; the empty name is refused as well.
    EXPECT_FALSE(IsPlainLanguageName(std::string(65, 'a')));
    EXPECT_TRUE(IsPlainLanguageName(std::string(64, 'a')));
}

// German is listed without a dictionary. Stepping from English through Spanish to German makes
// German current while the texts stay Spanish, so the language name and the loaded dictionary can
// differ after a failed load.
TEST_F(LocalizationManagerTest, MissingDictionaryKeepsThePreviousOne) {
    WriteLanguages({"English", "Spanish", "German"});
    auto service = StartService();
    service->ChangeToNextLanguage();
    logs.clear();
    service->ChangeToNextLanguage();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
    EXPECT_TRUE(Logged("localization fail"));
    EXPECT_EQ(service->FindTextForId("Good_Job"), "¡Buen trabajo!");
}

TEST_F(LocalizationManagerTest, WithoutALanguageListEveryLookupIsNotFound) {
    std::filesystem::remove(assets.path() / "Localization/Languages.json");
    // Resources are reset after the file is removed, so a list loaded earlier cannot be served
    // again.
    zv::Resources::Clear();
    zv::Resources::SetRoot(assets.path());
    auto service = StartService();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");
    EXPECT_EQ(service->FindTextForId("Good_Job"), "Not found translation");
    // With an empty list there is no entry to step to: the language stays empty and the reason is
    // logged.
    service->ChangeToNextLanguage();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");
    EXPECT_TRUE(Logged("No languages in the language list"));
}

TEST_F(LocalizationManagerTest, DuplicateIdsKeepTheFirstEntry) {
    WriteDictionary("English", {{"Good_Job", "Good job!"}, {"Good_Job", "Again!"}}, {});
    auto service = StartService();
    EXPECT_EQ(service->FindTextForId("Good_Job"), "Good job!");
    EXPECT_TRUE(Logged("Duplicate localization id ignored: Good_Job"));
}

TEST_F(LocalizationManagerTest, MalformedDictionaryIsALoadFailure) {
    // This is valid JSON of the wrong shape: the entry's id is a number and it has no value. The
    // whole load counts as failed, and as it is the first one, no texts are available.
    WriteJson("Localization/Dictionaries/English", {{"Localizations", {{{"id", 3}}}}});
    auto service = StartService();
    EXPECT_TRUE(Logged("localization fail"));
    EXPECT_EQ(service->FindTextForId("Good_Job"), "Not found translation");
}

TEST_F(LocalizationManagerTest, SecondCopyIsDestroyedAndTheFirstKeepsInstance) {
    auto first = StartService();
    first->ChangeToNextLanguage();
    auto second = StartService();
    // StartService takes its handle before the copy wakes, so the handle turns false once the
    // second copy has destroyed itself.
    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    EXPECT_EQ(LocalizationManager::Instance, first);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
    EXPECT_EQ(first->gameObject()->scene(), &world.persistentScene());
}

TEST_F(LocalizationManagerTest, InstanceIsClearedWhenTheServiceGoes) {
    auto service = StartService();
    zv::Destroy(service->gameObject());
    // The object's destruction is checked after a frame has run. Instance is then empty, and the
    // static language query answers with an empty string.
    Step();
    EXPECT_FALSE(LocalizationManager::Instance);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");
}

}  // namespace
}  // namespace zorvani::testing
