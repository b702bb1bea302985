// The slide puzzle scene: the bands of the chosen level over the full picture, with their up
// and down buttons, in the shared puzzle game scene. Leaves out the rules: the slide game's
// components play it.
#pragma once

namespace zorvani::slide {

inline constexpr const char* SLIDE_SCENE = "PuzzleSlide";

// Bands per difficulty level, and extra pictures per band.
inline constexpr int SLIDE_BANDS[] = {2, 3, 4, 5};
inline constexpr int SLIDE_EXTRAS[] = {2, 3, 4, 4};

void BuildSlideScene();
void RegisterSlideScenes();

}  // namespace zorvani::slide
