// The xylophone's scene, "Xilofon": eight keys on their frame, the instrument toggles, the
// song list, play and stop, the floating note figures and the win panel.
// Leaves out the game's rules (xilofon_manager.h) and the keys' touch handling.
#pragma once

#include <memory>

#include "platform/anim/animator.h"

namespace zorvani {

inline constexpr const char* XILOFON_SCENE = "Xilofon";

// The key's strike: "Down" when pressed, "Up" bouncing back, then "Idle".
std::shared_ptr<const zv::AnimatorController> XilofoneKeyAnimatorController();
// A note figure's one pass: it pops, rises along its tilt and fades, then ends with
// "OnEndAnimation".
std::shared_ptr<const zv::AnimatorController> MusicalNoteAnimatorController();
inline constexpr float MUSICAL_NOTE_SECONDS = 1.3f;

void BuildXilofonScene();
void RegisterXylophoneScenes();

}  // namespace zorvani
