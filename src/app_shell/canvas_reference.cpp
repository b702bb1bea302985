/*
 * Finds the canvas and scaler on its own object and publishes itself; a newer one takes over
 * Instance, which the older one's destruction then leaves alone.
 */
#include "app_shell/canvas_reference.h"

namespace zorvani {

void CanvasReference::Awake() {
    _canvas = GetComponent<zv::Canvas>();
    _canvasScaler = GetComponent<zv::CanvasScaler>();
    Instance = this;
}

void CanvasReference::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

}  // namespace zorvani
