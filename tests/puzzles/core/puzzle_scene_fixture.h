// A headless world for the real puzzle scenes, loaded from the generated asset tree, with
// recorded sounds; without generated assets the test is skipped.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui_fixture.h"
#include "puzzles/core/puzzle_selected_data.h"

namespace zorvani::testing {

class PuzzleSceneTest : public zv::test::UITest {
  protected:
    // `probe`: a file of the asset tree the scenes cannot do without.
    explicit PuzzleSceneTest(std::string probe) : _probe(std::move(probe)) {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::PlayerPrefs::OpenInMemory();
        recorder = zv::AudioRecorder::Current();
    }
    ~PuzzleSceneTest() override { zv::PlayerPrefs::Close(); }

    // The scene registrations the test opens.
    virtual void Register() = 0;

    void SetUp() override {
        const std::filesystem::path root = ZV_TEST_ASSET_DIR;
        if (!std::filesystem::is_regular_file(root / _probe))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        Register();
    }
    void TearDown() override {
        UITest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
        *PuzzleSelectedData::Shared() = PuzzleSelectedData();
    }

    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : recorder->Events())
            if ((e.kind == zv::AudioEventKind::Play || e.kind == zv::AudioEventKind::PlayOneShot) &&
                e.clip.find(clip) != std::string::npos)
                ++n;
        return n;
    }
    // Where a transform is on the screen, in the pixels the mouse helpers take (its world
    // position on the overlay canvas).
    static zv::Vector2 ScreenOf(const zv::Transform* t) {
        zv::Vector3 p = t->position();
        return {p.x, p.y};
    }

    zv::AudioRecorder* recorder = nullptr;

  private:
    std::string _probe;
};

}  // namespace zorvani::testing
