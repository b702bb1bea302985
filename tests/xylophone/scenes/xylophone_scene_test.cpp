/*
 * Checks how the xylophone scene is reached and the state it starts in. The first case compares
 * the menu's JSON entry with the scene constant and looks for the timer and music objects; the
 * second reads the manager before any touch.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/scenes/parents_scenes.h"
#include "audio/audio_manager.h"
#include "common_ui/panel_animation.h"
#include "xylophone/xylophone_fixture.h"

namespace zorvani::testing {
namespace {

TEST_F(XylophoneTest, TheGamesMenuEntryOpensThisSceneAndItsPlayTimeIsNamed) {
    std::ifstream file(std::filesystem::path(ZV_TEST_ASSET_DIR) / "Games/Menu/Xylophone.json");
    ASSERT_TRUE(file);
    // Open() loads by the constant, so a menu entry naming another scene would go unnoticed
    // without this comparison.
    EXPECT_EQ(nlohmann::json::parse(file).at("MainScene").get<std::string>(), XILOFON_SCENE);
    Open();
    TimeController* timer = zv::FindObjectOfType<TimeController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GameName, "Xylophone");
    EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value());
    EXPECT_EQ(zv::FindObjectsOfType<MusicOffHere>().size(), 1u);
}

TEST_F(XylophoneTest, TheSceneStartsInFreePlayWithTheListClosedAndPlayShown) {
    Open();
    EXPECT_EQ(manager->CurrentMusic(), nullptr);
    // StarOn() gives -1 when no key shows its star.
    EXPECT_EQ(StarOn(), -1);
    EXPECT_FALSE(manager->panelAnimation()->gameObject()->activeSelf());
    EXPECT_EQ(manager->currentInstrument(), manager->_instruments.front().get());
    EXPECT_EQ(manager->_keys.size(), 8u);
    for (const auto& key : manager->_keys) EXPECT_TRUE(key);
}

}  // namespace
}  // namespace zorvani::testing
