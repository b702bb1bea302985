/*
 * Finds the root canvas above a component and multiplies its pixels per unit by its scale; with
 * 100 and 1.5, a unit is 150 pixels.
 */
#include "common_ui/world_units.h"

#include "platform/core/gameobject.h"
#include "platform/ui/canvas.h"

namespace zorvani {

float WorldUnitLength(const zv::Component& component) {
    zv::Canvas* canvas = component.GetComponentInParent<zv::Canvas>();
    if (!canvas) return 1.f;
    zv::Canvas* root = canvas->rootCanvas();
    if (root->renderMode == zv::RenderMode::WorldSpace || root->eventCamera()) return 1.f;
    return root->referencePixelsPerUnit * root->scaleFactor();
}

}  // namespace zorvani
