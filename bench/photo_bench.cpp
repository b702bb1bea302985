// Bringing in a family photo: a 6000 x 4000 phone JPEG loaded upright at 2048 on its longer
// side, and the 500 x 500 crop written as PNG, as the custom pictures keep it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "pictures/photo_loader.h"
#include "platform/render/image_codec.h"

namespace {

// Soft gradients with fine noise on top compress like a photo, not like a flat drawing.
zv::DecodedImage PhotoLike(int w, int h) {
    zv::DecodedImage image;
    image.width = w;
    image.height = h;
    image.format = zv::TextureFormat::RGB24;
    image.pixels.resize(std::size_t(w) * h * 3);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = static_cast<int>(noise >> 28) - 8;
            uint8_t* p = &image.pixels[(std::size_t(y) * w + x) * 3];
            p[0] = static_cast<uint8_t>(std::clamp(x * 255 / w + n, 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(y * 255 / h + n, 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(128 + n * 3, 0, 255));
        }
    return image;
}

void BM_LoadPhoneJpegTo2048(benchmark::State& state) {
    std::string error;
    const std::vector<uint8_t> jpeg = zorvani::EncodeJpeg(PhotoLike(6000, 4000), 90, error);
    for (auto _ : state) {
        std::optional<zv::DecodedImage> photo = zorvani::LoadPhoto(jpeg, 2048, error);
        benchmark::DoNotOptimize(photo);
    }
    state.counters["jpeg_MB"] = static_cast<double>(jpeg.size()) / 1e6;
}
BENCHMARK(BM_LoadPhoneJpegTo2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveCropAsPng(benchmark::State& state) {
    zv::DecodedImage crop = PhotoLike(500, 500);
    std::string error;
    for (auto _ : state) {
        std::vector<uint8_t> png =
            zv::EncodePng(crop.pixels, crop.width, crop.height, crop.format, error);
        benchmark::DoNotOptimize(png);
    }
}
BENCHMARK(BM_SaveCropAsPng)->Unit(benchmark::kMillisecond);

}  // namespace
