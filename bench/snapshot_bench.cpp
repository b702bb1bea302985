// A drawing's snapshot on a 2400 x 1080 screen: the drawing area (2112 x 950 pixels, the page at
// that size) copied from the screen, reduced with nearest-pixel sampling and copied again for
// the small picture, reduced bilinearly, and both written as PNG files; on all processors and on
// two. The screen is a stand-in device that hands over a drawing-like frame (the GPU's read-back
// is the driver's, not ours). And the scaler alone against a plain copy of the same bytes.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pictures/file_system.h"
#include "pictures/screenshoot.h"
#include "pictures/texture_scaler.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace {

constexpr int AREA_W = 2112;  // the 1000-unit page at 0.88 on a 1080-pixel-high screen
constexpr int AREA_H = 950;

// Paper with a few bands of colour and ink lines: compresses like a child's drawing.
std::vector<zv::Color32> DrawingLike(int w, int h) {
    std::vector<zv::Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h),
                                    {255, 248, 236, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            zv::Color32& p = pixels[static_cast<std::size_t>(y) * w + x];
            if ((x / 40 + y / 60) % 7 == 0) p = {124, 200, 74, 255};
            if ((x + 2 * y) % 97 < 5) p = {46, 35, 70, 255};
        }
    return pixels;
}

class FrameDevice : public zv::RenderDevice {
  public:
    FrameDevice() : frame(DrawingLike(2400, 1080)) {}
    bool ReadPixels(const zv::RenderTexture*, zv::RectInt rect,
                    std::vector<zv::Color32>& out) override {
        out.resize(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
        for (int y = 0; y < rect.height; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y) * rect.width],
                        &frame[static_cast<std::size_t>(rect.y + y) * 2400 + rect.x],
                        static_cast<std::size_t>(rect.width) * sizeof(zv::Color32));
        return true;
    }
    bool DrawToTarget(const zv::RenderTexture&, const zv::DrawList&,
                      std::optional<zv::Color>) override {
        return true;
    }
    std::vector<zv::Color32> frame;
};

std::shared_ptr<zv::Texture2D> CopyArea() {
    auto texture = std::make_shared<zv::Texture2D>(AREA_W, AREA_H, zv::TextureFormat::RGB24);
    texture->ReadPixels({144, 65, AREA_W, AREA_H}, 0, 0);
    texture->Apply();
    return texture;
}

void BM_SnapshotCaptureScaleAndSave(benchmark::State& state) {
    FrameDevice device;
    zv::RenderDevice::SetCurrent(&device);
    zorvani::TextureScaler::threadLimit = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "zv-snapshot-bench";
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::shared_ptr<zv::Texture2D> full = CopyArea();
        const zv::Vector2Int fullSize =
            zorvani::Screenshoot::FullSize(full->width(), full->height());
        zorvani::TextureScaler::Point(*full, fullSize.x, fullSize.y);
        std::shared_ptr<zv::Texture2D> mini = CopyArea();
        const zv::Vector2Int miniSize =
            zorvani::Screenshoot::MiniSize(mini->width(), mini->height());
        zorvani::TextureScaler::Bilinear(*mini, miniSize.x, miniSize.y);
        const std::vector<std::uint8_t> fullPng = full->EncodeToPNG();
        const std::vector<std::uint8_t> miniPng = mini->EncodeToPNG();
        zorvani::FileSystem::SaveFile((folder / "bench.png").string(), fullPng);
        zorvani::FileSystem::SaveFile((folder / "bench_mini.png").string(), miniPng);
        bytes = fullPng.size() + miniPng.size();
    }
    state.counters["png_KB"] = static_cast<double>(bytes) / 1024.0;
    zorvani::TextureScaler::threadLimit = 0;
    zv::RenderDevice::SetCurrent(nullptr);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SnapshotCaptureScaleAndSave)
    ->Arg(0)
    ->Arg(2)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::unique_ptr<zv::Texture2D> Source() {
    auto texture = std::make_unique<zv::Texture2D>(AREA_W, AREA_H, zv::TextureFormat::RGB24);
    texture->SetPixels32(DrawingLike(AREA_W, AREA_H));
    return texture;
}

// Bytes per second of the source read, against copying the same bytes once: each round puts the
// full-size drawing back (untimed) and scales it with `scale`.
void MeasureScale(benchmark::State& state, void (*scale)(zv::Texture2D&, int, int), int percent) {
    const std::unique_ptr<zv::Texture2D> source = Source();
    zv::Texture2D tex(AREA_W, AREA_H, zv::TextureFormat::RGB24);
    zorvani::TextureScaler::threadLimit = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        tex.Resize(AREA_W, AREA_H);
        std::memcpy(tex.mutableRawData().data(), source->rawData().data(),
                    source->rawData().size());
        state.ResumeTiming();
        scale(tex, AREA_W * percent / 100, AREA_H * percent / 100);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source->rawData().size()));
    zorvani::TextureScaler::threadLimit = 0;
}

void BM_ScaleNearest(benchmark::State& state) {
    MeasureScale(state, zorvani::TextureScaler::Point, 70);
}
BENCHMARK(BM_ScaleNearest)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ScaleBilinear(benchmark::State& state) {
    MeasureScale(state, zorvani::TextureScaler::Bilinear, 15);
}
BENCHMARK(BM_ScaleBilinear)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PlainCopy(benchmark::State& state) {
    const std::unique_ptr<zv::Texture2D> source = Source();
    std::vector<std::uint8_t> copy(source->rawData().size());
    for (auto _ : state) {
        std::memcpy(copy.data(), source->rawData().data(), copy.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(copy.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
