/*
 * Decodes PNG or JPEG bytes into a picture that fits a given side length, and encodes RGB pictures
 * as JPEG. LoadPhoto checks the kind and pixel count before decoding; a JPEG then passes through a
 * scaled decode, a row flip and the EXIF turn, and both kinds end in FitWithin. Rows are bottom
 * first between these steps, except straight out of DecodeJpegScaled. Errors inside libjpeg jump
 * back into ReadJpegHeader, ReadJpegRows or WriteJpeg, which return false so that their caller can
 * clean up and report the message.
 */
#include "pictures/photo_loader.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <csetjmp>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/core/row_slices.h"

namespace zorvani {
namespace {

int ChannelsOf(zv::TextureFormat format) {
    return format == zv::TextureFormat::RGB24 ? 3 : 4;
}

// Puts the value together byte by byte, so neither alignment nor the processor's byte order
// matters. The caller makes sure that two bytes are there.
uint16_t Read16(const uint8_t* p, bool bigEndian) {
    return bigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1])
                     : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

uint32_t Read32(const uint8_t* p, bool bigEndian) {
    return bigEndian ? (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3])
                     : (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0]);
}

// The orientation tag inside an EXIF block ("Exif\0\0" and a TIFF header); 1 when absent.
int OrientationInExif(std::span<const uint8_t> exif) {
    static constexpr uint8_t SIGNATURE[] = {'E', 'x', 'i', 'f', 0, 0};
    // 14 bytes are the signature's 6 plus the TIFF header's 8, which covers the header reads
    // below.
    if (exif.size() < 14 || !std::equal(SIGNATURE, SIGNATURE + 6, exif.begin())) return 1;
    std::span<const uint8_t> tiff = exif.subspan(6);
    bool bigEndian;
    if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else
        return 1;
    if (Read16(tiff.data() + 2, bigEndian) != 42) return 1;
    // Offsets in the block count from the TIFF header, which is why the signature was cut off
    // first.
    const uint32_t ifd = Read32(tiff.data() + 4, bigEndian);
    // Leaves room for the two-byte entry count. The size is at least 8 here, so the subtraction
    // cannot wrap.
    if (ifd > tiff.size() - 2) return 1;
    const uint16_t entries = Read16(tiff.data() + ifd, bigEndian);
    for (uint32_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, they start at
        // 10, 22, 34. The count comes from the file, so the end of each entry is checked before it
        // is read.
        const std::size_t at = ifd + 2 + std::size_t{12} * i;
        if (at + 12 > tiff.size()) return 1;
        if (Read16(tiff.data() + at, bigEndian) != 0x0112) continue;
        // A SHORT value sits in the first two bytes of the value field.
        if (Read16(tiff.data() + at + 2, bigEndian) != 3) return 1;
        // The value field follows the tag (2 bytes), type (2) and count (4). Numbers outside 1 to
        // 8 count as upright.
        const int value = Read16(tiff.data() + at + 8, bigEndian);
        return value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}

// libjpeg reports errors through a callback that must not return: it jumps back to the stage
// that called the library, whose frame holds only plain C data.
struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to it, and the callbacks cast that
    // to the whole JpegErrors.
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX]{};
    bool truncated = false;
};

void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Takes the place of libjpeg's own handler, so other warnings and trace messages are dropped
// instead of printed.
void OnJpegMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    // A warning: a file that ends early is decoded with grey where the data stopped.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

bool ReadJpegHeader(jpeg_decompress_struct* info, JpegErrors* errors, const uint8_t* data,
                    std::size_t size, int maxSide) {
    // A jump target is valid only while the function that set it is running, so each stage that
    // calls the library sets its own.
    if (setjmp(errors->jump)) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    // The size is known only once the header is read, and the scale must be set before
    // decompression starts. It is in eighths, matching the denominator below.
    info->scale_num = static_cast<unsigned>(JpegScaleFor(
        static_cast<int>(info->image_width), static_cast<int>(info->image_height), maxSide));
    info->scale_denom = 8;
    // The picture is reduced further afterwards: the fast transform and plain upsampling lose
    // nothing visible and save a third of the time on a phone photo.
    info->dct_method = JDCT_IFAST;
    info->do_fancy_upsampling = FALSE;
    // Fills in the output size now, so that the caller can allocate the pixels before the rows are
    // read.
    jpeg_calc_output_dimensions(info);
    return true;
}

bool ReadJpegRows(jpeg_decompress_struct* info, JpegErrors* errors, uint8_t* pixels,
                  std::size_t stride) {
    if (setjmp(errors->jump)) return false;
    jpeg_start_decompress(info);
    while (info->output_scanline < info->output_height) {
        // The library advances output_scanline itself, so the row pointer follows it and the loop
        // needs no counter.
        JSAMPROW row = pixels + stride * info->output_scanline;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// Top row first, as libjpeg writes it; the caller turns it to the engine's bottom-first order.
std::optional<zv::DecodedImage> DecodeJpegScaled(std::span<const uint8_t> bytes, int maxSide,
                                                 std::string& error) {
    jpeg_decompress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.emit_message = OnJpegMessage;
    std::optional<zv::DecodedImage> image;
    if (ReadJpegHeader(&info, &errors, bytes.data(), bytes.size(), maxSide)) {
        zv::DecodedImage decoded;
        decoded.width = static_cast<int>(info.output_width);
        decoded.height = static_cast<int>(info.output_height);
        decoded.format = zv::TextureFormat::RGB24;
        const std::size_t stride = std::size_t{3} * info.output_width;
        // The buffer belongs to this function, not to the stage that may be left by a jump, so no
        // destructor is skipped.
        decoded.pixels.resize(stride * info.output_height);
        // libjpeg finishes a file that ends early and reports success, so the flag is tested as
        // well and such a picture is refused.
        if (ReadJpegRows(&info, &errors, decoded.pixels.data(), stride) && !errors.truncated)
            image = std::move(decoded);
        else if (errors.truncated)
            error = "JPEG data ends early";
    }
    if (!image && error.empty()) error = std::string("JPEG: ") + errors.message;
    // Reached on success and failure alike. Clearing info at the start lets this work even if
    // creation itself failed.
    jpeg_destroy_decompress(&info);
    return image;
}

// Swaps rows in place from both ends; with 5 rows, 0 and 4 then 1 and 3 change places and row 2
// stays.
void FlipRows(zv::DecodedImage& image) {
    const std::size_t stride = std::size_t(image.width) * ChannelsOf(image.format);
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * top),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * (top + 1)),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(stride * bottom));
}

// Each destination cell of the reduction covers `scale` source cells; its weights add to 1.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

// For 5 source cells and 2 targets the scale is 2.5: target 0 takes cells 0, 1, 2 with weights
// 0.4, 0.4, 0.2 and target 1 takes cells 2, 3, 4 with 0.2, 0.4, 0.4. The shared cell is split
// between them.
std::vector<Span> AreaSpans(int source, int target) {
    std::vector<Span> spans(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        const double from = i * scale, to = (i + 1) * scale;
        Span& span = spans[static_cast<std::size_t>(i)];
        span.first = static_cast<int>(std::floor(from));
        // The limit keeps a rounding error in the last span from reaching past the source.
        const int last = std::min(source - 1, static_cast<int>(std::ceil(to)) - 1);
        for (int s = span.first; s <= last; ++s) {
            const double covered = std::min<double>(to, s + 1) - std::max<double>(from, s);
            span.weights.push_back(static_cast<float>(covered / scale));
        }
    }
    return spans;
}

}  // namespace

int ExifOrientation(std::span<const uint8_t> jpeg) {
    if (jpeg.size() < 4 || jpeg[0] != 0xff || jpeg[1] != 0xd8) return 1;
    std::size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xff) {
        const uint8_t marker = jpeg[i + 1];
        if (marker == 0xda || marker == 0xd9) break;  // image data: no metadata after this
        // The length counts its own two bytes but not the marker's, so the content is length - 2
        // bytes from i + 4 and the next segment starts at i + 2 + length.
        const std::size_t length = Read16(jpeg.data() + i + 2, true);
        if (length < 2 || i + 2 + length > jpeg.size()) break;
        if (marker == 0xe1) {
            const int orientation = OrientationInExif(jpeg.subspan(i + 4, length - 2));
            // A result of 1 may just mean that this block holds no orientation, so the search goes
            // on to later segments.
            if (orientation != 1) return orientation;
        }
        i += 2 + length;
    }
    return 1;
}

// Walks over the output and works out which source pixel belongs there, so every output pixel is
// written once. Orientation 1 and unknown values return the picture as it came.
zv::DecodedImage ApplyOrientation(zv::DecodedImage image, int orientation) {
    if (orientation < 2 || orientation > 8) return image;
    const int w = image.width, h = image.height, channels = ChannelsOf(image.format);
    // Orientations 5 to 8 involve a quarter turn, so width and height change places.
    const bool swaps = orientation >= 5;
    zv::DecodedImage out;
    out.format = image.format;
    out.premultiplied = image.premultiplied;
    out.width = swaps ? h : w;
    out.height = swaps ? w : h;
    out.pixels.resize(image.pixels.size());
    // Worked out top row first, as the orientation tag counts; rows are stored bottom first.
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y;
                    sy = x;
                    break;
                // A clockwise quarter turn: for a picture 4 wide and 3 high, the output's top left
                // (0, 0) comes from (0, 2), the source's bottom left.
                case 6:
                    sx = y;
                    sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y;
                    sy = h - 1 - x;
                    break;
                case 8:
                    sx = w - 1 - y;
                    sy = x;
                    break;
                default:
                    break;
            }
            // Both row numbers are turned round here, from the top-first count used above to the
            // bottom-first storage.
            const std::size_t from = (std::size_t(h - 1 - sy) * w + sx) * channels;
            const std::size_t to = (std::size_t(out.height - 1 - y) * out.width + x) * channels;
            std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(from), channels,
                        out.pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return out;
}

// Finds the smallest number of eighths that still gives at least maxSide, so FitWithin has only to
// shrink. For 4000 pixels and a limit of 1024, 1/8 gives 500, 2/8 gives 1000 and 3/8 gives 1500,
// so the answer is 3. Adding 7 rounds up, as libjpeg does.
int JpegScaleFor(int width, int height, int maxSide) {
    const int64_t longer = std::max(width, height);
    if (maxSide <= 0 || longer <= maxSide) return 8;
    for (int numerator = 1; numerator < 8; ++numerator)
        if ((longer * numerator + 7) / 8 >= maxSide) return numerator;
    // Even 7/8 would be too small: 1100 pixels would become 963 against a limit of 1024, so the
    // full size is decoded.
    return 8;
}

// Shrinks by area averaging and never enlarges; a limit of 0 or less means no limit.
zv::DecodedImage FitWithin(zv::DecodedImage image, int maxSide) {
    const int longer = std::max(image.width, image.height);
    if (maxSide <= 0 || longer <= maxSide) return image;
    const double ratio = static_cast<double>(maxSide) / longer;
    // Keeps very thin pictures alive: 10000 by 3 reduced to 1000 would round to a height of 0.
    const int w = std::max(1, static_cast<int>(std::lround(image.width * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(image.height * ratio)));
    const int channels = ChannelsOf(image.format);
    const std::vector<Span> columns = AreaSpans(image.width, std::min(w, maxSide));
    const std::vector<Span> rows = AreaSpans(image.height, std::min(h, maxSide));
    const int outW = static_cast<int>(columns.size()), outH = static_cast<int>(rows.size());

    // Rows first into floats, then columns of that: each source byte is read once.
    // Rows are independent in both passes, so each is spread over the processors.
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Holds the narrowed rows at full source height. Floats keep the fractions, so rounding
    // happens once, at the end of the second pass.
    std::vector<float> narrow(std::size_t(outW) * image.height * channels);
    zv::ForEachRowSlice(image.height, threads, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const uint8_t* src = image.pixels.data() + std::size_t(y) * image.width * channels;
            float* dst = narrow.data() + std::size_t(y) * outW * channels;
            for (int x = 0; x < outW; ++x) {
                const Span& span = columns[static_cast<std::size_t>(x)];
                const uint8_t* from = src + span.first * channels;
                for (int c = 0; c < channels; ++c) {
                    float sum = 0.f;
                    for (std::size_t k = 0; k < span.weights.size(); ++k)
                        sum += span.weights[k] * from[static_cast<int>(k) * channels + c];
                    dst[x * channels + c] = sum;
                }
            }
        }
    });
    zv::DecodedImage out;
    out.width = outW;
    out.height = outH;
    out.format = image.format;
    out.premultiplied = image.premultiplied;
    out.pixels.resize(std::size_t(outW) * outH * channels);
    const std::size_t stride = std::size_t(outW) * channels;
    // Reads rows that several slices of the first pass wrote, so that pass must be complete before
    // this one starts.
    zv::ForEachRowSlice(outH, threads, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const Span& span = rows[static_cast<std::size_t>(y)];
            uint8_t* dst = out.pixels.data() + stride * y;
            // The weights are the same along a whole row, so pixels and channels need no separate
            // loops here.
            for (std::size_t i = 0; i < stride; ++i) {
                float sum = 0.5f;  // rounds to the nearest level below
                for (std::size_t k = 0; k < span.weights.size(); ++k)
                    sum += span.weights[k] * narrow[stride * (span.first + k) + i];
                dst[i] = static_cast<uint8_t>(std::clamp(sum, 0.f, 255.f));
            }
        }
    });
    return out;
}

namespace {

// The buffer and its size are written through pointers to the caller's variables, so the caller
// can still free the buffer after a jump.
bool WriteJpeg(jpeg_compress_struct* info, JpegErrors* errors, const zv::DecodedImage* image,
               int quality, unsigned char** out, unsigned long* size) {
    if (setjmp(errors->jump)) return false;
    jpeg_create_compress(info);
    jpeg_mem_dest(info, out, size);
    info->image_width = static_cast<JDIMENSION>(image->width);
    info->image_height = static_cast<JDIMENSION>(image->height);
    info->input_components = 3;
    // Set before jpeg_set_defaults, which chooses the file's colour space from it.
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    const std::size_t stride = std::size_t{3} * static_cast<std::size_t>(image->width);
    while (info->next_scanline < info->image_height) {
        // Rows are kept bottom first; JPEG stores the top first.
        const std::size_t row = static_cast<std::size_t>(image->height) - 1 - info->next_scanline;
        // libjpeg's row type is not const, but the compressor only reads from it.
        auto* line = const_cast<JSAMPLE*>(image->pixels.data() + stride * row);
        jpeg_write_scanlines(info, &line, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const zv::DecodedImage& image, int quality, std::string& error) {
    // The exact size check matters because WriteJpeg computes row addresses from width and height
    // alone.
    if (image.format != zv::TextureFormat::RGB24 || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t{3} * image.width * image.height) {
        error = "JPEG needs a non-empty RGB picture";
        return {};
    }
    jpeg_compress_struct info{};
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    // A null buffer tells libjpeg to allocate one with malloc and grow it as needed, hence
    // std::free below rather than delete.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> bytes;
    if (WriteJpeg(&info, &errors, &image, std::clamp(quality, 1, 100), &out, &size))
        bytes.assign(out, out + size);
    else
        error = std::string("JPEG: ") + errors.message;
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

std::optional<zv::DecodedImage> LoadPhoto(std::span<const uint8_t> bytes, int maxSide,
                                          std::string& error) {
    const zv::ImageKind kind = zv::SniffImage(bytes);
    if (kind == zv::ImageKind::Unknown) {
        error = "not a PNG or JPEG picture";
        return std::nullopt;
    }
    // Read from the header before decoding, so an oversized picture is refused before memory is
    // taken for its pixels.
    const std::optional<zv::Vector2Int> size = zv::ReadImageSize(bytes, error);
    if (!size) return std::nullopt;
    if (int64_t{size->x} * size->y > MAX_PHOTO_PIXELS) {
        error = "picture of " + std::to_string(size->x) + "x" + std::to_string(size->y) +
                " has more than 50 million pixels";
        return std::nullopt;
    }
    std::optional<zv::DecodedImage> image;
    if (kind == zv::ImageKind::Png) {
        image = zv::DecodePng(bytes, error);
        if (!image) return std::nullopt;
    } else {
        image = DecodeJpegScaled(bytes, maxSide, error);
        if (!image) return std::nullopt;
        FlipRows(*image);
        // Comes after the flip, because ApplyOrientation expects bottom-first rows. The tag is
        // read from the original bytes, since the decoded picture does not carry it.
        image = ApplyOrientation(std::move(*image), ExifOrientation(bytes));
    }
    return FitWithin(std::move(*image), maxSide);
}

}  // namespace zorvani
