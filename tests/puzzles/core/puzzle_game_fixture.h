// The real scene of a slide, flip or rotate puzzle in a headless world, with plain pictures
// (one colour each) as the chosen picture and the extras, recorded sounds and the reports the
// pieces raise.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common_ui/congratulations.h"
#include "platform/render/texture.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_game.h"
#include "puzzles/core/puzzle_scene_fixture.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace zorvani::testing {

class PuzzleGameSceneTest : public PuzzleSceneTest {
  protected:
    PuzzleGameSceneTest() : PuzzleSceneTest("Games/Puzzles/Modes.json") {}

    void SetUp() override {
        PuzzleSceneTest::SetUp();
        // Where the game's back button leads.
        if (!IsSkipped()) zv::SceneManager::Register("PuzzleSelection", [] {});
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

    bool PanelShown() const { return panel->gameObject()->activeSelf(); }

    PuzzleSprite picture;
    PuzzleGameManager* manager = nullptr;
    PieceSequenceAnimation* sequence = nullptr;
    Congratulations* panel = nullptr;
    std::vector<std::pair<int, bool>> reports;
    int wins = 0;
};

}  // namespace zorvani::testing
