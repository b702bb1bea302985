// The real scene of a slide, flip or rotate puzzle in a headless world, with plain pictures
// (one colour each) as the chosen picture and the extras, recorded sounds and the reports the
// pieces raise.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common_ui/congratulations.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui_fixture.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_game.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace zorvani::testing {

class PuzzleGameSceneTest : public zv::test::UITest {
  protected:
    PuzzleGameSceneTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::PlayerPrefs::OpenInMemory();
        recorder = zv::AudioRecorder::Current();
    }
    ~PuzzleGameSceneTest() override { zv::PlayerPrefs::Close(); }

    // The game's scene registration.
    virtual void Register() = 0;

    void SetUp() override {
        const std::filesystem::path root = ZV_TEST_ASSET_DIR;
        if (!std::filesystem::is_regular_file(root / "Games/Puzzles/Modes.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        Register();
        zv::SceneManager::Register("PuzzleSelection", [] {});
    }
    void TearDown() override {
        UITest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
        *PuzzleSelectedData::Shared() = PuzzleSelectedData();
    }

    static std::vector<PuzzleSprite> Pictures(int count) {
        std::vector<PuzzleSprite> out;
        for (int i = 0; i < count; ++i)
            out.push_back(zv::Sprite::Create(zv::test::SolidTexture(8, 8)));
        return out;
    }

    // Opens `scene` at `level` with `extras` extra pictures; the game has not started yet.
    void Open(const char* scene, int level, int extras) {
        PuzzleSelectedData& data = *PuzzleSelectedData::Shared();
        data.SetLevel(level);
        picture = Pictures(1)[0];
        data.SetNewSprite(picture);
        data.SetExtraSprites(Pictures(extras));
        world.LoadNow(scene);
        Step();
        manager = zv::FindObjectOfType<PuzzleGameManager>();
        ASSERT_NE(manager, nullptr);
        sequence = zv::FindObjectOfType<PieceSequenceAnimation>();
        ASSERT_NE(sequence, nullptr);
        panel = manager->_congratulationsPanel.get();
        ASSERT_NE(panel, nullptr);
        reports.clear();
        wins = 0;
        manager->correctnessEvent->Subscribe(
            manager, [this](int id, bool correct) { reports.emplace_back(id, correct); });
        manager->checker()->WinGameEvent.Subscribe(manager, [this] { ++wins; });
    }
    // Until every start move has ended.
    void Settle(float seconds = 6.f) {
        StepSeconds(seconds);
        recorder->Clear();
        reports.clear();
    }

    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : recorder->Events())
            if ((e.kind == zv::AudioEventKind::Play || e.kind == zv::AudioEventKind::PlayOneShot) &&
                e.clip.find(clip) != std::string::npos)
                ++n;
        return n;
    }
    bool PanelShown() const { return panel->gameObject()->activeSelf(); }
    static zv::Vector2 ScreenOf(const zv::Transform* t) {
        zv::Vector3 p = t->position();
        return {p.x, p.y};
    }

    zv::AudioRecorder* recorder = nullptr;
    PuzzleSprite picture;
    PuzzleGameManager* manager = nullptr;
    PieceSequenceAnimation* sequence = nullptr;
    Congratulations* panel = nullptr;
    std::vector<std::pair<int, bool>> reports;
    int wins = 0;
};

}  // namespace zorvani::testing
