// How long one world unit is where a component lives, so speeds and distances given in world
// units read the same on a screen-overlay canvas (whose world space is screen pixels) as in a
// camera's world. Leaves out conversions between canvases.
#pragma once

namespace zv {
class Component;
}

namespace zorvani {

// Under a screen-overlay canvas: one sprite unit, that is the canvas's reference pixels per
// unit in canvas units, in screen pixels. Elsewhere (world and camera spaces): 1.
float WorldUnitLength(const zv::Component& component);

}  // namespace zorvani
