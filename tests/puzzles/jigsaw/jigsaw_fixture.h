// The real jigsaw scene, built from the generated board data in a headless world, with a
// plain picture, driven by mouse drags in screen pixels.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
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
#include "puzzles/core/audio_facade.h"
#include "puzzles/core/puzzle_selected_data.h"
#include "puzzles/jigsaw/board.h"
#include "puzzles/jigsaw/pick_panel.h"
#include "puzzles/jigsaw/piece_drag.h"
#include "puzzles/jigsaw/puzzle_manager.h"
#include "puzzles/jigsaw/scenes/jigsaw_scenes.h"

namespace zorvani::jigsaw::testing {

using zv::Vector2;

class JigsawSceneTest : public zv::test::UITest {
  protected:
    JigsawSceneTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::PlayerPrefs::OpenInMemory();
        recorder = zv::AudioRecorder::Current();
    }
    ~JigsawSceneTest() override { zv::PlayerPrefs::Close(); }

    void SetUp() override {
        const std::filesystem::path root = ZV_TEST_ASSET_DIR;
        if (!std::filesystem::is_regular_file(root / "Games/Puzzles/Jigsaw/Boards.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterJigsawScenes();
        zv::SceneManager::Register("PuzzleSelection", [] {});
    }
    void TearDown() override {
        UITest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
        *PuzzleSelectedData::Shared() = PuzzleSelectedData();
    }

    // Opens the jigsaw at `level` and waits until every piece sits in the panel.
    void Open(int level) {
        PuzzleSelectedData& data = *PuzzleSelectedData::Shared();
        data.SetLevel(level);
        data.SetNewSprite(zv::Sprite::Create(zv::test::SolidTexture(64, 64)));
        world.LoadNow(JIGSAW_SCENE);
        Step();
        manager = zv::FindObjectOfType<PuzzleManager>();
        ASSERT_NE(manager, nullptr);
        const int pieces = static_cast<int>(Spots().size());
        StepSeconds(1.f + PiecesMovementHandler::DealInterval(pieces) * static_cast<float>(pieces) +
                    PiecesMovementHandler::DEAL_END_WAIT + 0.5f);
        recorder->Clear();
    }

    const std::vector<zv::Ref<Spot>>& Spots() const { return manager->pickPanel()->GetSpots(); }
    PieceMoveAnimations* InSpot(int i) const {
        return dynamic_cast<PieceMoveAnimations*>(Spots()[static_cast<std::size_t>(i)]->Moveable());
    }
    static PieceUI* PieceOf(const PieceMoveAnimations* move) {
        return move ? move->GetComponent<PieceUI>() : nullptr;
    }
    PiecePlaceHolderView* SlotOf(const PieceUI* piece) const {
        return manager->boardFacade()->GetHelpPlaceHolder(piece->Id());
    }
    // Piece ids in spot order; -1 for an empty spot.
    std::vector<int> Panel() const {
        std::vector<int> ids;
        for (const zv::Ref<Spot>& spot : Spots()) {
            PieceUI* piece = spot->HasPiece()
                                 ? PieceOf(dynamic_cast<PieceMoveAnimations*>(spot->Moveable()))
                                 : nullptr;
            ids.push_back(piece ? piece->Id() : -1);
        }
        return ids;
    }

    // Where a transform is on the screen, in the pixels the mouse helpers take (its world
    // position on the overlay canvas).
    static Vector2 ScreenOf(const zv::Transform* t) {
        zv::Vector3 p = t->position();
        return {p.x, p.y};
    }
    void Drag(Vector2 from, Vector2 to) {
        MouseMove(from);
        Step();
        MouseDown(from);
        Step();
        Vector2 d = to - from;
        int steps = std::max(3, static_cast<int>(d.magnitude() / 20.f) + 1);
        for (int i = 1; i <= steps; ++i) {
            MouseMove(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        MouseUp(to);
        Step();
    }
    // Drags the piece in spot `i` from its centre to its own slot.
    void DropHome(int i) {
        PieceMoveAnimations* move = InSpot(i);
        ASSERT_NE(move, nullptr);
        Drag(ScreenOf(move->transform()), ScreenOf(SlotOf(PieceOf(move))->transform()));
    }
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : recorder->Events())
            if ((e.kind == zv::AudioEventKind::Play || e.kind == zv::AudioEventKind::PlayOneShot) &&
                e.clip.find(clip) != std::string::npos)
                ++n;
        return n;
    }
    int ShownSlots() const {
        int n = 0;
        for (auto* slot : zv::FindObjectsOfType<PiecePlaceHolderView>()) n += slot ? 1 : 0;
        return n;
    }

    zv::AudioRecorder* recorder = nullptr;
    PuzzleManager* manager = nullptr;
};

}  // namespace zorvani::jigsaw::testing
