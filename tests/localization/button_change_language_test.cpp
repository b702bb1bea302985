/*
 * Presses a language button in a headless world and checks the current language, the flag picture
 * and the stored setting. MakeButton builds the button, its changer and a child flag image; tests
 * that need the service start it first. The fixture lists English and then Spanish with French as
 * the device language, so a fresh start lands on English and one press leads to Spanish.
 */
#include "localization/button_change_language.h"

#include <gtest/gtest.h>

#include "localization/localize_widgets.h"
#include "localization_fixture.h"

namespace zorvani::testing {
namespace {

class ButtonChangeLanguageTest : public LocalizationTest {
  protected:
    void MakeButton() {
        // Objects made under the guard wake when it goes out of scope, so the button and the flag
        // child are complete before the changer wakes.
        zv::World::BuildGuard guard(world);
        zv::GameObject* go = zv::GameObject::CreateUI("LanguageButton", nullptr);
        button = go->AddComponent<zv::Button>();
        changer = go->AddComponent<ButtonChangeLanguage>();
        zv::GameObject* flagObject = zv::GameObject::CreateUI("Flag", go->transform());
        flag = flagObject->AddComponent<zv::Image>();
        flagObject->AddComponent<LocalizeImage>(LocalizationSpritesIds::FlagImage);
    }
    zv::Ref<zv::Button> button;
    zv::Ref<ButtonChangeLanguage> changer;
    zv::Ref<zv::Image> flag;
};

TEST_F(ButtonChangeLanguageTest, PressesCycleTheLanguagesAndTheChoiceSurvivesARestart) {
    StartService();
    MakeButton();
    auto englishFlag = flag->sprite;
    ASSERT_TRUE(englishFlag);

    button->Press();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
    EXPECT_NE(flag->sprite, englishFlag);
    button->Press();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
    EXPECT_EQ(flag->sprite, englishFlag);
    // The third press goes from English back to Spanish, which leaves a stored name that differs
    // from the device language set below.
    button->Press();
    EXPECT_EQ(zv::PlayerPrefs::GetString(LocalizationManager::LANGUAGE_PLAYERPREF), "Spanish");

    // With English as the device language, Spanish after the restart can come only from the
    // settings file.
    SetDeviceLanguage("English");
    Restart();
    StartService();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
}

TEST_F(ButtonChangeLanguageTest, DisabledButtonListensNoMore) {
    StartService();
    MakeButton();
    changer->set_enabled(false);
    button->Press();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
    changer->set_enabled(true);
    button->Press();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
}

TEST_F(ButtonChangeLanguageTest, PressWithoutAServiceDoesNothing) {
    MakeButton();
    button->Press();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");
    EXPECT_FALSE(zv::PlayerPrefs::HasKey(LocalizationManager::LANGUAGE_PLAYERPREF));
}

}  // namespace
}  // namespace zorvani::testing
