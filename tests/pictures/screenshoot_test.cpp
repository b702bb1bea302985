/*
 * Runs screen captures against a render device that answers with a known pattern, then checks the
 * two textures, the start and end events and the PNG files. The fixture installs that device and
 * points the application folders into a temporary directory. Build creates the component with its
 * area, paths and event recorders. A capture finishes only after simulated time has passed, so
 * tests call Capture, step the clock and then look at the textures or call SavePicture.
 */
#include "pictures/screenshoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "pictures/file_system.h"
#include "pictures/picture_fixture.h"
#include "platform/render/renderer.h"
#include "platform/test_support.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;
using zv::Vector2;

// The screen as a pattern: red is the column, green the row, so a copy shows where it read.
class PatternScreen : public zv::RenderDevice {
  public:
    // Fills out with rect.width * rect.height pixels, starting at row rect.y. Coordinates wrap at
    // 256, so column 256 looks like column 0.
    bool ReadPixels(const zv::RenderTexture*, zv::RectInt rect,
                    std::vector<zv::Color32>& out) override {
        ++reads;
        out.clear();
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x)
                out.push_back({static_cast<std::uint8_t>((rect.x + x) % 256),
                               static_cast<std::uint8_t>((rect.y + y) % 256), 90, 255});
        return true;
    }
    bool DrawToTarget(const zv::RenderTexture&, const zv::DrawList&,
                      std::optional<zv::Color>) override {
        return true;
    }
    // Counts the copies, which tells a test both whether a capture has read the screen yet and how
    // often.
    int reads = 0;
};

TEST(ScreenshootSizeTest, TheFullPictureShrinksFrom1280AndTheSmallOneBy35Or15Percent) {
    struct Case {
        int width, height;
        zv::Vector2Int full, mini;
    };
    // The full picture is scaled by 0.7 from width 1280 on. The small one is scaled by 0.35 below
    // width 1000 and by 0.15 from there on. Fractions are cut off: 1279 * 0.15 = 191.85 gives 191,
    // and 999 * 0.35 = 349.65 gives 349.
    const Case cases[] = {
        {1279, 600, {1279, 600}, {191, 90}}, {1280, 720, {896, 504}, {192, 108}},
        {999, 600, {999, 600}, {349, 210}},  {1000, 600, {1000, 600}, {150, 90}},
        {900, 540, {900, 540}, {315, 189}},  {2400, 1080, {1680, 756}, {360, 162}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Screenshoot::FullSize(c.width, c.height), c.full) << c.width;
        EXPECT_EQ(Screenshoot::MiniSize(c.width, c.height), c.mini) << c.width;
    }
}

class ScreenshootTest : public zv::test::UITest {
  protected:
    ScreenshootTest() {
        zv::RenderDevice::SetCurrent(&screen);
        zv::Application::Configure({(dir / "data").string(), (dir / "cache").string()});
    }
    ~ScreenshootTest() override {
        // The screen member is destroyed right after this body, so the global pointer to it must
        // be cleared first.
        zv::RenderDevice::SetCurrent(nullptr);
        zv::Application::Configure({});
    }

    Screenshoot* Build(Vector2 areaSize) {
        zv::World::BuildGuard guard(world);
        zv::Canvas* canvas = MakeCanvas();
        zv::RectTransform* area = MakeRect("Area", canvas->transform(), {640, 360}, areaSize);
        auto* shot = zv::GameObject::Create("Shot")->AddComponent<Screenshoot>();
        shot->rt = area;
        shot->paths = [this] {
            return PicturePaths{(dir / "data" / "Animals" / "x.png").string(),
                                (dir / "data" / "Animals" / "x_mini.png").string()};
        };
        // Both handlers write to one list, so a test can check the order of the events as well as
        // their number.
        shot->CaptureStartEvent.Subscribe([this] { events.push_back("start"); });
        shot->CaptureEndsEvent.Subscribe([this] { events.push_back("end"); });
        return shot;
    }

    PatternScreen screen;
    zv::test::TempDir dir;
    std::vector<std::string> events;
};

TEST_F(ScreenshootTest, ACaptureCopiesTheAreaTwiceAndShrinksBothAfterThePanelsSlideAway) {
    Screenshoot* shot = Build({1280, 600});
    Step();
    ASSERT_TRUE(shot->Capture());
    EXPECT_EQ(shot->pointx, 0);
    // The area is 600 high and centred at 360, so its lower edge is at 360 - 300 = 60.
    EXPECT_EQ(shot->pointY, 60);
    EXPECT_FLOAT_EQ(shot->widht, 1280.f);
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    StepSeconds(0.2f);
    EXPECT_EQ(screen.reads, 0);  // the panels are still on their way out
    StepSeconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    // One read for the full picture and one for the small one.
    EXPECT_EQ(screen.reads, 2);
    ASSERT_NE(shot->fullTexture, nullptr);
    ASSERT_NE(shot->miniTexture, nullptr);
    // 1280 x 600 times 0.7 is 896 x 420; times 0.15 it is 192 x 90.
    EXPECT_EQ(shot->fullTexture->width(), 896);
    EXPECT_EQ(shot->fullTexture->height(), 420);
    EXPECT_EQ(shot->fullTexture->format(), zv::TextureFormat::RGB24);
    EXPECT_EQ(shot->miniTexture->width(), 192);
    EXPECT_EQ(shot->miniTexture->height(), 90);
    // Nearest-pixel: destination column 1 comes from source column trunc(1 / 0.7) = 1.
    EXPECT_EQ(shot->fullTexture->GetPixel32(1, 0).r, 1);
    // The bottom row of the copy comes from screen row 60, the lower edge of the area.
    EXPECT_EQ(shot->fullTexture->GetPixel32(0, 0).g, 60);
}

TEST_F(ScreenshootTest, APressWhileACaptureRunsIsIgnored) {
    Screenshoot* shot = Build({1000, 600});
    Step();
    ASSERT_TRUE(shot->Capture());
    StepSeconds(0.1f);
    EXPECT_FALSE(shot->Capture());
    // Now 0.4 s into the capture, which still refuses a second press.
    StepSeconds(0.3f);
    EXPECT_FALSE(shot->Capture());
    StepSeconds(0.5f);
    // Two reads belong to a single capture, so the refused presses started nothing.
    EXPECT_EQ(screen.reads, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(shot->miniTexture->width(), 150);
    EXPECT_TRUE(shot->Capture());  // the next one is welcome
}

TEST_F(ScreenshootTest, SavingWritesBothPngFilesInTheCategoryFolder) {
    Screenshoot* shot = Build({900, 540});
    Step();
    shot->Capture();
    StepSeconds(1.f);
    // No step here creates the Animals folder, so the save has to make it.
    ASSERT_TRUE(shot->SavePicture());
    auto full = FileSystem::LoadTexture((dir / "data" / "Animals" / "x.png").string(), false);
    auto mini = FileSystem::LoadTexture((dir / "data" / "Animals" / "x_mini.png").string(), false);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(full->width(), 900);
    // 900 is below both limits: the full picture keeps its size and the small one is 900 * 0.35 =
    // 315 wide.
    EXPECT_EQ(mini->width(), 315);
    // 8-bit RGB without alpha: the header's colour type is 2.
    auto bytes = FileSystem::LoadFile((dir / "data" / "Animals" / "x.png").string());
    // A PNG has an 8-byte signature, 8 bytes of chunk length and type, then width and height of 4
    // bytes each. Bit depth is therefore byte 24 and colour type byte 25.
    ASSERT_TRUE(bytes && bytes->size() > 26);
    EXPECT_EQ((*bytes)[24], 8);
    EXPECT_EQ((*bytes)[25], 2);
}

// A folder where the picture should go makes the write fail whoever runs the tests.
TEST_F(ScreenshootTest, ASaveThatCannotWriteKeepsTheOlderFilesAndSaysSo) {
    Screenshoot* shot = Build({900, 540});
    Step();
    shot->Capture();
    StepSeconds(1.f);
    fs::create_directories(dir / "data" / "Animals" / "x.png");
    const std::vector<std::uint8_t> older = Png({1, 2, 3, 255});
    ASSERT_TRUE(FileSystem::SaveFile((dir / "data" / "Animals" / "x_mini.png").string(), older));
    // Drops earlier messages, so the check below can only match one from this save.
    logs.clear();
    EXPECT_FALSE(shot->SavePicture());
    EXPECT_TRUE(Logged("could not write"));
    // Only the path of the full picture is blocked, yet the small file must stay unchanged too:
    // the pair is replaced together or not at all.
    EXPECT_EQ(FileSystem::LoadFile((dir / "data" / "Animals" / "x_mini.png").string()), older);
    EXPECT_TRUE(fs::is_directory(dir / "data" / "Animals" / "x.png"));
}

TEST_F(ScreenshootTest, NothingToSaveBeforeACapture) {
    Screenshoot* shot = Build({900, 540});
    Step();
    EXPECT_FALSE(shot->SavePicture());
    // A refused save leaves no empty folder behind.
    EXPECT_FALSE(fs::exists(dir / "data" / "Animals"));
}

}  // namespace
}  // namespace zorvani::testing
