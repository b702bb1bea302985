// The xylophone's song list as a pop-up card: five song buttons a page on a masked row of
// pages, the page arrows, the localized header and the close button, hidden until opened.
// Leaves out what choosing a song does (the buttons' own component) and the songs' data.
#pragma once

#include <cstddef>

#include "platform/core/gameobject.h"

namespace zorvani {

class PanelAnimation;

// One button per song, numbered in list order, as the last child of `canvas`.
PanelAnimation* BuildSongPanel(zv::Transform* canvas, std::size_t songs);

}  // namespace zorvani
