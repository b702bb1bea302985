// Image files as the app meets them (saved drawings, photos, packaged art): any bytes through
// Texture2D::LoadImage. A refusal must leave the texture as it was and say why in one line; an
// accepted image must match the header size the memory cap was checked on, and survive a PNG
// round trip.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/render/image_codec.h"
#include "platform/render/texture.h"

namespace {

constexpr int ROUND_TRIP_MAX_PIXELS = 128 * 128;

void CheckRoundTrip(const zv::Texture2D& texture) {
    if (int64_t{texture.width()} * texture.height() > ROUND_TRIP_MAX_PIXELS) return;
    std::vector<uint8_t> png = texture.EncodeToPNG();
    zv::fuzz::Require(!png.empty(), "a decoded image encodes to PNG");
    zv::Texture2D again(1, 1);
    zv::fuzz::Require(again.LoadImage(png), "our own PNG loads back");
    zv::fuzz::Require(again.width() == texture.width() && again.height() == texture.height(),
                      "the PNG round trip keeps the size");
    zv::fuzz::Require(again.GetPixels32() == texture.GetPixels32(),
                      "the PNG round trip keeps the pixels");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::span<const uint8_t> bytes(data, size);
    zv::Texture2D texture(3, 2);
    std::size_t linesBefore = zv::LogLineCount();
    if (!texture.LoadImage(bytes)) {
        zv::fuzz::Require(zv::LogLineCount() == linesBefore + 1,
                          "a refused image writes one diagnostic line");
        zv::fuzz::Require(texture.width() == 3 && texture.height() == 2,
                          "a refused image leaves the texture as it was");
        return 0;
    }
    std::string error;
    std::optional<zv::Vector2Int> header = zv::ReadImageSize(bytes, error);
    zv::fuzz::Require(header.has_value(), "an accepted image has a readable header");
    zv::fuzz::Require(header->x == texture.width() && header->y == texture.height(),
                      "the decoded size is the header size the cap was checked on");
    zv::fuzz::Require(zv::ImageSizeAllowed(texture.width(), texture.height(), error),
                      "the decoded size is within the cap");
    std::size_t expected = static_cast<std::size_t>(texture.width()) *
                           static_cast<std::size_t>(texture.height()) *
                           static_cast<std::size_t>(texture.bytesPerPixel());
    zv::fuzz::Require(texture.rawData().size() == expected,
                      "the pixel buffer holds exactly the image");
    CheckRoundTrip(texture);
    return 0;
}
