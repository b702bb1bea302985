#include <string>

#include "common_ui/ui_builders.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "puzzles/core/picture_part_image.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_piece.h"
#include "puzzles/core/scenes/puzzle_game_scene.h"
#include "puzzles/flip/piece_flip.h"
#include "puzzles/flip/puzzle_flip.h"
#include "puzzles/flip/scenes/flip_scenes.h"

namespace zorvani::flip {
namespace {

zv::Prefab Board(int side) {
    return [side](zv::Transform* parent) {
        zv::GameObject* root = ui::Panel("Cards", parent);
        auto* board = root->AddComponent<BoardFlip>();
        const float cell = PUZZLE_BOARD_SIZE / static_cast<float>(side);
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const zv::Vector2 at{
                    -PUZZLE_BOARD_SIZE / 2.f + cell * (static_cast<float>(column) + 0.5f),
                    PUZZLE_BOARD_SIZE / 2.f - cell * (static_cast<float>(row) + 0.5f)};
                const int index = row * side + column;
                zv::GameObject* go = ui::Panel("Card" + std::to_string(index), root->transform(),
                                               ui::Place::Centre(at, {cell, cell}));
                auto* image = go->AddComponent<PicturePartImage>();
                image->part = PicturePartImage::GridPart(column, row, side, side);
                go->AddComponent<PieceId>();
                go->AddComponent<PiecePictureImage>()->_pictureImage = image;
                go->AddComponent<PictureFlipImplementation>();
                go->AddComponent<PieceFlipMovement>();
                board->_pieces.emplace_back(go->AddComponent<PieceFlip>());
            }
        return root;
    };
}

}  // namespace

void BuildFlipScene() {
    EnsurePuzzlePicture(*PuzzleSelectedData::Shared(), true);
    PuzzleGameScene scene = BuildPuzzleGameScene<PuzzleFlipManager>();
    scene.animations->values = PiecesFlipFacade::SequenceValues();
    zv::GameObject* pieces = zv::GameObject::Create("PiecesFlipFacade", scene.game->transform());
    auto* facade = pieces->AddComponent<PiecesFlipFacade>();
    for (int side : FLIP_SIDES) facade->_boards.push_back(Board(side));
    facade->_parentBoard = scene.board->gameObject();
    facade->_imagePictureFullSize = scene.fullPicture;
    FinishPuzzleGameScene(scene);
}

void RegisterFlipScenes() {
    zv::SceneManager::Register(FLIP_SCENE, BuildFlipScene);
}

}  // namespace zorvani::flip
