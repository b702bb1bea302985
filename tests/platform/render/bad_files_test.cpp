// Damaged and hostile picture files, loaded the ways the app loads pictures: from bytes, and
// by listing a folder of saved pictures and loading each. Each must be refused with one
// diagnostic line, without a crash and without a large allocation.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "platform/services/files.h"
#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

const fs::path BAD_DIR = fs::path(ZV_TEST_SOURCE_DIR) / "platform" / "data" / "bad";
// Far below what any of the files claims (60000 x 60000 RGBA is 14.4 GB), far above what
// refusing one needs.
constexpr rlim_t MEMORY_BUDGET = rlim_t{64} << 20;

struct BadFile {
    const char* name;
    const char* reason;  // part of the diagnostic line
};
void PrintTo(const BadFile& f, std::ostream* out) {
    *out << f.name;
}

const BadFile BAD_FILES[] = {
    {"huge_60000x60000.png", "larger than allowed"},
    // Starts like a small JPEG, holds an SVG that asks for a huge canvas.
    {"jpeg_header_svg_body.jpg", "JPEG"},
    {"not_an_image.png", "not a PNG or JPEG"},
    {"truncated.png", "PNG"},
    {"zero_bytes.png", "no image data"},
};

std::size_t VirtualMemoryInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// Runs `work` in a child process whose address space may grow by MEMORY_BUDGET at most; an
// allocation beyond it fails there and kills the child. True when the child finished.
bool FitsMemoryBudget(const std::function<void()>& work) {
    std::size_t inUse = VirtualMemoryInUse();
    if (inUse == 0) return false;
    pid_t child = fork();
    if (child == 0) {
        rlimit limit{inUse + MEMORY_BUDGET, inUse + MEMORY_BUDGET};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        // The child must never get back into the test runner, which would carry on there.
        try {
            work();
        } catch (...) {
            _exit(4);
        }
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<uint8_t> Bytes(const fs::path& file) {
    std::optional<std::vector<uint8_t>> bytes = ReadFile(file);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// The volatile write keeps the compiler from leaving the allocation out.
void Allocate(std::size_t bytes) {
    std::vector<uint8_t> block(bytes);
    volatile uint8_t* last = block.data() + bytes - 1;
    *last = 1;
}

TEST(BadFiles, TheMemoryBudgetCatchesALargeAllocation) {
    EXPECT_TRUE(FitsMemoryBudget([] { Allocate(std::size_t{1} << 20); }));
    EXPECT_FALSE(FitsMemoryBudget([] { Allocate(std::size_t{1} << 30); }));
}

class BadFileTest : public ::testing::TestWithParam<BadFile> {
  protected:
    test::LogCapture log;
};

TEST_P(BadFileTest, LoadImageRefusesWithOneLineAndKeepsTheTexture) {
    std::vector<uint8_t> bytes = Bytes(BAD_DIR / GetParam().name);
    ASSERT_TRUE(fs::exists(BAD_DIR / GetParam().name));
    Texture2D texture(3, 2);
    texture.Fill({1, 2, 3, 255});
    EXPECT_FALSE(texture.LoadImage(bytes));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(GetParam().reason), std::string::npos) << log.lines[0];
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.GetPixel32(2, 1), (Color32{1, 2, 3, 255}));
    EXPECT_TRUE(FitsMemoryBudget([&] { Texture2D(1, 1).LoadImage(bytes); }));
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(BAD_FILES), [](const auto& info) {
    std::string name = fs::path(info.param.name).stem().string();
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

// A folder of saved pictures where some files are damaged: the good one loads, every bad one
// is skipped with a line of its own.
TEST(BadFiles, ListingAFolderLoadsTheGoodAndSkipsTheBad) {
    test::TempDir dir;
    // The screens list PNG files; a damaged picture may carry any content under that name.
    for (const BadFile& f : BAD_FILES)
        fs::copy_file(BAD_DIR / f.name, dir.path() / fs::path(f.name).replace_extension(".png"));
    Texture2D good(4, 2);
    good.Fill({200, 100, 50, 255});
    ASSERT_TRUE(WriteFileAtomic(dir / "good.png", good.EncodeToPNG()));
    test::LogCapture log;

    std::vector<fs::path> files = ListFiles(dir.path(), ".png");
    ASSERT_EQ(files.size(), std::size(BAD_FILES) + 1);
    std::vector<std::string> loaded;
    for (const fs::path& file : files) {
        std::size_t linesBefore = log.lines.size();
        std::shared_ptr<Texture2D> texture = Texture2D::FromFile(file);
        if (texture) {
            loaded.push_back(file.filename().string());
            EXPECT_EQ(log.lines.size(), linesBefore) << file;
        } else {
            EXPECT_EQ(log.lines.size(), linesBefore + 1) << file;
        }
    }
    EXPECT_EQ(loaded, std::vector<std::string>{"good.png"});
    EXPECT_TRUE(FitsMemoryBudget([&] {
        for (const fs::path& file : ListFiles(dir.path(), ".png")) Texture2D::FromFile(file);
    }));
}

}  // namespace
}  // namespace zv
