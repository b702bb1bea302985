#include "pictures/texture_scaler.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/row_slices.h"

namespace zorvani {
namespace {

struct Job {
    std::span<const zv::Color> texColors;
    std::span<zv::Color> newColors;
    int w = 0;   // source width
    int h = 0;   // source height
    int w2 = 0;  // destination width
    float ratioX = 0.f;
    float ratioY = 0.f;
};

zv::Color ColorLerpUnclamped(zv::Color p, zv::Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
}

void PointRows(const Job& job, TextureScaler::ThreadData rows) {
    for (int y = rows.start; y < rows.end; ++y) {
        const float r =
            static_cast<float>(static_cast<int>(job.ratioY * static_cast<float>(y)) * job.w);
        zv::Color* out =
            &job.newColors[static_cast<std::size_t>(y) * static_cast<std::size_t>(job.w2)];
        for (int x = 0; x < job.w2; ++x)
            out[x] =
                job.texColors[static_cast<std::size_t>(r + job.ratioX * static_cast<float>(x))];
    }
}

// A one-pixel-wide or one-pixel-high source has no neighbour to mix with: its edge repeats.
void BilinearRows(const Job& job, TextureScaler::ThreadData rows) {
    auto at = [&job](int x, int y) {
        return job.texColors[static_cast<std::size_t>(std::min(y, job.h - 1)) *
                                 static_cast<std::size_t>(job.w) +
                             static_cast<std::size_t>(std::min(x, job.w - 1))];
    };
    for (int y = rows.start; y < rows.end; ++y) {
        const float sy = static_cast<float>(y) * job.ratioY;
        const int fy = static_cast<int>(std::floor(sy));
        const float ty = sy - static_cast<float>(fy);
        zv::Color* out =
            &job.newColors[static_cast<std::size_t>(y) * static_cast<std::size_t>(job.w2)];
        for (int x = 0; x < job.w2; ++x) {
            const float sx = static_cast<float>(x) * job.ratioX;
            const int fx = static_cast<int>(std::floor(sx));
            const float tx = sx - static_cast<float>(fx);
            out[x] =
                ColorLerpUnclamped(ColorLerpUnclamped(at(fx, fy), at(fx + 1, fy), tx),
                                   ColorLerpUnclamped(at(fx, fy + 1), at(fx + 1, fy + 1), tx), ty);
        }
    }
}

int ThreadCount() {
    return TextureScaler::threadLimit > 0 ? TextureScaler::threadLimit
                                          : static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

void TextureScaler::Point(zv::Texture2D& tex, int newWidth, int newHeight) {
    ThreadedScale(tex, newWidth, newHeight, false);
}

void TextureScaler::Bilinear(zv::Texture2D& tex, int newWidth, int newHeight) {
    ThreadedScale(tex, newWidth, newHeight, true);
}

void TextureScaler::ThreadedScale(zv::Texture2D& tex, int newWidth, int newHeight,
                                  bool useBilinear) {
    if (newWidth < 1 || newHeight < 1 || tex.width() < 1 || tex.height() < 1) {
        zv::Log("Texture scale refused: " + std::to_string(tex.width()) + "x" +
                std::to_string(tex.height()) + " to " + std::to_string(newWidth) + "x" +
                std::to_string(newHeight));
        return;
    }
    if (!tex.isReadable()) {
        zv::Log("Texture scale refused: " + tex.name + " keeps no pixels");
        return;
    }
    const std::vector<zv::Color> texColors = tex.GetPixels();
    std::vector<zv::Color> newColors(static_cast<std::size_t>(newWidth) *
                                     static_cast<std::size_t>(newHeight));
    Job job{texColors, newColors, tex.width(), tex.height(), newWidth, 0.f, 0.f};
    if (useBilinear) {
        job.ratioX = static_cast<float>(tex.width() - 1) / static_cast<float>(newWidth);
        job.ratioY = static_cast<float>(tex.height() - 1) / static_cast<float>(newHeight);
    } else {
        job.ratioX = static_cast<float>(tex.width()) / static_cast<float>(newWidth);
        job.ratioY = static_cast<float>(tex.height()) / static_cast<float>(newHeight);
    }
    // One slice per processor (at most one per row); any split gives the same pixels.
    zv::ForEachRowSlice(newHeight, ThreadCount(), [&job, useBilinear](int first, int end) {
        useBilinear ? BilinearRows(job, {first, end}) : PointRows(job, {first, end});
    });

    tex.Resize(newWidth, newHeight);
    tex.SetPixels(newColors);
    tex.Apply();
}

}  // namespace zorvani
