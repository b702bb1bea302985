/*
 * Checks how the bytes of a photo become an upright picture of limited size. The helpers draw
 * small pictures in memory, encode them and, where a test asks for it, splice in an orientation
 * tag, so no image files are needed. Pixel rows are stored bottom row first, and both the helpers
 * and the index sums in the tests rely on that. Some tests call a single step (orientation, scale
 * choice, reduction), while others send whole files through LoadPhoto and look at the size, the
 * colours or the error text.
 */
#include "pictures/photo_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/picture_fixture.h"

namespace zorvani::testing {
namespace {

// A picture from rows written top row first, one letter a pixel; each letter its own colour.
zv::DecodedImage Letters(const std::vector<std::string>& rows) {
    zv::DecodedImage image;
    // The first row sets the width, so there must be at least one row and all rows must be equally
    // long.
    image.width = static_cast<int>(rows[0].size());
    image.height = static_cast<int>(rows.size());
    image.format = zv::TextureFormat::RGB24;
    // Row 0 of the pixels is the bottom one, so the rows go in from last to first.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        for (char letter : *row)
            image.pixels.insert(image.pixels.end(), {static_cast<uint8_t>(letter), 0, 0});
    return image;
}

// Undoes Letters: walks from the highest row down and reads the red byte, where Letters put the
// letter. The step of 3 bytes a pixel fits RGB24 only.
std::vector<std::string> RowsOf(const zv::DecodedImage& image) {
    std::vector<std::string> rows;
    for (int y = image.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < image.width; ++x)
            row += static_cast<char>(image.pixels[(std::size_t(y) * image.width + x) * 3]);
        rows.push_back(row);
    }
    return rows;
}

zv::DecodedImage Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    zv::DecodedImage image;
    image.width = w;
    image.height = h;
    image.format = zv::TextureFormat::RGB24;
    for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {r, g, b});
    return image;
}

// An APP1 segment holding only the orientation tag, in either byte order.
std::vector<uint8_t> ExifSegment(int orientation, bool bigEndian) {
    auto put16 = [&](std::vector<uint8_t>& out, int v) {
        if (bigEndian)
            out.insert(out.end(), {uint8_t(v >> 8), uint8_t(v)});
        else
            out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    // Built from two put16 calls, with the high half first only in big-endian order: 8 becomes 0 0
    // 0 8 or 8 0 0 0.
    auto put32 = [&](std::vector<uint8_t>& out, int v) {
        if (bigEndian) {
            put16(out, v >> 16);
            put16(out, v & 0xffff);
        } else {
            put16(out, v & 0xffff);
            put16(out, v >> 16);
        }
    };
    std::vector<uint8_t> body = {'E', 'x', 'i', 'f', 0, 0};
    body.insert(body.end(), bigEndian ? std::initializer_list<uint8_t>{'M', 'M'}
                                      : std::initializer_list<uint8_t>{'I', 'I'});
    put16(body, 42);
    // The offset counts from the byte-order mark. The mark, the 42 and the offset itself take 2 +
    // 2 + 4 = 8 bytes, so the directory follows at once.
    put32(body, 8);
    put16(body, 1);       // one entry
    put16(body, 0x0112);  // orientation
    put16(body, 3);       // SHORT
    put32(body, 1);       // one value
    // A SHORT fills the first two bytes of the four-byte value field; the zero after it pads the
    // rest.
    put16(body, orientation);
    put16(body, 0);
    put32(body, 0);  // no next directory
    // The segment length is high byte first whichever order the body uses. It counts its own two
    // bytes but not the marker: 32 + 2 = 34.
    std::vector<uint8_t> segment = {0xff, 0xe1, uint8_t((body.size() + 2) >> 8),
                                    uint8_t(body.size() + 2)};
    segment.insert(segment.end(), body.begin(), body.end());
    return segment;
}

std::vector<uint8_t> Jpeg(const zv::DecodedImage& image, int orientation = 1,
                          bool bigEndian = true) {
    std::string error;
    std::vector<uint8_t> bytes = EncodeJpeg(image, 92, error);
    EXPECT_FALSE(bytes.empty()) << error;
    // Orientation 1 adds no segment, which gives the tests a file without the tag.
    if (orientation != 1) {
        std::vector<uint8_t> exif = ExifSegment(orientation, bigEndian);
        // A JPEG opens with a two-byte start marker, and the segment has to come after it.
        bytes.insert(bytes.begin() + 2, exif.begin(), exif.end());
    }
    return bytes;
}

TEST(PhotoLoaderTest, EveryOrientationComesOutUpright) {
    // How a camera stores the upright picture ABC over DEF under each orientation tag.
    const std::vector<std::string> upright = {"ABC", "DEF"};
    const struct {
        int orientation;
        std::vector<std::string> stored;
    } cases[] = {
        {1, {"ABC", "DEF"}},     {2, {"CBA", "FED"}},     {3, {"FED", "CBA"}},
        {4, {"DEF", "ABC"}},     {5, {"AD", "BE", "CF"}}, {6, {"CF", "BE", "AD"}},
        {7, {"FC", "EB", "DA"}}, {8, {"DA", "EB", "FC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        // Tag 6 needs a quarter turn clockwise: in CF, BE, AD the left column read upwards is A,
        // B, C and becomes the top row.
        EXPECT_EQ(RowsOf(ApplyOrientation(Letters(c.stored), c.orientation)), upright);
    }
    // Values outside 1 to 8 leave the picture as it is.
    EXPECT_EQ(RowsOf(ApplyOrientation(Letters(upright), 0)), upright);
    EXPECT_EQ(RowsOf(ApplyOrientation(Letters(upright), 9)), upright);
}

TEST(PhotoLoaderTest, TheOrientationTagIsReadInBothByteOrders) {
    const std::vector<uint8_t> plain = Jpeg(Solid(8, 8, 10, 20, 30));
    EXPECT_EQ(ExifOrientation(plain), 1);
    for (bool bigEndian : {true, false})
        for (int orientation : {3, 6, 8})
            EXPECT_EQ(ExifOrientation(Jpeg(Solid(8, 8, 10, 20, 30), orientation, bigEndian)),
                      orientation);
    std::vector<uint8_t> cut = Jpeg(Solid(8, 8, 1, 2, 3), 6);
    cut.resize(20);  // the segment claims more bytes than are left
    // The 20 bytes are the start marker, the segment's 4 header bytes and 14 of its 32 body bytes.
    // The orientation value is cut off, so the result falls back to 1.
    EXPECT_EQ(ExifOrientation(cut), 1);
}

TEST(PhotoLoaderTest, ASidewaysPhoneShotLoadsUpright) {
    // Stored 40 wide and 20 high, left half red: shown upright it is 20 x 40, red at the top.
    zv::DecodedImage stored = Solid(40, 20, 0, 0, 255);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t* pixel = &stored.pixels[(std::size_t(y) * 40 + x) * 3];
            pixel[0] = 255;
            pixel[2] = 0;
        }
    std::string error;
    // Tag 6 turns the stored picture clockwise, which brings its left edge to the top and swaps
    // width and height.
    std::optional<zv::DecodedImage> photo = LoadPhoto(Jpeg(stored, 6), 2048, error);
    ASSERT_TRUE(photo) << error;
    EXPECT_EQ(photo->width, 20);
    EXPECT_EQ(photo->height, 40);
    // Row 39 is the top and row 0 the bottom; both samples sit in column 10. The checks below ask
    // for more than 200 rather than 255 because JPEG is lossy.
    const std::size_t top = (std::size_t(39) * 20 + 10) * 3,
                      bottom = (std::size_t(0) * 20 + 10) * 3;
    EXPECT_GT(photo->pixels[top], 200);
    EXPECT_GT(photo->pixels[bottom + 2], 200);
}

TEST(PhotoLoaderTest, LargePhotosAreDecodedReducedAndFitTheMaximum) {
    const struct {
        int w, h, maxSide, numerator;
    } scales[] = {
        {6000, 4000, 2048, 3}, {4096, 3072, 2048, 4}, {2048, 1536, 2048, 8},
        {2049, 100, 2048, 8},  {16384, 100, 2048, 1}, {100, 5000, 2048, 4},
    };
    // The numerator counts eighths: the smallest one that keeps the longer side at maxSide or
    // above. For 6000, 3/8 gives 2250 while 2/8 gives 1500, too small. A side of 2049 stays at
    // 8/8, as 7/8 would fall below 2048.
    for (const auto& s : scales)
        EXPECT_EQ(JpegScaleFor(s.w, s.h, s.maxSide), s.numerator) << s.w << "x" << s.h;

    std::string error;
    std::optional<zv::DecodedImage> photo =
        LoadPhoto(Jpeg(Solid(3000, 1000, 200, 100, 50)), 2048, error);
    ASSERT_TRUE(photo) << error;
    EXPECT_EQ(photo->width, 2048);
    // 1000 * 2048 / 3000 = 682.67, rounded to the nearest pixel.
    EXPECT_EQ(photo->height, 683);
    EXPECT_NEAR(photo->pixels[3 * 1000], 200, 3);

    // A picture already within the maximum is not enlarged, and a PNG keeps its four channels.
    std::optional<zv::DecodedImage> small = LoadPhoto(Png({9, 8, 7, 255}, 30, 20), 2048, error);
    ASSERT_TRUE(small) << error;
    EXPECT_EQ(small->width, 30);
    EXPECT_EQ(small->format, zv::TextureFormat::RGBA32);
}

TEST(PhotoLoaderTest, AreaReductionKeepsColoursAndAverages) {
    // The average of equal values must be exactly that value, so these checks allow no tolerance.
    zv::DecodedImage solid = FitWithin(Solid(1000, 10, 17, 130, 250), 100);
    EXPECT_EQ(solid.width, 100);
    EXPECT_EQ(solid.height, 1);
    for (std::size_t i = 0; i < solid.pixels.size(); i += 3) {
        ASSERT_EQ(solid.pixels[i], 17);
        ASSERT_EQ(solid.pixels[i + 1], 130);
        ASSERT_EQ(solid.pixels[i + 2], 250);
    }
    // Black and white columns become grey, not one or the other.
    zv::DecodedImage stripes = Solid(4, 2, 0, 0, 0);
    for (int y = 0; y < 2; ++y)
        for (int x = 1; x < 4; x += 2)
            for (int c = 0; c < 3; ++c) stripes.pixels[(std::size_t(y) * 4 + x) * 3 + c] = 255;
    // Each result pixel covers one black and one white column: (0 + 255) / 2 = 127.5.
    zv::DecodedImage grey = FitWithin(stripes, 2);
    EXPECT_EQ(grey.width, 2);
    EXPECT_NEAR(grey.pixels[0], 128, 1);
}

TEST(PhotoLoaderTest, BadFilesAreRefusedWithAReason) {
    std::vector<uint8_t> png = Png({1, 2, 3, 255}, 64, 64);
    // Half a file still starts like a real one, so the failure has to be noticed while decoding.
    std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> jpeg = Jpeg(Solid(64, 64, 50, 60, 70));
    std::vector<uint8_t> truncatedJpeg(jpeg.begin(),
                                       jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    // A start-of-frame that claims 60000 x 60000 and nothing after it.
    const std::vector<uint8_t> huge = {0xff, 0xd8, 0xff, 0xc0, 0x00, 0x11, 0x08, 0xea,
                                       0x60, 0xea, 0x60, 0x03, 0x01, 0x22, 0x00, 0x02,
                                       0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xd9};
    const std::string text = "this is a text file named photo.png";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"truncated PNG", truncatedPng},
        {"truncated JPEG", truncatedJpeg},
        {"JPEG header of 60000x60000", huge},
        {"text named .png", std::vector<uint8_t>(text.begin(), text.end())},
        {"zero bytes", {}},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(LoadPhoto(c.bytes, 2048, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace zorvani::testing
