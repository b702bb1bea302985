#include <string>

#include "common_ui/ui_builders.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "puzzles/core/picture_part_image.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_piece.h"
#include "puzzles/core/scenes/puzzle_game_scene.h"
#include "puzzles/rotate/piece_rotate.h"
#include "puzzles/rotate/puzzle_rotate.h"
#include "puzzles/rotate/scenes/rotate_scenes.h"

namespace zorvani::rotate {
namespace {

zv::Prefab Board(int side) {
    return [side](zv::Transform* parent) {
        zv::GameObject* root = ui::Panel("Tiles", parent);
        auto* list = root->AddComponent<PieceListRotate>();
        const float cell = PUZZLE_BOARD_SIZE / static_cast<float>(side);
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const zv::Vector2 at{
                    -PUZZLE_BOARD_SIZE / 2.f + cell * (static_cast<float>(column) + 0.5f),
                    PUZZLE_BOARD_SIZE / 2.f - cell * (static_cast<float>(row) + 0.5f)};
                const int index = row * side + column;
                zv::GameObject* go = ui::Panel("Tile" + std::to_string(index), root->transform(),
                                               ui::Place::Centre(at, {cell, cell}));
                auto* image = go->AddComponent<PicturePartImage>();
                image->part = PicturePartImage::GridPart(column, row, side, side);
                go->AddComponent<PieceId>();
                go->AddComponent<PiecePictureImage>()->_pictureImage = image;
                go->AddComponent<PieceRotateMovement>();
                go->AddComponent<PieceRotate>();
                list->_pieces.emplace_back(go->AddComponent<PieceRotable>());
            }
        return root;
    };
}

}  // namespace

void BuildRotateScene() {
    EnsurePuzzlePicture(*PuzzleSelectedData::Shared(), false);
    PuzzleGameScene scene = BuildPuzzleGameScene<PuzzleRotateManager>();
    scene.animations->values = PiecesRotateFacade::SequenceValues();
    zv::GameObject* pieces = zv::GameObject::Create("PiecesRotateFacade", scene.game->transform());
    auto* facade = pieces->AddComponent<PiecesRotateFacade>();
    for (int side : ROTATE_SIDES) facade->_boards.push_back(Board(side));
    facade->_parentBoard = scene.board->gameObject();
    facade->_imagePictureFullSize = scene.fullPicture;
    FinishPuzzleGameScene(scene);
}

void RegisterRotateScenes() {
    zv::SceneManager::Register(ROTATE_SCENE, BuildRotateScene);
}

}  // namespace zorvani::rotate
