/*
 * Turns a painted board into a PNG and writes it under the app's data folder. Save works in the
 * order path, encoding, file, and stops at the first step that yields nothing, so a name that
 * cannot be stored costs no encoding. The picture's name alone decides the file, so saving the
 * same picture again targets the same path.
 */
#include "tile_painting/save_picture.h"

#include <algorithm>

#include "pictures/file_system.h"
#include "platform/core/log.h"
#include "platform/render/image_codec.h"
#include "platform/services/application.h"

namespace zorvani {
namespace {

// Accepts 1 to 64 characters. Dots and slashes are refused, so "../a" fails and the name cannot
// leave the folder.
bool IsFileName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

}  // namespace

std::string SavePicture::PathFor(std::string_view name) {
    const std::string& data = zv::Application::persistentDataPath();
    if (data.empty() || !IsFileName(name)) return {};
    std::string path = data + FOLDER;
    path += '/';
    path += name;
    path += ".png";
    return path;
}

std::vector<uint8_t> SavePicture::EncodePicture(const Board& board,
                                                const std::vector<zv::Color>& palette) {
    int columns = board.columns(), rows = board.rows();
    // The tile count must match the grid, because each tile's place in the image is worked out
    // from its index.
    if (columns <= 0 || rows <= 0 || board.TotalTiles() != rows * columns) return {};
    int width = columns * TILE_PIXELS, height = rows * TILE_PIXELS;
    // Three bytes per pixel, for red, green and blue, widened before multiplying so the product is
    // not limited to int.
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                3);
    for (int i = 0; i < board.TotalTiles(); ++i) {
        int index = board.Tiles()[static_cast<std::size_t>(i)].IndexCurrentColor();
        // A colour index outside the palette is drawn white instead of reading past its end.
        zv::Color c = index >= 0 && index < static_cast<int>(palette.size())
                          ? palette[static_cast<std::size_t>(index)]
                          : zv::Color::white();
        zv::Color32 c32 = zv::Color32::From(c);
        // Tile rows run from the top; image rows from the bottom.
        int x0 = (i % columns) * TILE_PIXELS, y0 = (rows - 1 - i / columns) * TILE_PIXELS;
        // On a board of 4 columns and 3 rows, tile 1 starts at x 16, y 32 and tile 9, in the last
        // row, at x 16, y 0.
        for (int y = y0; y < y0 + TILE_PIXELS; ++y)
            for (int x = x0; x < x0 + TILE_PIXELS; ++x) {
                // Rows lie one after another: in an image 64 wide, x 16, y 32 is byte (32 x 64 +
                // 16) x 3 = 6192.
                uint8_t* p =
                    &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(x)) *
                            3];
                p[0] = c32.r;
                p[1] = c32.g;
                p[2] = c32.b;
            }
    }
    std::string error;
    std::vector<uint8_t> png =
        zv::EncodePng(pixels, width, height, zv::TextureFormat::RGB24, error);
    if (png.empty()) zv::Log("Tile painting: the picture could not be encoded: " + error);
    return png;
}

bool SavePicture::Save(const PictureData& picture, const Board& board) {
    std::string path = PathFor(picture.name);
    if (path.empty()) {
        zv::Log("Tile painting: picture '" + picture.name + "' not saved: no place for it");
        return false;
    }
    std::vector<uint8_t> png = EncodePicture(board, picture.GetColors());
    if (png.empty()) return false;
    if (!FileSystem::SaveFile(path, png)) {
        zv::Log("Tile painting: picture '" + picture.name + "' not saved to " + path);
        return false;
    }
    // Set only after a successful write, so a failed save keeps the previous path.
    _lastSaved = path;
    zv::Log("Tile painting: picture saved to " + path);
    return true;
}

}  // namespace zorvani
