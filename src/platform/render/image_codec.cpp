/*
 * Finds the kind and size of PNG and JPEG bytes from their headers, decodes them into pixels with
 * the bottom row first, and encodes such pixels back to PNG. A decode passes the signature test,
 * the header's size and the size cap before a decoder is asked for pixels, so a tiny file claiming
 * a huge picture is refused before its buffer exists. Failure is an empty result with the reason
 * in `error`. The functions share no state, so calls depend on nothing but their arguments.
 */
#include "platform/render/image_codec.h"

#include <spng.h>

#include <cstring>
#include <memory>

namespace zv {

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Each byte is widened to uint32_t before the shift; as a plain int, a first byte of 0x80 or more
// would overflow the signed type. The caller must have checked that four bytes are readable.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
// Two bytes give at most 65535, so the int arithmetic cannot overflow: 01 2c becomes 1 * 256 + 44
// = 300.
uint16_t BigEndian16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// Tests the chunk name but not the signature. 8 signature bytes, 4 of length and 4 of name put the
// width at 16 and the height at 20, hence the minimum of 24 bytes.
std::optional<Vector2Int> PngSize(std::span<const uint8_t> b, std::string& error) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        error = "PNG header is truncated or has no IHDR";
        return std::nullopt;
    }
    uint32_t w = BigEndian32(b.data() + 16), h = BigEndian32(b.data() + 20);
    // PNG limits both sides to 2^31 - 1, which also keeps the casts to int below from turning
    // negative.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        error = "PNG header has an invalid size";
        return std::nullopt;
    }
    return Vector2Int{static_cast<int>(w), static_cast<int>(h)};
}

// The block c0 to cf holds the frame headers except for three codes: c4 defines Huffman tables, c8
// is reserved and cc sets arithmetic coding conditions. Taking one of those for a frame would read
// table bytes as a size.
bool IsStartOfFrame(uint8_t marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<Vector2Int> JpegSize(std::span<const uint8_t> b, std::string& error) {
    // Walks the marker segments up to the first start-of-frame, which holds the size.
    std::size_t i = 2;
    // Starts after the two-byte start-of-image marker. Four bytes are needed for a marker and the
    // length behind it.
    while (i + 4 <= b.size()) {
        if (b[i] != 0xff) break;
        uint8_t marker = b[i + 1];
        // A marker may be padded with extra ff bytes. Moving on by one makes the next ff the
        // prefix of the real marker.
        if (marker == 0xff) {
            ++i;
            continue;
        }
        // These markers stand alone without a length field, so the two bytes after them must not
        // be read as one.
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            i += 2;
            continue;
        }
        std::size_t length = BigEndian16(b.data() + i + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) break;
        if (IsStartOfFrame(marker)) {
            // Marker 2, length 2, sample precision 1, height 2 and width 2 make nine bytes, with
            // the height stored before the width.
            if (i + 9 > b.size()) break;
            int h = BigEndian16(b.data() + i + 5), w = BigEndian16(b.data() + i + 7);
            if (w == 0 || h == 0) break;
            return Vector2Int{w, h};
        }
        // The length leaves out the two marker bytes: a segment of length 16 moves the position by
        // 18.
        i += 2 + length;
    }
    error = "JPEG header is truncated or has no frame";
    return std::nullopt;
}

// Swaps the outermost rows and works inwards, so one spare row is enough. With height 5 it swaps 0
// with 4 and 1 with 3, and row 2 stays. `pixels` must hold at least height * rowBytes bytes.
void FlipRows(std::vector<uint8_t>& pixels, std::size_t rowBytes, int height) {
    std::vector<uint8_t> tmp(rowBytes);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels.data() + static_cast<std::size_t>(top) * rowBytes;
        uint8_t* b = pixels.data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(tmp.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, tmp.data(), rowBytes);
    }
}

struct SpngFree {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngFree>;

std::string SpngError(const char* what, int code) {
    return std::string(what) + ": " + spng_strerror(code);
}

}  // namespace

bool HasPremultipliedMarker(std::span<const uint8_t> bytes) {
    if (SniffImage(bytes) != ImageKind::Png) return false;
    // Chunks: length, type, data, CRC. The marker sits before the first IDAT.
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        uint32_t length = BigEndian32(bytes.data() + at);
        const uint8_t* type = bytes.data() + at + 4;
        // The chunk's presence decides; its payload and CRC are not examined.
        if (std::memcmp(type, PREMULTIPLIED_CHUNK, 4) == 0) return true;
        if (std::memcmp(type, "IDAT", 4) == 0) return false;
        // Tested before the addition, so a huge length from a broken file cannot wrap `at` round
        // to an earlier position where size_t has 32 bits.
        if (length > bytes.size()) return false;
        // 12 is the length, type and CRC around the payload: the 13-byte IHDR takes `at` from 8 to
        // 33.
        at += std::size_t{12} + length;
    }
    return false;
}

ImageKind SniffImage(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), PNG_SIGNATURE, 8) == 0)
        return ImageKind::Png;
    // The third ff is the prefix of the segment that follows the start-of-image marker.
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        return ImageKind::Jpeg;
    return ImageKind::Unknown;
}

std::optional<Vector2Int> ReadImageSize(std::span<const uint8_t> bytes, std::string& error) {
    switch (SniffImage(bytes)) {
        case ImageKind::Png:
            return PngSize(bytes, error);
        case ImageKind::Jpeg:
            return JpegSize(bytes, error);
        case ImageKind::Unknown:
            break;
    }
    error = bytes.empty() ? "no image data" : "not a PNG or JPEG image";
    return std::nullopt;
}

bool ImageSizeAllowed(int width, int height, std::string& error) {
    // Multiplied in 64 bits because two large ints would overflow an int. The signs are tested
    // separately, as two negative sides would give a positive product.
    int64_t pixels = int64_t{width} * int64_t{height};
    if (width > 0 && height > 0 && width <= MAX_TEXTURE_SIDE && height <= MAX_TEXTURE_SIDE &&
        pixels <= MAX_TEXTURE_PIXELS)
        return true;
    error = "image of " + std::to_string(width) + "x" + std::to_string(height) +
            " is larger than allowed (" + std::to_string(MAX_TEXTURE_SIDE) + " per side, " +
            std::to_string(MAX_TEXTURE_PIXELS) + " pixels)";
    return false;
}

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, std::string& error,
                                        bool trustMarker) {
    std::optional<Vector2Int> size = ReadImageSize(bytes, error);
    if (!size || !ImageSizeAllowed(size->x, size->y, error)) return std::nullopt;
    // DecodePng repeats the size check because it can also be called directly.
    if (SniffImage(bytes) == ImageKind::Png) return DecodePng(bytes, error, trustMarker);
    std::optional<DecodedImage> image = DecodeJpegWithBackend(bytes, error);
    // The cap was checked on the header's size: anything else decoded is not that image.
    if (image && (image->width != size->x || image->height != size->y)) {
        error = "JPEG data does not match its header's size";
        return std::nullopt;
    }
    return image;
}

std::optional<DecodedImage> DecodePng(std::span<const uint8_t> bytes, std::string& error,
                                      bool trustMarker) {
    std::optional<Vector2Int> size = PngSize(bytes, error);
    if (!size || !ImageSizeAllowed(size->x, size->y, error)) return std::nullopt;
    SpngContext ctx(spng_ctx_new(0));
    if (!ctx) {
        error = "out of memory";
        return std::nullopt;
    }
    // Bound what the decoder itself may allocate for metadata chunks.
    spng_set_chunk_limits(ctx.get(), 1u << 20, 8u << 20);
    // libspng gets the side limit as well, so its own parse of the header is held to the same
    // bound.
    spng_set_image_limits(ctx.get(), static_cast<uint32_t>(MAX_TEXTURE_SIDE),
                          static_cast<uint32_t>(MAX_TEXTURE_SIDE));
    // libspng reads from this memory without copying it, so `bytes` must stay alive until the
    // decode has finished.
    int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    spng_ihdr ihdr{};
    if (rc == 0) rc = spng_get_ihdr(ctx.get(), &ihdr);
    if (rc != 0) {
        error = SpngError("PNG header", rc);
        return std::nullopt;
    }
    std::size_t length = 0;
    rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &length);
    if (rc != 0) {
        error = SpngError("PNG size", rc);
        return std::nullopt;
    }
    DecodedImage image;
    image.width = static_cast<int>(ihdr.width);
    image.height = static_cast<int>(ihdr.height);
    image.format = TextureFormat::RGBA32;
    image.pixels.resize(length);
    // SPNG_DECODE_TRNS applies a tRNS chunk, without which palette and colour-key transparency
    // would come out opaque.
    rc =
        spng_decode_image(ctx.get(), image.pixels.data(), length, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (rc != 0) {
        error = SpngError("PNG data", rc);
        return std::nullopt;
    }
    // PNG stores the top row first, while DecodedImage promises the bottom row first.
    FlipRows(image.pixels, static_cast<std::size_t>(image.width) * 4, image.height);
    image.premultiplied = trustMarker && HasPremultipliedMarker(bytes);
    return image;
}

std::vector<uint8_t> EncodePng(std::span<const uint8_t> pixels, int width, int height,
                               TextureFormat format, std::string& error) {
    std::size_t bpp = format == TextureFormat::RGBA32 ? 4 : 3;
    std::size_t rowBytes = static_cast<std::size_t>(width) * bpp;
    // The size must match exactly, since the row loop below indexes by rowBytes and does not look
    // at the span's end again.
    if (width <= 0 || height <= 0 || pixels.size() != rowBytes * static_cast<std::size_t>(height)) {
        error = "nothing to encode";
        return {};
    }
    SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        error = "out of memory";
        return {};
    }
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 1);
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = format == TextureFormat::RGBA32 ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA
                                                      : SPNG_COLOR_TYPE_TRUECOLOR;
    int rc = spng_set_ihdr(ctx.get(), &ihdr);
    // Rows are stored bottom first and PNG wants the top first: encode row by row.
    if (rc == 0)
        rc = spng_encode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG,
                               SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    for (int y = height - 1; rc == 0 && y >= 0; --y) {
        rc = spng_encode_row(ctx.get(), pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                             rowBytes);
    }
    // The last row reports SPNG_EOI on success, so it must not be taken for an error.
    if (rc == SPNG_EOI) rc = 0;
    if (rc != 0) {
        error = SpngError("PNG encode", rc);
        return {};
    }
    std::size_t size = 0;
    // Ownership of the malloc'd buffer passes to the caller here, so it is copied and then
    // released with free; freeing the context would not release it.
    void* buffer = spng_get_png_buffer(ctx.get(), &size, &rc);
    if (!buffer) {
        error = SpngError("PNG buffer", rc);
        return {};
    }
    std::vector<uint8_t> out(static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer) + size);
    std::free(buffer);
    return out;
}

}  // namespace zv
