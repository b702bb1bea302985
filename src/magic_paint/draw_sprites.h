// One magic-paint picture as a data asset: its id, the coloured picture and its outline layer,
// read from "MagicPaint/MagicPaint_Draw_<id>". Leaves out the cover, which is the scene's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/texture.h"

namespace zorvani {

class DrawSprites {
  public:
    int ID() const { return _id; }
    const std::shared_ptr<const zv::Sprite>& ColoredSprite() const { return _coloredSprite; }
    const std::shared_ptr<const zv::Sprite>& TransparentSprite() const {
        return _transparentSprite;
    }

    void SetData(int id, std::shared_ptr<const zv::Sprite> colored,
                 std::shared_ptr<const zv::Sprite> transparent);

  private:
    int _id = 0;
    std::shared_ptr<const zv::Sprite> _coloredSprite;
    std::shared_ptr<const zv::Sprite> _transparentSprite;
};

// "MagicPaint/MagicPaint_Draw_" followed by the id in decimal.
std::string DrawSpritesPath(int id);
// The picture of `id`; null when it has no asset (the loader says why).
std::shared_ptr<const DrawSprites> LoadDrawSprites(int id);

// Whether `id` has an asset file, without loading its pictures.
bool DrawSpritesExists(int id);

// {"id": n, "colored": sprite path, "transparent": sprite path}; a sprite that does not load
// makes the asset malformed, so a picture is never shown half.
void from_json(const nlohmann::json& j, DrawSprites& out);

}  // namespace zorvani
