// The real jigsaw scene, built from the generated board data in a headless world, with a
// plain picture, driven by mouse drags in screen pixels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common_ui/congratulations.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"
#include "puzzles/core/audio_facade.h"
#include "puzzles/core/puzzle_scene_fixture.h"
#include "puzzles/core/puzzle_selected_data.h"
#include "puzzles/jigsaw/board.h"
#include "puzzles/jigsaw/pick_panel.h"
#include "puzzles/jigsaw/piece_drag.h"
#include "puzzles/jigsaw/puzzle_manager.h"
#include "puzzles/jigsaw/scenes/jigsaw_scenes.h"

namespace zorvani::jigsaw::testing {

using zv::Vector2;

class JigsawSceneTest : public zorvani::testing::PuzzleSceneTest {
  protected:
    JigsawSceneTest() : PuzzleSceneTest("Games/Puzzles/Jigsaw/Boards.json") {}

    void Register() override {
        RegisterJigsawScenes();
        // An empty scene under this name lets the game leave for the picture screen without
        // building the real one.
        zv::SceneManager::Register("PuzzleSelection", [] {});
    }

    // Opens the jigsaw at `level` and waits until every piece sits in the panel.
    void Open(int level) {
        // Level and picture go into the shared data before the load, so that the scene finds them
        // when it is built.
        PuzzleSelectedData& data = *PuzzleSelectedData::Shared();
        data.SetLevel(level);
        data.SetNewSprite(zv::Sprite::Create(zv::test::SolidTexture(64, 64)));
        world.LoadNow(JIGSAW_SCENE);
        Step();
        manager = zv::FindObjectOfType<PuzzleManager>();
        // A failed ASSERT returns from Open only; the calling test runs on with a null manager.
        ASSERT_NE(manager, nullptr);
        const int pieces = static_cast<int>(Spots().size());
        // The wait grows with the deal: 4 pieces add 4 x 0.1 = 0.4 s and 25 pieces add 25 x 0.02 =
        // 0.5 s, on top of the fixed parts.
        StepSeconds(1.f + PiecesMovementHandler::DealInterval(pieces) * static_cast<float>(pieces) +
                    PiecesMovementHandler::DEAL_END_WAIT + 0.5f);
        // Drops what the deal recorded, so a test counts only what it causes itself.
        recorder->Clear();
    }

    const std::vector<zv::Ref<Spot>>& Spots() const { return manager->pickPanel()->GetSpots(); }
    // Null for a spot that holds nothing. The index is not checked and must be below the number of
    // spots.
    PieceMoveAnimations* InSpot(int i) const {
        return dynamic_cast<PieceMoveAnimations*>(Spots()[static_cast<std::size_t>(i)]->Moveable());
    }
    static PieceUI* PieceOf(const PieceMoveAnimations* move) {
        return move ? move->GetComponent<PieceUI>() : nullptr;
    }
    // Matches by id, so the result is the one slot where this piece is right; the piece must not
    // be null.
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

    void Drag(Vector2 from, Vector2 to) {
        MouseMove(from);
        Step();
        MouseDown(from);
        Step();
        Vector2 d = to - from;
        // Moves of about 20 pixels, but three at least: 100 pixels give 100 / 20 + 1 = 6 moves.
        // Each gets its own frame, so the scene sees a motion and not a jump.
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
        // Returns right after the button is released, so a test has to step on before it checks
        // where the piece landed. Spot `i` must hold a piece.
        PieceMoveAnimations* move = InSpot(i);
        ASSERT_NE(move, nullptr);
        Drag(ScreenOf(move->transform()), ScreenOf(SlotOf(PieceOf(move))->transform()));
    }
    // A hidden slot is inactive and the search does not return it, so this counts the slots on
    // show.
    int ShownSlots() const {
        int n = 0;
        for (auto* slot : zv::FindObjectsOfType<PiecePlaceHolderView>()) n += slot ? 1 : 0;
        return n;
    }

    // Set by Open and null before it. Each Open loads the scene again and looks the manager up
    // anew, so pointers taken from an earlier board must not be used afterwards.
    PuzzleManager* manager = nullptr;
};

}  // namespace zorvani::jigsaw::testing
