/*
 * Lays out a level-selection screen in two independent steps. The first builds the frame and its
 * title picture and hands the frame back; the second only computes places and delays, and leaves
 * making each button to the caller's callback.
 */
#include "app_shell/scenes/level_grid.h"

#include "app_shell/scenes/games_menu_scene.h"
#include "localization/localize_widgets.h"
#include "platform/ui/image.h"

namespace zorvani::ui {
namespace {

constexpr zv::Vector2 TITLE_SIZE{576.f, 144.f};
constexpr zv::Vector2 LEVEL_BUTTON_SIZE{260.f, 260.f};
constexpr float BUTTON_GAP = 50.f;
constexpr float BUTTONS_Y = -40.f;

}  // namespace

GameFrame LevelSelectionScreen(std::string_view board, LocalizationSpritesIds title) {
    GameFrame frame = BuildGameFrame(
        {.background = board, .backScene = GAMES_MENU_SCENE, .musicOff = false, .winPanel = false});
    zv::Image* picture =
        Picture("Title", frame.safe, {}, Place::At({0.5f, 1.f}, {0.f, -100.f}, TITLE_SIZE));
    picture->raycastTarget = false;
    picture->gameObject()->AddComponent<LocalizeImage>(title);
    PopIn(picture->transform(), 0.1f);
    return frame;
}

void LevelButtonRow(int32_t count, const LevelButtonBuilder& build) {
    float step = LEVEL_BUTTON_SIZE.x + BUTTON_GAP;
    // Half the row's span to the left of centre, so the row stays centred for any count: three
    // levels give -310, 0 and 310.
    float first = -step * static_cast<float>(count - 1) / 2.f;
    for (int32_t level = 1; level <= count; ++level) {
        float x = first + step * static_cast<float>(level - 1);
        // Each button starts 0.12 s after the one before it: 0.32 s, 0.44 s, 0.56 s.
        build(level, Place::Centre({x, BUTTONS_Y}, LEVEL_BUTTON_SIZE),
              0.2f + 0.12f * static_cast<float>(level));
    }
}

}  // namespace zorvani::ui
