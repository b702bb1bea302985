// The names the magic paint game shares between its selection screen and its scratch screen:
// the settings key of the chosen picture and where the picture assets live.
// Leaves out the picture assets themselves (draw_sprites.h) and the screens' own keys.
#pragma once

namespace zorvani {

struct MagicPaintConst {
    // Settings-store key of the chosen picture's id (int).
    static constexpr const char* MAGICPAINT_SELECTED_DRAW_ID = "SelecterDrawIdMagicPaint";
    // Asset name prefix of a picture, followed by its id in decimal.
    static constexpr const char* DRAW_PREFIX_NAME = "MagicPaint_Draw_";
    // Folder of the picture assets among the packaged resources.
    static constexpr const char* RESOURCES_PATH = "MagicPaint";
};

}  // namespace zorvani
