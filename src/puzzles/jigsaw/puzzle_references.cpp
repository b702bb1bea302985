#include "puzzles/jigsaw/puzzle_references.h"

#include "platform/ui/canvas.h"
#include "scene_flow/app_service.h"

namespace zorvani::jigsaw {

void PuzzleReferences::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void CanvasReferences::Awake() {
    _canvas = GetComponent<zv::Canvas>();
    _canvasScaler = GetComponent<zv::CanvasScaler>();
    Instance = this;
}

void CanvasReferences::OnDestroy() {
    ReleaseInstance(Instance, this);
}

float CanvasReferences::ScaleFactor() const {
    zv::Canvas* canvas = _canvas.get();
    float factor = canvas ? canvas->scaleFactor() : 1.f;
    return factor > 0.f ? factor : 1.f;
}

void PuzzleGameEvents::OnDestroy() {
    ReleaseInstance(Instance, this);
}

}  // namespace zorvani::jigsaw
