/*
 * Adds the back button, offset 100 units right and 100 down from the safe panel's top-left anchor,
 * and passes the press listener on.
 */
#include "common_ui/back_button.h"

#include <utility>

#include "common_ui/ui_builders.h"

namespace zorvani::ui {
namespace {

constexpr zv::Vector2 BACK_POSITION{100.f, -100.f};
constexpr zv::Vector2 BACK_SIZE{150.f, 150.f};

}  // namespace

void BackButton(zv::Transform* safe, std::function<void()> onClick) {
    ImageButton("BackButton", safe, "UI/Buttons/Back",
                Place::At({0.f, 1.f}, BACK_POSITION, BACK_SIZE), std::move(onClick));
}

}  // namespace zorvani::ui
