// Loads a family photo (PNG or JPEG from outside the app) upright and no larger than a maximum
// side: the size is read from the header first, JPEGs are decoded already reduced by libjpeg.
// Leaves out every other format, colour profiles and the asset pictures' premultiplied marker.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/image_codec.h"

namespace zorvani {

// Photos with more pixels than this are refused before decoding: a phone photo has 12 to 48.
inline constexpr int64_t MAX_PHOTO_PIXELS = 50'000'000;

// EXIF orientation of a JPEG (1 to 8, as the tag counts them); 1 when the file has none or it
// is unreadable.
int ExifOrientation(std::span<const uint8_t> jpeg);

// The picture turned and mirrored so that orientation `orientation` shows upright.
zv::DecodedImage ApplyOrientation(zv::DecodedImage image, int orientation);

// The scale numerator (of 8) that decodes a `width` x `height` JPEG smallest while its longer
// side still covers `maxSide`; 8 (full size) when the picture is no larger than that.
int JpegScaleFor(int width, int height, int maxSide);

// Area-averaged reduction so the longer side is at most `maxSide`; smaller pictures are kept.
zv::DecodedImage FitWithin(zv::DecodedImage image, int maxSide);

// PNG or JPEG (sniffed by content, whatever the file is called), upright, at most `maxSide` on
// its longer side, straight alpha. Nothing, with `error` set, for any other content, a truncated
// file, or one whose header claims more than MAX_PHOTO_PIXELS.
std::optional<zv::DecodedImage> LoadPhoto(std::span<const uint8_t> bytes, int maxSide,
                                          std::string& error);

// A JPEG of an RGB picture (rows bottom first), as the camera's shots are kept. Empty, with
// `error` set, when the picture is not RGB or empty.
std::vector<uint8_t> EncodeJpeg(const zv::DecodedImage& image, int quality, std::string& error);

}  // namespace zorvani
