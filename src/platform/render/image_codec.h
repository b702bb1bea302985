// PNG and JPEG decoding with a size cap read from the header first, and PNG encoding.
// Leaves out every other format, animation, colour profiles and 16-bit output (all become 8-bit).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/texture.h"

namespace zv {

enum class ImageKind { Unknown, Png, Jpeg };

struct DecodedImage {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    std::vector<uint8_t> pixels;  // bottom row first, tightly packed
    bool premultiplied = false;   // colours already multiplied by alpha (asset pictures)
};

// The private chunk with which the asset build marks PNGs whose colours are premultiplied.
inline constexpr const char PREMULTIPLIED_CHUNK[] = "zvPM";
// True when a PNG carries that chunk before its image data.
bool HasPremultipliedMarker(std::span<const uint8_t> bytes);

ImageKind SniffImage(std::span<const uint8_t> bytes);

// Width and height from the file header alone; nothing with `error` set when the header is
// unreadable.
std::optional<Vector2Int> ReadImageSize(std::span<const uint8_t> bytes, std::string& error);

// True when a decoded image of this size is allowed; otherwise sets `error`.
bool ImageSizeAllowed(int width, int height, std::string& error);

// PNG through libspng (always RGBA), JPEG through the backend's decoder (RGB). The header is
// checked against the size cap before any pixel buffer is made. Only `trustMarker` lets the
// premultiplied marker count: a file from anywhere but the asset folder is taken as straight.
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, std::string& error,
                                        bool trustMarker = false);
std::optional<DecodedImage> DecodePng(std::span<const uint8_t> bytes, std::string& error,
                                      bool trustMarker = false);

// Implemented by the display backend (SDL_image); the size cap is checked before it is called.
std::optional<DecodedImage> DecodeJpegWithBackend(std::span<const uint8_t> bytes,
                                                  std::string& error);

// PNG of tightly packed RGB or RGBA pixels, bottom row first; zlib level 1 with the up filter,
// which is fast on flat drawings. Empty with `error` set on failure.
std::vector<uint8_t> EncodePng(std::span<const uint8_t> pixels, int width, int height,
                               TextureFormat format, std::string& error);

}  // namespace zv
