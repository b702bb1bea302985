/*
 * At start, sets the object's horizontal scale to the reference texture's width over the screen's:
 * 2000 over 1000 gives 2. Without a picture or screen width it logs and changes nothing.
 */
#include "fruit_catch/image_reference_to_screen.h"

#include "platform/core/log.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"

namespace zorvani {

void ImageReferenceToScreen::Start() {
    if (!sprite_reference || !sprite_reference->texture || zv::Screen::width <= 0) {
        zv::Log("Fruit catch: no reference picture to fit to the screen");
        return;
    }
    zv::Vector3 scale = transform()->localScale();
    scale.x = static_cast<float>(sprite_reference->texture->width()) /
              static_cast<float>(zv::Screen::width);
    transform()->set_localScale(scale);
}

}  // namespace zorvani
