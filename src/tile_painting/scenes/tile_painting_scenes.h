// The tile-painting scenes: the mode menu "PixelsMenu" and one painting scene per mode
// ("Pixels16", "Pixels20"), each built from its mode data. Leaves out the game's rules.
#pragma once

#include <string>

namespace zorvani {

// The title and one card per mode; a card opens its mode a second after the press.
void BuildPixelsMenuScene();
// The paint board, the preview, the colour row, the help and picture buttons, the tutorial
// hand, the win panel and the way back to the mode menu. `modeTen` picks the mode's tutorial
// counter. A mode without data shows the frame and the way back.
void BuildPixelsGameScene(const std::string& scene, bool modeTen);
void RegisterTilePaintingScenes();

}  // namespace zorvani
