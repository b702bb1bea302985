/*
 * Builds the slide scene: the shared puzzle scene, board templates with different numbers of
 * bands, and the facade that picks up both. A template makes a masked band per column, with a
 * sliding parent for its three cells and a separate group of two arrow buttons. The builders only
 * create and link the parts; BandSlide::Init later spreads the cells and Configure supplies the
 * pictures. The facade's tables and links are filled before the shared scene is finished.
 */
#include <memory>
#include <string>

#include "common_ui/ui_builders.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "puzzles/core/picture_part_image.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/puzzle_piece.h"
#include "puzzles/core/scenes/puzzle_game_scene.h"
#include "puzzles/slide/band_slide.h"
#include "puzzles/slide/puzzle_slide.h"
#include "puzzles/slide/scenes/slide_scenes.h"

namespace zorvani::slide {
namespace {

using zv::Vector2;

constexpr float ARROW = 110.f;
constexpr float ARROW_INSET = 8.f;

// Built once and shared by the animators of all bands. The buttons grow past full size to 1.1,
// settle at 1 after 0.35 seconds and go on to Shown. The trigger can interrupt any state, and no
// transition leads out of Disappear, so the buttons stay shrunk.
std::shared_ptr<const zv::AnimatorController> ButtonsController() {
    static const auto controller =
        zv::AnimatorController::Builder()
            .State("Appear", zv::AnimationClip("Appear").LocalScale("", {{0.f, {0.f, 0.f, 1.f}},
                                                                         {0.25f, {1.1f, 1.1f, 1.f}},
                                                                         {0.35f, {1.f, 1.f, 1.f}}}))
            .State("Shown", zv::AnimationClip("Shown").LocalScale("", {{0.f, {1.f, 1.f, 1.f}}}))
            .State("Disappear",
                   zv::AnimationClip("Disappear")
                       .LocalScale("", {{0.f, {1.f, 1.f, 1.f}}, {0.25f, {0.f, 0.f, 1.f}}}))
            .AtEnd("Appear", "Shown")
            .Transition(zv::AnimatorController::ANY_STATE, "Disappear",
                        {zv::Condition::Trigger(BandSlide::DISAPPEAR)}, std::nullopt, false)
            .Build();
    return controller;
}

// All three cells start at the same spot; the band moves them apart when it is initialised.
void Cell(zv::Transform* parent, int index, int column, int columns, Vector2 size,
          BandSlide& band) {
    zv::GameObject* go =
        ui::Panel("Cell" + std::to_string(index), parent, ui::Place::Centre({}, size));
    auto* image = go->AddComponent<PicturePartImage>();
    // The part depends on the band's column, not on the cell, so the three cells of a band cut the
    // same strip from whichever picture they show. Column 1 of 4 is the second quarter of the
    // width.
    image->part = PicturePartImage::GridPart(column, 0, columns, 1);
    image->raycastTarget = false;
    go->AddComponent<PieceId>()->SetId(index);
    go->AddComponent<PiecePictureImage>()->_pictureImage = image;
    // The slot sets the cell's first role: 0 below, 1 centre, 2 above, as BandSlide::Init assumes.
    band._pieceSlideGroup[static_cast<std::size_t>(index)] = go->AddComponent<PieceSlide>();
}

void Buttons(zv::Transform* bandTransform, Vector2 size, BandSlide& band) {
    zv::GameObject* go = ui::Panel("Buttons", bandTransform, ui::Place::Centre({}, size));
    // Zero scale with the animator off keeps the buttons out of sight until AppearAnimation
    // switches the animator on, which then plays Appear from the same zero scale.
    go->transform()->set_localScale({0.f, 0.f, 1.f});
    auto* animator = go->AddComponent<zv::Animator>();
    animator->set_controller(ButtonsController());
    animator->set_enabled(false);
    band._buttonsAnimator = animator;
    BandSlide* target = &band;
    for (int i = 0; i < 2; ++i) {
        const bool up = i == 0;
        zv::Button* button = ui::ImageButton(
            up ? "MoveUp" : "MoveDown", go->transform(),
            up ? "Games/Puzzles/Slide/ArrowUp" : "Games/Puzzles/Slide/ArrowDown",
            ui::Place::At({0.5f, up ? 1.f : 0.f},
                          {0.f, up ? -ARROW / 2.f - ARROW_INSET : ARROW / 2.f + ARROW_INSET},
                          {ARROW, ARROW}));
        if (up)
            button->onClick.Subscribe(target, [target] { target->MoveUp(); });
        else
            button->onClick.Subscribe(target, [target] { target->MoveDown(); });
        band.buttonsMove.emplace_back(button);
    }
}

// Returns a builder that runs later, so the band count is captured by value.
zv::Prefab Board(int bands) {
    return [bands](zv::Transform* parent) {
        zv::GameObject* root = ui::Panel("Bands", parent);
        auto* list = root->AddComponent<PieceListSlide>();
        const float width = PUZZLE_BOARD_SIZE / static_cast<float>(bands);
        const Vector2 size{width, PUZZLE_BOARD_SIZE};
        for (int b = 0; b < bands; ++b) {
            // The half step gives the middle of a column: with 4 bands the first lies three
            // eighths of the board's width left of centre, the last as far to the right.
            const float x = -PUZZLE_BOARD_SIZE / 2.f + width * (static_cast<float>(b) + 0.5f);
            zv::GameObject* go = ui::Panel("Band" + std::to_string(b), root->transform(),
                                           ui::Place::Centre({x, 0.f}, size));
            // Each band shows its own strip; the cells above and below roll in through it.
            go->AddComponent<zv::RectMask2D>();
            go->AddComponent<PieceId>();
            auto* band = go->AddComponent<BandSlide>();
            // The reel moves on a child of its own, so the band and its mask stay still while the
            // cells roll.
            zv::GameObject* slides = ui::Panel("Slides", go->transform());
            band->_parentSlides = static_cast<zv::RectTransform*>(slides->transform());
            for (int c = 0; c < 3; ++c) Cell(slides->transform(), c, b, bands, size, *band);
            Buttons(go->transform(), size, *band);
            list->_pieces.emplace_back(band);
        }
        return root;
    };
}

}  // namespace

void BuildSlideScene() {
    EnsurePuzzlePicture(*PuzzleSelectedData::Shared(), true);
    PuzzleGameScene scene = BuildPuzzleGameScene<PuzzleSlideManager>();
    scene.animations->values = PiecesSlideFacade::SequenceValues();
    zv::GameObject* pieces = zv::GameObject::Create("PiecesSlideFacade", scene.game->transform());
    auto* facade = pieces->AddComponent<PiecesSlideFacade>();
    for (int bands : SLIDE_BANDS) facade->_boards.push_back(Board(bands));
    // ExtrasPerBand looks this table up by difficulty level, so the order of the entries matters.
    for (int extras : SLIDE_EXTRAS)
        facade->configImagesPerDificulty.push_back(static_cast<uint16_t>(extras));
    facade->_parentBoard = scene.board->gameObject();
    facade->_imagePictureFullSize = scene.fullPicture;
    // Configure moves each band's buttons under this parent.
    facade->_parentButtons = scene.overBoard;
    FinishPuzzleGameScene(scene);
}

void RegisterSlideScenes() {
    zv::SceneManager::Register(SLIDE_SCENE, BuildSlideScene);
}

}  // namespace zorvani::slide
