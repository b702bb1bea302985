/*
 * Builds what the puzzle games share: the sound facade, a default picture, the framed scene and a
 * template for square grid boards. BuildPuzzleGameScene creates the game object inactive, lets the
 * caller's addManager put the manager on it and then fills that manager's fields. The caller adds
 * its own facade next and calls FinishPuzzleGameScene last, which activates the object.
 */
#include "puzzles/core/scenes/puzzle_game_scene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common_ui/congratulations.h"
#include "common_ui/ui_builders.h"
#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "platform/core/valid_index.h"
#include "platform/services/json_resources.h"
#include "platform/ui/image.h"
#include "puzzles/core/audio_facade.h"
#include "puzzles/core/picture_order.h"
#include "puzzles/core/picture_part_image.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_catalogue.h"
#include "puzzles/core/puzzle_piece.h"
#include "puzzles/core/scenes/puzzle_core_scenes.h"

namespace zorvani {
namespace {

constexpr zv::Vector2 BOARD_POS{0.f, -10.f};
constexpr float FRAME_SIZE = 652.f;
constexpr int EXTRA_PICTURES = 4;
// By the facade's clip indices: pick or tap, wrong drop, right piece, piece flying back.
const char* const CLIPS[] = {"Audio/Sfx/puzzle_pickup", "Audio/Sfx/puzzle_bonk",
                             "Audio/Sfx/puzzle_snap", "Audio/Sfx/puzzle_whoosh"};

}  // namespace

void AddPuzzleSounds(zv::GameObject* go) {
    std::vector<std::shared_ptr<const zv::AudioClip>> clips;
    // The order of CLIPS must be kept, as the facade picks a clip by its position in this vector.
    for (const char* clip : CLIPS) clips.push_back(zv::Resources::Load<zv::AudioClip>(clip));
    AddAudioFacade(go, std::move(clips));
}

// A picture that is already chosen is left alone along with its extras, so extras are filled in
// here only together with a default picture. With no pictures to load, the data stays without a
// sprite.
void EnsurePuzzlePicture(PuzzleSelectedData& data, bool withExtras) {
    if (data.CurrentSprite()) return;
    std::vector<PuzzleSprite> pictures = LoadPuzzlePictures();
    if (pictures.empty()) return;
    const int index = zv::ValidIndexOrFirst(data.SpriteIndex(), static_cast<int>(pictures.size()),
                                            "Puzzle picture", "pictures");
    data.SetNewSprite(pictures[static_cast<std::size_t>(index)]);
    if (!withExtras || !data.SpritesExtra().empty()) return;
    // The chosen picture leaves the list before the draw, otherwise it could come back as one of
    // its own extras and a piece would have two equal faces.
    pictures.erase(pictures.begin() + index);
    data.SetExtraSprites(RandomPicturesOrder(pictures, EXTRA_PICTURES));
}

PuzzleGameScene BuildPuzzleGameScene(
    const std::function<PuzzleGameManager*(zv::GameObject&)>& addManager) {
    PuzzleGameScene scene;
    zv::GameObject* blocker = nullptr;
    zv::GameObject* notTouch = nullptr;
    GameFrameSetup setup{.background = PUZZLE_BACKGROUND,
                         .backScene = PUZZLE_SELECTION_SCENE,
                         .gameName = PUZZLES_GAME_NAME};
    // The callback fills scene, blocker and notTouch by reference, and the lines after this call
    // dereference them, so it has to run before BuildGameFrame returns. The order of creation
    // inside it also matters: full picture, then board, then the layer over the board, then the
    // two touch blockers.
    scene.frame = BuildGameFrame(setup, [&](GameFrame& f) {
        ui::Picture("BoardFrame", f.canvas, "Games/Puzzles/Jigsaw/BoardFrame",
                    ui::Place::Centre(BOARD_POS, {FRAME_SIZE, FRAME_SIZE}))
            ->raycastTarget = false;
        const zv::Vector2 size{PUZZLE_BOARD_SIZE, PUZZLE_BOARD_SIZE};
        scene.fullPicture =
            ui::Picture("FullPicture", f.canvas, {}, ui::Place::Centre(BOARD_POS, size));
        scene.fullPicture->raycastTarget = false;
        scene.fullPicture->gameObject()->SetActive(false);
        scene.board = ui::Panel("Board", f.canvas, ui::Place::Centre(BOARD_POS, size))->transform();
        scene.overBoard =
            ui::Panel("OverBoard", f.canvas, ui::Place::Centre(BOARD_POS, size))->transform();
        // Holds the board still while the pieces take their start places.
        blocker = ui::FullScreenImage("ClickBlocker", f.canvas, zv::Color(1.f, 1.f, 1.f, 0.f))
                      ->gameObject();
        // From the win on nothing on the board answers.
        notTouch =
            ui::FullScreenImage("NotTouch", f.canvas, zv::Color(1.f, 1.f, 1.f, 0.f))->gameObject();
        // Starts off, unlike the click blocker, which stays active and is handed to the sequence
        // below.
        notTouch->SetActive(false);
    });

    zv::GameObject* sequence = zv::GameObject::Create("PiecesAnimation");
    scene.animations = sequence->AddComponent<PieceSequenceAnimation>();
    scene.animations->winImage = scene.fullPicture->gameObject();
    scene.animations->_clickBlocker = blocker;

    scene.game = zv::GameObject::Create("PuzzleGame");
    // Inactive before anything is added, so the manager does not start until its fields here and
    // the caller's facade are in place.
    scene.game->SetActive(false);
    AddPuzzleSounds(scene.game);
    // The result is used without a check, so addManager must return a manager and not null.
    scene.manager = addManager(*scene.game);
    scene.manager->_data = PuzzleSelectedData::Shared();
    scene.manager->_congratulationsPanel = scene.frame.winPanel;
    scene.manager->_notTouchImage = notTouch;
    // The button is optional: a frame without one leaves _btnHide as it was.
    if (zv::Transform* back = scene.frame.safe->Find("BackButton"))
        scene.manager->_btnHide = back->gameObject();
    return scene;
}

void FinishPuzzleGameScene(PuzzleGameScene& scene) {
    scene.game->SetActive(true);
}

zv::Prefab PictureGridBoard(int side, std::string rootName, std::string cellName,
                            std::function<void(zv::GameObject& root)> addBoard,
                            GridPieceAdder addPiece) {
    // Captures by value because the template is called long after the arguments of this function
    // are gone.
    return [=](zv::Transform* parent) {
        zv::GameObject* root = ui::Panel(rootName, parent);
        // The board component goes on before the cells, so that addPiece can find it on the root
        // and register each cell.
        if (addBoard) addBoard(*root);
        const float cell = PUZZLE_BOARD_SIZE / static_cast<float>(side);
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                // Centre of the cell, measured from the middle of the board with row 0 at the top.
                // With side 3 a cell is 200 wide: row 0, column 0 sits at (-200, 200) and row 2,
                // column 2 at (200, -200).
                const zv::Vector2 at{
                    -PUZZLE_BOARD_SIZE / 2.f + cell * (static_cast<float>(column) + 0.5f),
                    PUZZLE_BOARD_SIZE / 2.f - cell * (static_cast<float>(row) + 0.5f)};
                zv::GameObject* go =
                    ui::Panel(cellName + std::to_string(row * side + column), root->transform(),
                              ui::Place::Centre(at, {cell, cell}));
                auto* image = go->AddComponent<PicturePartImage>();
                image->part = PicturePartImage::GridPart(column, row, side, side);
                // The id is not set here. The cell's index, row * side + column, appears only in
                // its name: with side 3, row 1, column 2 is number 5.
                go->AddComponent<PieceId>();
                go->AddComponent<PiecePictureImage>()->_pictureImage = image;
                if (addPiece) addPiece(*root, *go);
            }
        return root;
    };
}

}  // namespace zorvani
