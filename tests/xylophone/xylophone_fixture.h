// The real xylophone scene in a headless world with the generated asset tree: helpers to
// strike keys, slide across them, pick songs and read back what the mixer was asked to sound.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common_ui/congratulations.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"
#include "platform/ui_fixture.h"
#include "xylophone/scenes/xylophone_scenes.h"
#include "xylophone/xilofon_manager.h"
#include "xylophone/xilofone_key.h"

namespace zorvani::testing {

using zv::Vector2;

class XylophoneTest : public zv::test::UITest {
  protected:
    XylophoneTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::PlayerPrefs::OpenInMemory();
        recorder = zv::AudioRecorder::Current();
    }
    ~XylophoneTest() override { zv::PlayerPrefs::Close(); }

    void SetUp() override {
        const std::filesystem::path root = ZV_TEST_ASSET_DIR;
        if (!std::filesystem::is_regular_file(root / "Games/Xylophone/Songs.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterXylophoneScenes();
        zv::SceneManager::Register("GamesMenu", [] {});
    }
    void TearDown() override {
        UITest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
    }

    // Opens the scene and waits for its fade-in, which takes the touches until it ends; the
    // recorder starts empty afterwards.
    void Open() {
        world.LoadNow(XILOFON_SCENE);
        StepSeconds(1.5f);
        manager = XilofonManager::Instance.get();
        ASSERT_NE(manager, nullptr);
        recorder->Clear();
    }

    XilofoneKey* KeyOf(XilofonEnumNotes note) const {
        return manager->_keys[static_cast<std::size_t>(note)].get();
    }
    // Screen pixels from the bottom-left (UI objects are centre-pivoted in the scene).
    static Vector2 Centre(const zv::Component* c) {
        zv::Vector3 p = c->transform()->position();
        return {p.x, p.y};
    }
    Vector2 KeyCentre(XilofonEnumNotes note) const { return Centre(KeyOf(note)); }

    void Strike(XilofonEnumNotes note) { Tap(KeyCentre(note)); }
    void StrikeAll(const std::vector<XilofonEnumNotes>& notes) {
        for (XilofonEnumNotes n : notes) Strike(n);
    }

    // The clips the note sources were asked to play, in order.
    std::vector<std::string> NotesPlayed() const {
        std::vector<std::string> out;
        for (const zv::AudioEvent& e : recorder->Events())
            if (e.kind == zv::AudioEventKind::Play && e.source.rfind("Note", 0) == 0)
                out.push_back(e.clip);
        return out;
    }
    std::vector<double> NoteTimes() const {
        std::vector<double> out;
        for (const zv::AudioEvent& e : recorder->Events())
            if (e.kind == zv::AudioEventKind::Play && e.source.rfind("Note", 0) == 0)
                out.push_back(e.time);
        return out;
    }
    // The star shown, or -1 for none (and -2 for more than one).
    int StarOn() const {
        int on = -1;
        for (int i = 0; i < XILOFON_NOTE_COUNT; ++i) {
            XilofoneKey* key = manager->_keys[static_cast<std::size_t>(i)].get();
            if (key && key->Star && key->Star->activeSelf()) on = on == -1 ? i : -2;
        }
        return on;
    }
    bool WinShown() const {
        return manager->Congratulations && manager->Congratulations->gameObject()->activeSelf();
    }
    int SongIndex(const char* id) const {
        for (std::size_t i = 0; i < manager->MusicList().size(); ++i)
            if (NameOf(manager->MusicList()[i].id) == id) return static_cast<int>(i);
        return -1;
    }

    zv::AudioRecorder* recorder = nullptr;
    XilofonManager* manager = nullptr;
};

}  // namespace zorvani::testing
