// The row of page dots under a paged carousel, one dot a page, lit on the page shown, as every
// paged screen builds it. Leaves out the paging: the carousel drives the dots.
#pragma once

#include <span>
#include <string>

#include "common_ui/point_selector.h"
#include "common_ui/ui_builders.h"

namespace zorvani::ui {

struct PageDotsStyle {
    std::string colour = "Grape";  // the "UI/Dots/Dot<colour>On|Off" pictures
    float size = 40.f;
    float spacing = 16.f;
};

// The dots' row at `place`. With `colours`, each page's dot lights in its own colour in turn.
PointSelector* PageDots(zv::Transform* parent, const Place& place, const PageDotsStyle& style = {},
                        std::span<const char* const> colours = {});

}  // namespace zorvani::ui
