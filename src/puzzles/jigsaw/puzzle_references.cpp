/*
 * Passes each static Instance to ReleaseInstance when a component of its type is destroyed.
 */
#include "puzzles/jigsaw/puzzle_references.h"

#include "scene_flow/app_service.h"

namespace zorvani::jigsaw {

void PuzzleReferences::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void PuzzleGameEvents::OnDestroy() {
    ReleaseInstance(Instance, this);
}

}  // namespace zorvani::jigsaw
