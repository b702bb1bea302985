#include "app_shell/scenes/parents_scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_shell/analytics/analytics.h"
#include "app_shell/app_scenes.h"
#include "app_shell/parental/parental_control.h"
#include "app_shell/scenes/app_shell_scenes.h"
#include "localization/localization_manager.h"
#include "platform/ui/button.h"
#include "platform/services/files.h"
#include "platform/ui/text.h"
#include "platform/core/world.h"
#include "shell_fixture.h"

namespace zorvani::testing {
namespace {

class ParentsScenesTest : public ShellTest {
  protected:
    ParentsScenesTest() { RegisterAppScenes(); }

    ParentalControl& OpenGate() {
        world.LoadNow(PARENTAL_GATE_SCENE);
        Step();
        return *zv::FindObjectOfType<ParentalControl>();
    }
    void PressKey(ParentalControl& gate, int digit) {
        gate.GetComponent<ParentalUI>()
            ->_numbersButtons[static_cast<std::size_t>(digit - 1)]
            ->Btn()
            ->Press();
        Step();
    }
    void WriteRecord(const std::vector<std::pair<std::string, double>>& played) {
        std::string record;
        for (const auto& [game, minutes] : played)
            record += R"({"event":"MiniGame_Close_)" + game + R"(","parameters":{"level_name":")" +
                      game + R"(","value":)" + std::to_string(minutes) + "}}\n";
        ASSERT_TRUE(zv::WriteFileAtomic(AnalyticsRecordPath(), std::string_view(record)));
    }
    std::string TextOf(const char* name) {
        zv::GameObject* go = zv::GameObject::Find(name);
        return go ? go->GetComponent<zv::Text>()->text : std::string("(missing)");
    }
};

TEST_F(ParentsScenesTest, TheGateLeadsOnToTheCornerOrBackToTheMenu) {
    ParentalControl& gate = OpenGate();
    for (std::size_t i = 0; i < 3; ++i) PressKey(gate, gate.RandomValues[i]);
    EXPECT_EQ(Controller().sceneToLoad(), PARENTS_CORNER_SCENE);

    ParentalControl& again = OpenGate();
    int wrong = 1;
    while (std::find(again.RandomValues.begin(), again.RandomValues.end(), wrong) !=
           again.RandomValues.end())
        ++wrong;
    for (int i = 0; i < 3; ++i) PressKey(again, wrong);
    EXPECT_EQ(Controller().sceneToLoad(), MAIN_MENU_SCENE);

    OpenGate();
    zv::GameObject::Find("BackButton")->GetComponent<zv::Button>()->Press();
    EXPECT_EQ(Controller().sceneToLoad(), MAIN_MENU_SCENE);
}

TEST_F(ParentsScenesTest, TheCornerListsTheGamesPlayedLongestFirst) {
    std::string record;
    for (auto [game, minutes] :
         std::vector<std::pair<std::string, double>>{{"Puzzles", 2.0},
                                                     {"Xylophone", 12.4},
                                                     {"Puzzles", 1.5},
                                                     {"A game with a very long name indeed", 0.25}})
        record += R"({"event":"MiniGame_Close_)" + game + R"(","parameters":{"level_name":")" +
                  game + R"(","value":)" + std::to_string(minutes) + "}}\n";
    ASSERT_TRUE(zv::WriteFileAtomic(AnalyticsRecordPath(), std::string_view(record)));
    world.LoadNow(PARENTS_CORNER_SCENE);
    Step();
    EXPECT_EQ(TextOf("PlayTime0Game"), "Xylophone");
    EXPECT_EQ(TextOf("PlayTime0Minutes"), "12 min");
    EXPECT_EQ(TextOf("PlayTime1Game"), "Puzzles");
    EXPECT_EQ(TextOf("PlayTime1Minutes"), "3.5 min");
    EXPECT_EQ(TextOf("PlayTime2Game"), "A game with a very lon...");
    EXPECT_EQ(zv::GameObject::Find("NoPlayTime"), nullptr);
    for (const char* part :
         {"LanguageButton", "MusicButton", "SoundButton", "PrivacyLink", "PrivacyButton"})
        EXPECT_NE(zv::GameObject::Find(part), nullptr) << part;

    // Past the gate, the privacy page opens at once.
    zv::GameObject::Find("PrivacyButton")->GetComponent<zv::Button>()->Press();
    ASSERT_EQ(opener->urls.size(), 1u);
    EXPECT_TRUE(opener->urls[0].starts_with("https://"));
}

TEST_F(ParentsScenesTest, TheGamesAreNamedInTheCurrentLanguage) {
    // The record keeps the stable ids; the rows show the dictionaries' names.
    WriteRecord({{"Build game", 4.0}, {"Shapes game", 2.0}});
    world.LoadNow(PARENTS_CORNER_SCENE);
    Step();
    ASSERT_TRUE(LocalizationManager::Instance);
    LocalizationManager& localization = *LocalizationManager::Instance;
    for (const char* language : {"English", "Spanish", "French", "Portuguese", "German", "Italian"}) {
        SCOPED_TRACE(language);
        localization.ChangeLanguage(language);
        Step();
        const std::string build = localization.FindTextForId("GameName_BuildGame");
        const std::string shapes = localization.FindTextForId("GameName_ShapesGame");
        EXPECT_EQ(TextOf("PlayTime0Game"), build);
        EXPECT_EQ(TextOf("PlayTime1Game"), shapes);
        EXPECT_NE(build, LocalizationManager::NOT_FOUND_TRANSLATION);
        EXPECT_NE(shapes, LocalizationManager::NOT_FOUND_TRANSLATION);
        if (std::string_view(language) != "English") {
            EXPECT_NE(build, "Build game");
            EXPECT_NE(shapes, "Shapes game");
        }
    }
}

TEST_F(ParentsScenesTest, OnlyKnownGamesHaveADictionaryName) {
    EXPECT_EQ(PlayTimeNameId("Build game"), LocalizationIds::GameName_BuildGame);
    EXPECT_EQ(PlayTimeNameId("Shapes game"), LocalizationIds::GameName_ShapesGame);
    EXPECT_EQ(PlayTimeNameId("build game"), std::nullopt);
    EXPECT_EQ(PlayTimeNameId(""), std::nullopt);
}

TEST_F(ParentsScenesTest, WithNothingPlayedTheCornerSaysZeroMinutes) {
    world.LoadNow(PARENTS_CORNER_SCENE);
    Step();
    EXPECT_EQ(TextOf("NoPlayTime"), "0 min");
}

}  // namespace
}  // namespace zorvani::testing
