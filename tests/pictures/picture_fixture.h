// Small pictures for tests of code that saves, loads and scales them: a solid PNG and the
// first pixel of an encoded one. Leaves out folders: each test makes its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace zorvani::testing {

inline std::vector<std::uint8_t> Png(zv::Color32 colour, int w = 3, int h = 2) {
    zv::Texture2D texture(w, h);
    texture.Fill(colour);
    return texture.EncodeToPNG();
}

inline zv::Color32 FirstPixel(const std::vector<std::uint8_t>& png) {
    std::shared_ptr<zv::Texture2D> texture = zv::Texture2D::FromBytes(png);
    return texture ? texture->GetPixel32(0, 0) : zv::Color32{};
}

}  // namespace zorvani::testing
