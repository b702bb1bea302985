/*
 * Checks PNG and JPEG decoding and PNG encoding, using fixture images and PNGs put together byte
 * by byte. Successful loads are judged by size, format and chosen pixels, with row 0 at the bottom
 * of the texture. Broken input must be refused with a message and leave the target texture as it
 * was. The hand-built PNGs carry matching checksums, so a bad CRC is not what gets them refused.
 * The oversized case is repeated in a child process that has little address space.
 */
#include "platform/render/image_codec.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/files.h"
#include "platform/test_support.h"

namespace zv {
namespace {

// An unreadable file records a failure without stopping the test, and the caller goes on with an
// empty vector.
std::vector<uint8_t> Fixture(const char* name) {
    auto bytes = ReadFile(std::filesystem::path(ZV_TEST_SOURCE_DIR) / "platform/data" / name);
    EXPECT_TRUE(bytes) << name;
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// Bitwise form of the CRC that PNG stores after each chunk: start from all ones, take bits lowest
// first, complement at the end.
uint32_t Crc32(const uint8_t* data, std::size_t n) {
    uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG integers are stored highest byte first: 13 becomes 0, 0, 0, 13.
void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// A well-formed PNG signature and IHDR (valid CRC) claiming the given size, then a tiny IDAT.
std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr = {'I', 'H', 'D', 'R'};
    PutBig32(ihdr, w);
    PutBig32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    // The chunk length counts the data alone, 4 + 4 + 5 = 13 bytes, and leaves out the four type
    // letters.
    PutBig32(png, 13);
    png.insert(png.end(), ihdr.begin(), ihdr.end());
    // The CRC covers the type letters and the data but not the length, which is why ihdr is built
    // separately first.
    PutBig32(png, Crc32(ihdr.data(), ihdr.size()));
    std::vector<uint8_t> idat = {'I',  'D',  'A',  'T', 0x78, 0x01, 0x01, 0x00,
                                 0x00, 0xff, 0xff, 0,   0,    0,    1};
    PutBig32(png, static_cast<uint32_t>(idat.size() - 4));
    png.insert(png.end(), idat.begin(), idat.end());
    PutBig32(png, Crc32(idat.data(), idat.size()));
    return png;
}

// Red follows x and green follows y, so a mirrored, flipped or transposed image cannot compare
// equal. The values stay distinct up to 9 x 7; beyond that x * 30 or y * 40 wraps past 255.
std::unique_ptr<Texture2D> Pattern(int w, int h, TextureFormat format) {
    auto t = std::make_unique<Texture2D>(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel32(x, y,
                          {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 40), 7,
                           static_cast<uint8_t>(255 - x - y)});
    return t;
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelAndTheRowOrder) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        auto source = Pattern(7, 5, format);
        std::vector<uint8_t> png = source->EncodeToPNG();
        ASSERT_FALSE(png.empty());
        Texture2D back(1, 1);
        ASSERT_TRUE(back.LoadImage(png));
        ASSERT_EQ(back.width(), 7);
        ASSERT_EQ(back.height(), 5);
        // PNGs load as RGBA32 even when they were encoded from an RGB24 texture.
        EXPECT_EQ(back.format(), TextureFormat::RGBA32);
        EXPECT_EQ(back.GetPixels32(), source->GetPixels32());
    }
}

TEST(ImageCodecTest, PngFromAnotherEncoderHasItsTopRowAtTheTop) {
    // quadrants.png: red top-left, green top-right, blue bottom-left, half-transparent white
    // bottom-right.
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(Fixture("quadrants.png")));
    // y counts upwards, so y = 13 of 16 rows lies in the top half of the picture.
    EXPECT_EQ(t.GetPixel32(2, 13), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.GetPixel32(13, 13), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(t.GetPixel32(2, 2), (Color32{0, 0, 255, 255}));
    EXPECT_NEAR(t.GetPixel32(13, 2).a, 128, 1);
}

TEST(ImageCodecTest, JpegLoadsAsRgbWithTheRightOrientation) {
    Texture2D t(1, 1);
    ASSERT_TRUE(t.LoadImage(Fixture("quadrants.jpg")));
    EXPECT_EQ(t.format(), TextureFormat::RGB24);
    ASSERT_EQ(t.width(), 16);
    struct Probe {
        int x, y;
        Color32 expected;
    };
    // JPEG is lossy, so each channel may be off by 24. The probes sit well inside the quadrants,
    // away from the edges where colours bleed.
    for (Probe p : {Probe{2, 13, {255, 0, 0, 255}}, Probe{13, 13, {0, 255, 0, 255}},
                    Probe{2, 2, {0, 0, 255, 255}}, Probe{13, 2, {255, 255, 255, 255}}}) {
        Color32 c = t.GetPixel32(p.x, p.y);
        EXPECT_NEAR(c.r, p.expected.r, 24) << p.x << "," << p.y;
        EXPECT_NEAR(c.g, p.expected.g, 24) << p.x << "," << p.y;
        EXPECT_NEAR(c.b, p.expected.b, 24) << p.x << "," << p.y;
    }
}

TEST(ImageCodecTest, HeaderSizeIsReadWithoutDecoding) {
    std::string error;
    auto png = ReadImageSize(Fixture("quadrants.png"), error);
    ASSERT_TRUE(png);
    EXPECT_EQ(*png, (Vector2Int{16, 16}));
    auto jpg = ReadImageSize(Fixture("quadrants.jpg"), error);
    ASSERT_TRUE(jpg);
    EXPECT_EQ(*jpg, (Vector2Int{16, 16}));
}

TEST(ImageCodecTest, CorruptImagesGiveADiagnosticAndLeaveTheTextureAlone) {
    std::vector<uint8_t> good = Fixture("quadrants.png");
    std::vector<uint8_t> badCrc = good;
    // XOR with a non-zero value is certain to change the byte.
    badCrc[badCrc.size() / 2] ^= 0x5a;
    std::vector<uint8_t> truncatedJpeg = Fixture("quadrants.jpg");
    truncatedJpeg.resize(40);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not an image", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated png", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
        {"damaged png data", badCrc},
        {"zero size", PngClaiming(0, 16)},
        {"truncated jpeg", truncatedJpeg},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps an earlier message from satisfying this one.
        test::LogCapture log;
        Texture2D t(3, 2);
        // Marker size and colour, which show afterwards whether the failed load touched anything.
        t.Fill({1, 2, 3, 4});
        EXPECT_FALSE(t.LoadImage(c.bytes)) << c.name;
        EXPECT_TRUE(log.Contains("cannot load image")) << c.name;
        EXPECT_EQ(t.width(), 3) << c.name;
        EXPECT_EQ(t.GetPixel32(0, 0), (Color32{1, 2, 3, 4})) << c.name;
    }
}

TEST(ImageCodecTest, HugeHeadersAreRefusedByTheCap) {
    std::string error;
    EXPECT_FALSE(DecodeImage(PngClaiming(60000, 60000), error));
    EXPECT_NE(error.find("larger than allowed"), std::string::npos) << error;
    error.clear();
    // 20000 x 10 is only 200,000 pixels, so this refusal depends on the length of one side and not
    // on the area.
    EXPECT_FALSE(DecodePng(PngClaiming(20000, 10), error));
    EXPECT_NE(error.find("larger than allowed"), std::string::npos) << error;
    // A JPEG start-of-frame claiming 60000 x 60000.
    std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x04, 0x00, 0x00, 0xff,
                                 0xc0, 0x00, 0x11, 0x08, 0xea, 0x60, 0xea, 0x60, 0x03,
                                 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01};
    error.clear();
    EXPECT_FALSE(DecodeImage(jpeg, error));
    // 0xea60 is 60000; the message has to repeat the size read from the header.
    EXPECT_NE(error.find("60000x60000"), std::string::npos) << error;
}

#if !defined(__SANITIZE_ADDRESS__)
// Left out under AddressSanitizer, which reserves far more address space than this limit would
// allow.
TEST(ImageCodecDeathTest, HugeHeaderIsRefusedBeforeAnyLargeAllocation) {
    // In a child with 256 MiB of address space to spare: a decoder that allocated for the
    // claimed 60000 x 60000 (14 GB) would fail to allocate and abort instead of exiting 0.
    std::vector<uint8_t> png = PngClaiming(60000, 60000);
    // The limit is set inside the child, so the test process keeps its own. It is the child's
    // current size, the first number in statm, times 4096 bytes per page, plus 256 MiB. Exit code
    // 0 means that LoadImage refused the image.
    EXPECT_EXIT(
        {
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            std::string maps = ReadTextFile("/proc/self/statm").value_or("0");
            long pages = std::strtol(maps.c_str(), nullptr, 10);
            limit.rlim_cur = static_cast<rlim_t>(pages) * 4096u + (256u << 20);
            setrlimit(RLIMIT_AS, &limit);
            Texture2D t(1, 1);
            std::exit(t.LoadImage(png) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace zv
