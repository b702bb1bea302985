// A temporary asset folder of magic-paint pictures for headless tests: for each id a coloured
// and an outline picture of their own colour and the picture's data file, and optionally a
// selection list. Made the resource root while it lives.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "magic_paint/draw_sprites.h"
#include "platform/render/texture.h"
#include "platform/services/resources.h"
#include "platform/test_support.h"

namespace zorvani::testing {

class PictureAssets {
  public:
    PictureAssets() {
        zv::Resources::Clear();
        zv::Resources::SetRoot(_dir.path());
        std::filesystem::create_directories(_dir / "MagicPaint");
        std::filesystem::create_directories(_dir / "Pics");
    }
    ~PictureAssets() { zv::Resources::Clear(); }
    PictureAssets(const PictureAssets&) = delete;
    PictureAssets& operator=(const PictureAssets&) = delete;

    // A 16 x 8 picture whose red channel is `red`, at "Pics/<name>".
    void Png(const std::string& name, uint8_t red) {
        zv::Texture2D texture(16, 8);
        texture.Fill({red, 10, 20, 255});
        std::vector<uint8_t> bytes = texture.EncodeToPNG();
        std::ofstream(_dir / ("Pics/" + name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The picture `id`: "Pics/C<id>" (red = id) and "Pics/T<id>" (red = id + 100).
    void Picture(int id) {
        // Not "C" + std::to_string(id): g++ 12 at -O3 warns falsely (-Wrestrict) on it.
        Png(std::string("C").append(std::to_string(id)), static_cast<uint8_t>(id));
        Png(std::string("T").append(std::to_string(id)), static_cast<uint8_t>(id + 100));
        Write(DrawSpritesPath(id), "{\"id\": " + std::to_string(id) + ", \"colored\": \"Pics/C" +
                                       std::to_string(id) + "\", \"transparent\": \"Pics/T" +
                                       std::to_string(id) + "\"}");
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((_dir / (path + ".json")).parent_path());
        std::ofstream(_dir / (path + ".json")) << text;
    }

  private:
    zv::test::TempDir _dir;
};

}  // namespace zorvani::testing
