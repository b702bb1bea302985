// A headless monster maker: fresh data and cache folders, the generated asset tree, recorded
// sounds, and helpers to open the three scenes, save monster files and drive the pointer.
// Leaves out the real program: end-to-end runs cover it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app_shell/shell_fixture.h"
#include "monster_maker/monster_layers.h"
#include "monster_maker/monster_saving.h"
#include "monster_maker/scenes/monster_maker_scenes.h"
#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/services/resources.h"
#include "platform/ui/ui_raycast.h"

namespace zorvani::testing {

class MonsterMakerTest : public ShellTest {
  protected:
    MonsterMakerTest() {
        zv::InstallAudio(world, true);
        recorder = zv::AudioRecorder::Current();
        zv::Application::SetMobilePlatform(false);
    }
    ~MonsterMakerTest() override { PartMovable::IsPick = false; }

    // Scenes need the rendered art; a build without it skips them.
    void UseAssets() {
        const std::filesystem::path root = ZV_TEST_ASSET_DIR;
        if (!std::filesystem::is_regular_file(root / "Games/MonsterMaker/Catalogue.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterMonsterMakerScenes();
        zv::SceneManager::Register("GamesMenu", [] {});
    }
    void Open(const char* scene, float seconds = 0.1f) {
        world.LoadNow(scene);
        StepSeconds(seconds);
    }

    static std::shared_ptr<zv::Texture2D> Picture(int w, int h,
                                                  zv::Color32 colour = {90, 160, 40, 255}) {
        auto texture = std::make_shared<zv::Texture2D>(w, h, zv::TextureFormat::RGB24);
        texture->Fill(colour);
        texture->Apply();
        return texture;
    }
    // Saves monsters 0 .. count - 1 as the maker would.
    void SaveMonsters(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(files.SavePicture(*Picture(50, 30), i));
        zv::PlayerPrefs::SetInt(MonsterIndexPicture::PLAYERPREF_LAST_INDEX_PICTURE_SAVED, count);
    }
    std::filesystem::path Folder() const { return files.DirectoryPath(); }

    static zv::Vector2 CentreOf(const zv::Component* c) {
        return zv::UIRaycast::ScreenRectOf(static_cast<const zv::RectTransform*>(c->transform()))
            .center();
    }
    static zv::InputEvent Event(zv::InputEvent::Type type, zv::Vector2 p) {
        zv::InputEvent e;
        e.type = type;
        e.id = -1;
        e.position = {p.x, static_cast<float>(zv::Screen::height) - p.y};
        return e;
    }
    // Engine coordinates: pixels from the bottom-left.
    void MouseDown(zv::Vector2 p) { zv::Input::Feed(Event(zv::InputEvent::Type::MouseDown, p)); }
    void MouseMove(zv::Vector2 p) { zv::Input::Feed(Event(zv::InputEvent::Type::MouseMove, p)); }
    void MouseUp(zv::Vector2 p) { zv::Input::Feed(Event(zv::InputEvent::Type::MouseUp, p)); }
    void TapAt(zv::Vector2 p) {
        MouseMove(p);
        Step();
        MouseDown(p);
        Step();
        MouseUp(p);
        Step();
    }
    // Press at `from`, move in small steps to `to`, release there.
    void Drag(zv::Vector2 from, zv::Vector2 to, bool release = true) {
        MouseMove(from);
        Step();
        MouseDown(from);
        Step();
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        if (!release) return;
        MouseUp(to);
        Step();
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : recorder->Events())
            if (e.kind == zv::AudioEventKind::Play && e.clip.find(clip) != std::string::npos) ++n;
        return n;
    }

    MonsterFileSystem files;
    MonsterIndexPicture index;
    zv::AudioRecorder* recorder = nullptr;
};

}  // namespace zorvani::testing
