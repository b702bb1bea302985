/*
 * Exercises textures, render textures, sprites, materials and asset loading on the CPU, with no
 * display or graphics backend. The tests play the backend's part themselves: they read rawData()
 * and then report the upload through UploadDone() or the GPU slot. Changes to a texture gather as
 * a pending rectangle, move to the GPU slot on Apply and leave it once uploaded. Pictures from
 * asset files get their size from the header and are decoded later, on first read, in a batch or
 * ahead of use in the background. The decode-ahead queue, the resource cache and the asset display
 * are shared by the whole process, so tests reset them or allow for what earlier ones left.
 */
#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/render/image_codec.h"
#include "platform/services/resources.h"
#include "platform/test_support.h"

namespace zv {
namespace {

TEST(Texture2DTest, RowsCountFromTheBottomAndReadsClampToTheEdge) {
    Texture2D t(4, 3);
    t.SetPixel32(0, 0, {255, 0, 0, 255});
    t.SetPixel32(3, 2, {0, 0, 255, 128});
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.rawData()[0], 255);  // row 0 is stored first
    EXPECT_EQ(t.GetPixel32(3, 2), (Color32{0, 0, 255, 128}));
    EXPECT_EQ(t.GetPixel32(-5, -5), t.GetPixel32(0, 0));
    EXPECT_EQ(t.GetPixel32(99, 99), t.GetPixel32(3, 2));
    t.SetPixel32(4, 0, {1, 2, 3, 4});  // outside: ignored
    // Reading (3, 0) tells an ignored write from a clamped one: clamping x = 4 would have landed
    // here. It also relies on a new texture starting as all zeros.
    EXPECT_EQ(t.GetPixel32(3, 0), (Color32{0, 0, 0, 0}));
}

TEST(Texture2DTest, Rgb24IsOpaqueAndKeepsThreeBytesPerPixel) {
    Texture2D t(2, 2, TextureFormat::RGB24);
    // 2 x 2 pixels at 3 bytes each make 12, so rows carry no padding.
    EXPECT_EQ(t.rawData().size(), 12u);
    // The alpha of 0.2 has nowhere to go in this format, so the read below reports 255.
    t.SetPixel(1, 1, Color{0.f, 1.f, 0.f, 0.2f});
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{0, 255, 0, 255}));
}

TEST(Texture2DTest, ApplyHandsOnlyTheChangedRectangleToTheBackend) {
    Texture2D t(8, 10);
    // Reports the current version as uploaded, so the slot's dirty rectangle starts empty and
    // later shows just this test's changes.
    t.gpuSlot().Uploaded(t.version());
    uint64_t before = t.version();
    t.SetPixel32(1, 3, {1, 1, 1, 1});
    t.SetPixel32(5, 7, {1, 1, 1, 1});
    EXPECT_TRUE(IsEmpty(t.gpuSlot().dirty)) << "nothing reaches the GPU before Apply";
    t.Apply();
    EXPECT_GT(t.version(), before);
    // The rectangle is x, y, width, height, and both corner pixels count: x runs from 1 to 5 and y
    // from 3 to 7, five each way.
    EXPECT_EQ(t.gpuSlot().dirty, (RectInt{1, 3, 5, 5})) << "the union of both pixels";
    uint64_t applied = t.version();
    t.Apply();
    EXPECT_EQ(t.version(), applied) << "an Apply without changes is not a change";
    // Changes applied before the backend uploads add up; areas outside the texture are cut.
    t.MarkChanged({6, 8, 10, 10});
    // The change above is cut to {6, 8, 2, 2}, and this call adds row 0 at full width. Their union
    // spans x 0 to 8 and y 0 to 10, which is the whole texture even though the middle rows were
    // not touched.
    t.MarkRowsChanged(0, 1);
    EXPECT_EQ(t.pendingChange(), (RectInt{0, 0, 8, 10}));
    t.Apply();
    EXPECT_EQ(t.gpuSlot().dirty, (RectInt{0, 0, 8, 10}));
    t.gpuSlot().Uploaded(t.version());
    // Covers x and y from -4 up to -2, so cutting it to the texture leaves nothing. The one
    // version step expected below comes from the Apply before the upload.
    t.MarkChanged({-4, -4, 2, 2});
    t.Apply();
    EXPECT_EQ(t.version(), applied + 1) << "a change wholly outside is no change";
}

TEST(Texture2DTest, SetPixelsChecksTheLengthAndWritesBottomRowFirst) {
    // Created before the calls under test, because only lines logged while it exists can be found
    // in it.
    test::LogCapture log;
    Texture2D t(2, 2);
    std::vector<Color32> three(3);
    EXPECT_FALSE(t.SetPixels32(three));
    EXPECT_TRUE(log.Contains("SetPixels got 3 pixels"));
    std::vector<Color32> four = {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}};
    ASSERT_TRUE(t.SetPixels32(four));
    // Pixel (x, y) sits at index y * width + x, so (1, 0) is the second entry and (0, 1) the
    // third.
    EXPECT_EQ(t.GetPixel32(1, 0).r, 2);
    EXPECT_EQ(t.GetPixel32(0, 1).r, 3);
    EXPECT_EQ(t.GetPixels32(), four);
}

TEST(Texture2DTest, BilinearSamplesBetweenPixelCentres) {
    Texture2D t(2, 1);
    t.SetPixel(0, 0, Color::black());
    t.SetPixel(1, 0, Color::white());
    // A coordinate maps to u * width - 0.5 in pixels. Here 0.5 gives 0.5, halfway between black
    // and white; 0.25 gives 0, exactly the first centre; 1 gives 1.5, which clamps to the last
    // pixel.
    EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-4f);
    EXPECT_NEAR(t.GetPixelBilinear(0.25f, 0.5f).r, 0.f, 1e-4f);
    EXPECT_NEAR(t.GetPixelBilinear(1.f, 0.5f).r, 1.f, 1e-4f);
}

TEST(Texture2DTest, ResizeClearsAndDropsTheGpuObject) {
    Texture2D t(4, 4);
    t.Fill({9, 9, 9, 9});
    // Any live object in the handle will do, since the test only asks whether Resize lets go of
    // it.
    t.gpuSlot().handle = std::make_shared<int>(1);
    ASSERT_TRUE(t.Resize(6, 2));
    EXPECT_EQ(t.width(), 6);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.GetPixel32(5, 1), (Color32{0, 0, 0, 0}));
    EXPECT_FALSE(t.gpuSlot().handle);
}

TEST(Texture2DTest, OversizedTexturesAreRefused) {
    test::LogCapture log;
    Texture2D t(4, 4);
    // A refused Resize must leave the texture as it was, so the old width is checked after it.
    EXPECT_FALSE(t.Resize(60000, 60000));
    EXPECT_EQ(t.width(), 4);
    EXPECT_TRUE(log.Contains("larger than allowed"));
    // A constructor has no result to return, so an oversized request shows up as a texture of
    // width 0 without pixels. Callers have to check the size.
    Texture2D huge(100000, 10);
    EXPECT_EQ(huge.width(), 0);
    EXPECT_TRUE(huge.rawData().empty());
}

TEST(Texture2DTest, UnreadableTexturesRefuseReadsAndDropTheirCopyAfterUpload) {
    test::LogCapture log;
    Texture2D t(2, 2);
    t.Fill({5, 5, 5, 5});
    // The true argument gives up readability at once, but the bytes must outlive this call because
    // the backend has not read them yet. UploadDone is what frees them.
    t.Apply(true);
    EXPECT_FALSE(t.isReadable());
    EXPECT_FALSE(t.rawData().empty()) << "the pixels stay until the backend has them";
    t.UploadDone();
    EXPECT_TRUE(t.rawData().empty());
    // With the copy gone, a read returns transparent black and logs a line instead of touching the
    // empty buffer.
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("is not readable"));
}

TEST(RenderTextureTest, ItsTextureHasNoPixelCopyAndKeepsItsSize) {
    test::LogCapture log;
    RenderTexture rt(32, 16);
    const std::shared_ptr<Texture2D>& t = rt.texture();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isRenderTarget());
    EXPECT_EQ(t->width(), 32);
    EXPECT_EQ(t->height(), 16);
    EXPECT_FALSE(t->isReadable());
    // Taken from the render texture but compared with its texture's version below, so the two have
    // to move together.
    uint64_t v = rt.version();
    rt.MarkRendered();
    EXPECT_GT(t->version(), v) << "sprites showing the target see each render as a change";
    EXPECT_FALSE(t->Resize(8, 8));
    EXPECT_EQ(t->width(), 32);
    // With no pixel copy to write into, the call has no effect other than the log line checked
    // next.
    t->SetPixel32(0, 0, {1, 2, 3, 4});
    EXPECT_TRUE(log.Contains("read it back with ReadPixels"));
    RenderTexture huge(100000, 4);
    EXPECT_EQ(huge.width(), 0) << "refused with a diagnostic";
}

TEST(Texture2DTest, ReadPixelsWithoutADisplayIsRefused) {
    test::LogCapture log;
    Texture2D t(2, 2);
    EXPECT_FALSE(t.ReadPixels({0, 0, 2, 2}, 0, 0));
    EXPECT_TRUE(log.Contains("ReadPixels needs a display"));
}

TEST(SpriteTest, BoundsFollowPivotAndPixelsPerUnit) {
    auto tex = std::make_shared<Texture2D>(200, 100);
    auto s = Sprite::Create(tex, Rect{0, 0, 200, 100}, {0.f, 1.f}, 100.f);
    ASSERT_TRUE(s);
    // 200 x 100 pixels at 100 pixels per unit are 2 x 1 units.
    EXPECT_EQ(s->sizeInUnits(), (Vector2{2.f, 1.f}));
    // The pivot is a fraction of the size measured from the lower left, and it becomes the origin.
    // A pivot of (0, 1) is the top left corner, so the bounds start at x = -0 * 2 = 0 and y = -1 *
    // 1 = -1.
    EXPECT_EQ(s->bounds(), (Rect{0.f, -1.f, 2.f, 1.f}));
    auto whole = Sprite::Create(tex);
    EXPECT_EQ(whole->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(whole->rect, (Rect{0, 0, 200, 100}));
}

TEST(SpriteTest, UvRectMeasuresVFromTheTopRow) {
    auto tex = std::make_shared<Texture2D>(100, 100);
    // The lower-left quarter of the texture in pixels is the lower half of uv space (v down).
    auto s = Sprite::Create(tex, Rect{0, 0, 50, 50});
    // Pixel rows count up while v counts down, so v starts at the rectangle's top edge: 1 - (0 +
    // 50) / 100 = 0.5.
    Rect uv = s->uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    EXPECT_FLOAT_EQ(uv.width, 0.5f);
    EXPECT_FLOAT_EQ(uv.height, 0.5f);
}

TEST(SpriteTest, BadArgumentsGiveADiagnostic) {
    test::LogCapture log;
    EXPECT_FALSE(Sprite::Create(nullptr));
    // Zero pixels per unit would mean dividing by zero when sizes are computed. The sprite is
    // still created, with 100 in its place.
    auto s = Sprite::Create(std::make_shared<Texture2D>(2, 2), Rect{0, 0, 2, 2}, {0.5f, 0.5f}, 0.f);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100.f);
    // One line for the null texture and one for the zero scale, so neither call logs twice.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(MaterialTest, ChangesBumpTheVersionAndFloatsDefaultToZero) {
    Material m;
    uint64_t v = m.version();
    m.set_color(Color::white());
    EXPECT_EQ(m.version(), v) << "setting the same tint is no change";
    m.set_color(Color{1, 0, 0, 1});
    m.SetFloat("_Cutout", 0.25f);
    EXPECT_GT(m.version(), v);
    EXPECT_FLOAT_EQ(m.GetFloat("_Cutout"), 0.25f);
    EXPECT_TRUE(m.HasProperty("_Cutout"));
    // Reading a float that was never set is allowed and gives 0.
    EXPECT_FLOAT_EQ(m.GetFloat("_Other"), 0.f);
    auto copy = m.Clone();
    EXPECT_EQ(copy->color(), m.color());
    EXPECT_FLOAT_EQ(copy->GetFloat("_Cutout"), 0.25f);
    // Globals are set on the class rather than on a material, so they are not part of m or its
    // clone.
    Material::SetGlobalFloat("_UnscaledTime", 3.5f);
    EXPECT_FLOAT_EQ(Material::GetGlobalFloat("_UnscaledTime"), 3.5f);
}

TEST(TextureAssetTest, LoadsPngAssetsAsSpritesAt200PixelsPerUnit) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Art");
    std::filesystem::copy_file(
        std::filesystem::path(ZV_TEST_SOURCE_DIR) / "platform/data/quadrants.png",
        dir / "Art/quad.png");
    auto sprite = LoadSpriteAsset(dir.path(), "Art/quad");
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 200.f);
    EXPECT_EQ(sprite->texture->width(), 16);
    // The name is the file name alone, without its folder or extension.
    EXPECT_EQ(sprite->texture->name, "quad");
    test::LogCapture log;
    EXPECT_FALSE(LoadTextureAsset(dir.path(), "Art/missing"));
    EXPECT_TRUE(log.Contains("Art/missing"));

    // Through the resource cache: one load per path, shared by every caller.
    Resources::SetRoot(dir.path());
    std::shared_ptr<const Sprite> a = Resources::Load<Sprite>("Art/quad");
    std::shared_ptr<const Sprite> b = Resources::Load<Sprite>("Art/quad");
    ASSERT_TRUE(a);
    // Compares the pointers, not the contents: the second Load must return the very same object.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(Resources::Load<Texture2D>("Art/quad"));
    EXPECT_FALSE(Resources::Load<Texture2D>("Art/missing"));
    // The cache lives as long as the process, so it is emptied here to keep assets from this
    // temporary folder away from later tests.
    Resources::Clear();
}

// A 4 x 2 picture: the bottom row opaque red, the top row half-transparent blue.
std::vector<uint8_t> TwoRowPng() {
    // Rows are given bottom first. The top row's alphas are 128, 64, 0 and 255 from left to right,
    // so tests can tell which column an alpha read came from.
    std::vector<uint8_t> px = {255, 0,   0, 255, 255, 0, 0, 255, 255, 0,  0,
                               255, 255, 0, 0,   255, 0, 0, 255, 128, 0,  0,
                               255, 64,  0, 0,   255, 0, 0, 0,   255, 255};
    std::string error;
    return EncodePng(px, 4, 2, TextureFormat::RGBA32, error);
}

// GoogleTest builds a new fixture for each test, so every one of them starts with a freshly
// written pic.png and can add more files through Write.
class AssetPixelsTest : public ::testing::Test {
  protected:
    void SetUp() override { Write("pic", TwoRowPng()); }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anything loads it.
        std::ofstream(dir / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    test::TempDir dir;
};

TEST_F(AssetPixelsTest, APictureIsSizedAtOnceDecodedOnFirstUseAndKeepsOnlyItsAlpha) {
    auto t = LoadTextureAsset(dir.path(), "pic");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    EXPECT_FALSE(t->isReadable());
    EXPECT_TRUE(t->decodePending());
    // 4 x 2 pixels at 4 bytes are 32. Reading rawData() is itself the trigger for the decode,
    // which is why decodePending() has to be checked before it.
    ASSERT_EQ(t->rawData().size(), 32u) << "the backend's read decodes it";
    EXPECT_FALSE(t->decodePending());
    EXPECT_EQ(t->rawData()[0], 255);
    // Frees the colours but keeps the alpha values, so the GetAlpha calls below still answer while
    // rawData() is empty.
    t->UploadDone();
    EXPECT_TRUE(t->rawData().empty());
    EXPECT_EQ(t->GetAlpha(0, 0), 255);
    EXPECT_EQ(t->GetAlpha(1, 1), 64);
    EXPECT_EQ(t->GetAlpha(2, 1), 0);
    EXPECT_EQ(t->GetAlpha(9, 9), 255) << "clamped to the edge";
}

TEST_F(AssetPixelsTest, AnOpaquePictureAnswersAlphaWithoutKeepingAnyPlane) {
    std::vector<uint8_t> px(4 * 4 * 3, 90);
    std::string error;
    Write("opaque", EncodePng(px, 4, 4, TextureFormat::RGB24, error));
    auto t = LoadTextureAsset(dir.path(), "opaque");
    ASSERT_TRUE(t);
    // Decodes before the upload is reported. The list holds plain pointers, so the caller's shared
    // pointers must keep the textures alive during the call.
    Texture2D::DecodeAll(std::vector<const Texture2D*>{t.get()});
    t->UploadDone();
    EXPECT_EQ(t->GetAlpha(3, 3), 255);
    // The bilinear read gives alpha from 0 to 1, while GetAlpha gives 0 to 255.
    EXPECT_FLOAT_EQ(t->GetAlphaBilinear(0.5f, 0.5f), 1.f);
}

TEST_F(AssetPixelsTest, AlphaReadsMatchTheColourReadsOfAReadableCopy) {
    auto readable = LoadTextureAsset(dir.path(), "pic", AssetPixels::Readable);
    auto dropped = LoadTextureAsset(dir.path(), "pic");
    ASSERT_TRUE(readable && dropped);
    EXPECT_TRUE(readable->isReadable());
    EXPECT_EQ(readable->GetPixel32(1, 1), (Color32{0, 0, 255, 64}));
    dropped->DecodeInBackground();
    ASSERT_FALSE(dropped->rawData().empty()) << "waits for the background decode";
    dropped->UploadDone();
    // The points cover blends and clamped edges. For example (0.37, 0.5) on 4 x 2 pixels maps to x
    // = 0.98 and y = 0.5, which mixes two columns and takes half of each row.
    for (Vector2 uv : {Vector2{0.1f, 0.2f}, Vector2{0.37f, 0.5f}, Vector2{0.5f, 0.75f},
                       Vector2{0.9f, 0.9f}, Vector2{0.f, 1.f}})
        EXPECT_FLOAT_EQ(dropped->GetAlphaBilinear(uv.x, uv.y),
                        readable->GetPixelBilinear(uv.x, uv.y).a)
            << uv.x << ", " << uv.y;
    test::LogCapture log;
    EXPECT_EQ(dropped->GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("is not readable"));
}

TEST_F(AssetPixelsTest, LoadedPicturesDecodeAheadOfTheirFirstDrawOneAtATimeOldestFirst) {
    auto first = LoadTextureAsset(dir.path(), "pic");
    auto dropped = LoadTextureAsset(dir.path(), "pic");
    auto last = LoadTextureAsset(dir.path(), "pic");
    ASSERT_TRUE(first && dropped && last);
    dropped.reset();  // let go of before its turn: passed over, not touched
    // Pictures other tests left loaded may come first; each call starts one once the last
    // one started has finished.
    auto startUntil = [](const Texture2D& t) {
        // Gives up after 5000 rounds of at least a millisecond, so a decode that never starts
        // fails the test instead of hanging it. The flag is checked right after each call, because
        // a further call could already start the next picture.
        for (int i = 0; i < 5000 && !t.decodingInBackground(); ++i) {
            Texture2D::DecodeAhead(1);
            if (!t.decodingInBackground())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return t.decodingInBackground();
    };
    ASSERT_TRUE(startUntil(*first));
    EXPECT_FALSE(last->decodingInBackground()) << "one at a time, the oldest first";
    // Nobody has read the first picture yet. Its finished decode must not hold up the queue, which
    // moves on past the released one to the last.
    ASSERT_TRUE(startUntil(*last));
    EXPECT_EQ(first->rawData().size(), 32u);
    ASSERT_EQ(last->rawData().size(), 32u);
    EXPECT_EQ(last->rawData()[0], 255);
    auto inFlight = LoadTextureAsset(dir.path(), "pic");
    ASSERT_TRUE(startUntil(*inFlight));
    inFlight.reset();  // waits for its decode instead of leaving it writing freed memory
}

TEST_F(AssetPixelsTest, PicturesDecodedAheadAndNotShownSoonAreLetGoAndStillDrawLater) {
    using Clock = std::chrono::steady_clock;
    auto kept = LoadTextureAsset(dir.path(), "pic");
    auto shown = LoadTextureAsset(dir.path(), "pic");
    ASSERT_TRUE(kept && shown);
    Clock::time_point start = Clock::now();
    for (int i = 0; i < 5000 && !shown->decodingInBackground(); ++i) {
        // The same time is passed in every round, so the waiting measured later counts from a
        // known moment and not from how long this loop took.
        Texture2D::DecodeAhead(2, start);
        if (!shown->decodingInBackground())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(kept->decodingInBackground() && shown->decodingInBackground());
    // Reading takes over the decoded pixels, and the upload reported next exempts this picture
    // from being let go.
    ASSERT_EQ(shown->rawData().size(), 32u);
    shown->UploadDone();  // drawn: its pixels went to the GPU
    // Not drawn: once its decode has ended, it is let go after two seconds, not after one.
    bool letGo = false;
    // The times are made up, but the decode runs on a real thread, and a picture can be let go
    // only after its decode has ended. Both calls are therefore repeated until that happens.
    for (int i = 0; i < 5000 && !letGo; ++i) {
        Texture2D::DecodeAhead(2, start + std::chrono::seconds(1));
        ASSERT_TRUE(kept->decodingInBackground()) << "a second is not long enough to let go";
        Texture2D::DecodeAhead(2, start + std::chrono::seconds(3));
        letGo = !kept->decodingInBackground();
        if (!letGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(letGo);
    EXPECT_TRUE(kept->decodePending()) << "back to waiting for its first draw";
    // Letting go dropped only the decoded pixels, so this read decodes again and must give the
    // full 32 bytes.
    ASSERT_EQ(kept->rawData().size(), 32u) << "decoded again from the kept file";
    EXPECT_EQ(kept->rawData()[0], 255);
    EXPECT_EQ(shown->GetAlpha(1, 1), 64) << "an uploaded picture is not touched";
}

TEST_F(AssetPixelsTest, PicturesDecodedAheadAndNotShownHoldABoundedAmount) {
    // 2600 x 2600 RGBA is 26 MiB, over the budget alone: one such picture at a time.
    std::vector<uint8_t> px(2600 * 2600 * 4, 200);
    std::string error;
    Write("big", EncodePng(px, 2600, 2600, TextureFormat::RGBA32, error));
    auto first = LoadTextureAsset(dir.path(), "big");
    auto second = LoadTextureAsset(dir.path(), "big");
    ASSERT_TRUE(first && second);
    for (int i = 0; i < 5000 && !first->decodingInBackground(); ++i) {
        Texture2D::DecodeAhead(2);
        if (!first->decodingInBackground())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A picture larger than the whole budget still starts when nothing else is held; otherwise it
    // could never be decoded ahead.
    ASSERT_TRUE(first->decodingInBackground());
    // The argument would allow a second decode, so only the memory budget can hold this one back.
    Texture2D::DecodeAhead(2);
    EXPECT_FALSE(second->decodingInBackground()) << "over the budget: waits";
    // Waits for the decode to end, but the pixels count against the budget until UploadDone frees
    // them.
    ASSERT_EQ(first->rawData().size(), px.size());
    first->UploadDone();
    Texture2D::DecodeAhead(2);
    EXPECT_TRUE(second->decodingInBackground()) << "the first one's pixels went to the GPU";
}

TEST_F(AssetPixelsTest, APictureCorruptPastItsHeaderDecodesToNothingWithALine) {
    std::vector<uint8_t> bytes = TwoRowPng();
    // The closing IEND chunk of a PNG takes 12 of these bytes, so the cut reaches 8 bytes into the
    // chunk before it, while the header at the start stays whole.
    bytes.resize(bytes.size() - 20);  // the image data and its end are cut off
    Write("cut", bytes);
    auto cut = LoadTextureAsset(dir.path(), "cut");
    auto good = LoadTextureAsset(dir.path(), "pic");
    ASSERT_TRUE(cut && good) << "the headers are fine";
    test::LogCapture log;
    // The broken picture is listed twice and around the good one: duplicates must be harmless, and
    // one failure must not stop the rest of the batch.
    Texture2D::DecodeAll(std::vector<const Texture2D*>{cut.get(), good.get(), cut.get()});
    EXPECT_TRUE(log.Contains("cannot decode 'cut'"));
    EXPECT_TRUE(cut->rawData().empty()) << "drawn as nothing";
    // A picture that failed to decode reads as fully transparent, not as opaque.
    EXPECT_EQ(cut->GetAlpha(0, 0), 0);
    EXPECT_EQ(good->rawData().size(), 32u);
}

TEST_F(AssetPixelsTest, TheBuildsPremultipliedMarkerCountsOnlyUnderTheAssetFolder) {
    // Half-transparent blue, premultiplied: 128 of blue at 128 of alpha.
    std::vector<uint8_t> px = {0, 0, 128, 128, 0, 0, 0, 0, 200, 100, 50, 255, 0, 0, 0, 0};
    std::string error;
    std::vector<uint8_t> marked =
        test::WithPremultipliedMarker(EncodePng(px, 2, 2, TextureFormat::RGBA32, error));
    EXPECT_TRUE(HasPremultipliedMarker(marked));
    EXPECT_FALSE(HasPremultipliedMarker(TwoRowPng()));
    Write("marked", marked);

    auto drawn = LoadTextureAsset(dir.path(), "marked");
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->rawData().size(), 16u);
    EXPECT_TRUE(drawn->premultiplied()) << "uploaded as it is";
    // Byte 2 is the blue of the first pixel, still 128 because the premultiplied values are handed
    // over unchanged.
    EXPECT_EQ(drawn->rawData()[2], 128);

    auto readable = LoadTextureAsset(dir.path(), "marked", AssetPixels::Readable);
    ASSERT_TRUE(readable);
    EXPECT_FALSE(readable->premultiplied());
    // Dividing the alpha back out gives 128 * 255 / 128 = 255 for blue. The pixel checked next has
    // alpha 255, so the same step leaves it as it was.
    EXPECT_EQ(readable->GetPixel32(0, 0), (Color32{0, 0, 255, 128})) << "straight for readers";
    EXPECT_EQ(readable->GetPixel32(0, 1), (Color32{200, 100, 50, 255}));

    // The same bytes from anywhere else (a photo, a saved drawing) are taken as they say.
    auto other = Texture2D::FromBytes(marked);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->premultiplied());
    EXPECT_EQ(other->GetPixel32(0, 0), (Color32{0, 0, 128, 128}));
}

TEST(AssetUploadLevelTest, HalvesOnlyWhatStaysAsLargeAsTheScreenAndItsOwnDrawnSize) {
    struct Case {
        AssetDisplay display;
        int width, height;
        int level;
    };
    // Traced for 6400 x 2880 at 0.25: two halvings give 1600 x 720, which still covers 1280 x 720.
    // From 3200 x 1440 the second halving would give 800 x 360, so it stops at one.
    const Case cases[] = {
        {{}, 3200, 1440, 0},                   // nothing set: full size
        {{1280, 720, 0.5f}, 3200, 1440, 1},    // the cover background, drawn at 1600 x 720
        {{1280, 720, 0.5f}, 2000, 1000, 0},    // halved it would be below the screen's height
        {{1280, 720, 0.5f}, 400, 400, 0},      // a button
        {{1280, 720, 0.25f}, 6400, 2880, 2},   // four texels per screen pixel, twice as large
        {{1280, 720, 0.25f}, 3200, 1440, 1},   // ... stops at the screen's size
        {{2400, 1080, 0.75f}, 3200, 1440, 0},  // more than half a screen pixel per texel
        {{640, 360, 1.f}, 3200, 1440, 0},      // drawn larger than its pixels
    };
    for (const Case& c : cases) {
        SetAssetDisplay(c.display);
        EXPECT_EQ(AssetUploadLevel(c.width, c.height), c.level)
            << c.width << "x" << c.height << " on " << c.display.width << "x" << c.display.height
            << " at " << c.display.screenPixelsPerTexel;
    }
    // The display setting is shared by the process, so it goes back to the default, under which
    // pictures load at full size in later tests.
    SetAssetDisplay({});
}

TEST_F(AssetPixelsTest, AnOversizedHeaderIsRefusedAtLoad) {
    std::vector<uint8_t> bytes = TwoRowPng();
    // The width follows 8 signature bytes, 4 of chunk length and 4 of chunk type, highest byte
    // first. Changing its first byte turns 4 into 0x7f000004, over two thousand million pixels.
    bytes[16] = 0x7f;  // width far past the limit
    Write("huge", bytes);
    test::LogCapture log;
    // Unlike damaged image data, which shows only when decoded, a bad size is caught while
    // loading, before any memory is set aside for pixels.
    EXPECT_FALSE(LoadTextureAsset(dir.path(), "huge"));
    EXPECT_TRUE(log.Contains("larger than allowed"));
}

}  // namespace
}  // namespace zv
