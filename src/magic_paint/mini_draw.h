// The pictures offered on the magic-paint selection screen: each a picture id and its small
// picture, in order, read from "Games/MagicPaint/Pictures". Leaves out the big pictures
// (draw_sprites.h) and the screen's paging.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/texture.h"

namespace zorvani {

class MiniDraw {
  public:
    int ID() const { return _id; }
    const std::shared_ptr<const zv::Sprite>& Sprite() const { return _sprite; }
    void SetData(int id, std::shared_ptr<const zv::Sprite> sprite);

  private:
    int _id = 0;
    std::shared_ptr<const zv::Sprite> _sprite;
};

inline constexpr const char* MAGIC_PAINT_PICTURES_PATH = "Games/MagicPaint/Pictures";

struct MiniDrawList {
    static constexpr std::size_t MAX_PICTURES = 240;
    std::vector<std::shared_ptr<const MiniDraw>> pictures;
};

// {"pictures": [{"id": n, "sprite": path}, ...]}; at most MAX_PICTURES.
void from_json(const nlohmann::json& j, MiniDrawList& out);

// The pictures of the list at `path` whose big picture exists; the others are left out with a
// line each, so the selection never offers a picture the scratch screen cannot show.
std::vector<std::shared_ptr<const MiniDraw>> LoadPlayableMiniDraws(std::string_view path);

}  // namespace zorvani
