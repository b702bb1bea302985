// Keeps the child's finished tile picture as a PNG in the app's data folder, one square of
// pixels per tile, so the family finds the pictures painted. Leaves out showing or sharing them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "tile_painting/tile_board.h"

namespace zorvani {

class SavePicture : public zv::Behaviour {
  public:
    static constexpr const char* FOLDER = "/TilePainting";
    static constexpr int TILE_PIXELS = 16;

    // data folder + FOLDER + "/" + name + ".png"; empty without a data folder or for a name
    // that is not letters, digits, '-' and '_' (a picture's name never picks another folder).
    static std::string PathFor(std::string_view name);
    // The board's current colours, TILE_PIXELS x TILE_PIXELS per tile; empty on failure.
    static std::vector<uint8_t> EncodePicture(const Board& board,
                                              const std::vector<zv::Color>& palette);
    // Writes the picture as painted on `board`; false, with a diagnostic line, when nothing
    // was written.
    bool Save(const PictureData& picture, const Board& board);
    const std::string& lastSaved() const { return _lastSaved; }

  private:
    std::string _lastSaved;
};

}  // namespace zorvani
