#include "pictures/texture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/row_slices.h"

namespace zorvani {
namespace {

// The pixels are read and written as bytes (RGB or RGBA, as the texture stores them): a scale
// of a large capture then costs little more than copying it.
struct Job {
    std::span<const std::uint8_t> texColors;
    std::span<std::uint8_t> newColors;
    int bpp = 4;
    int w = 0;   // source width
    int h = 0;   // source height
    int w2 = 0;  // destination width
    float ratioX = 0.f;
    float ratioY = 0.f;
    // Per destination column, worked out once for every row: ratioX * x for nearest-pixel
    // sampling, the two source columns' byte offsets and the weight for bilinear sampling.
    std::span<const float> columnX;
    struct Column {
        std::size_t left = 0;
        std::size_t right = 0;
        float tx = 0.f;
    };
    std::span<const Column> columns;
};

std::size_t PixelOffset(int index, int bpp) {
    return static_cast<std::size_t>(index) * static_cast<std::size_t>(bpp);
}

template <int BPP>
void PointRowsOf(const Job& job, TextureScaler::ThreadData rows) {
    const std::uint8_t* source = job.texColors.data();
    for (int y = rows.start; y < rows.end; ++y) {
        const float r =
            static_cast<float>(static_cast<int>(job.ratioY * static_cast<float>(y)) * job.w);
        std::uint8_t* out = &job.newColors[PixelOffset(y * job.w2, BPP)];
        for (int x = 0; x < job.w2; ++x) {
            const std::uint8_t* in =
                source +
                PixelOffset(static_cast<int>(r + job.columnX[static_cast<std::size_t>(x)]), BPP);
            for (int c = 0; c < BPP; ++c) out[x * BPP + c] = in[c];
        }
    }
}

void PointRows(const Job& job, TextureScaler::ThreadData rows) {
    job.bpp == 3 ? PointRowsOf<3>(job, rows) : PointRowsOf<4>(job, rows);
}

// mix(p, q, t) = p + (q - p) * t without clamping t, on the byte scale of the channel; the
// result is rounded to the nearest byte, as a colour set on a texture is.
float Mix(float p, float q, float t) {
    return p + (q - p) * t;
}
// Half away from zero, as lround, for the non-negative values a channel holds.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
}

// A one-pixel-wide or one-pixel-high source has no neighbour to mix with: its edge repeats.
template <int BPP>
void BilinearRowsOf(const Job& job, TextureScaler::ThreadData rows) {
    const std::uint8_t* source = job.texColors.data();
    for (int y = rows.start; y < rows.end; ++y) {
        const float sy = static_cast<float>(y) * job.ratioY;
        const int fy = static_cast<int>(std::floor(sy));
        const float ty = sy - static_cast<float>(fy);
        const std::uint8_t* rowA = source + PixelOffset(std::min(fy, job.h - 1) * job.w, BPP);
        const std::uint8_t* rowB = source + PixelOffset(std::min(fy + 1, job.h - 1) * job.w, BPP);
        std::uint8_t* out = &job.newColors[PixelOffset(y * job.w2, BPP)];
        for (int x = 0; x < job.w2; ++x) {
            const Job::Column& column = job.columns[static_cast<std::size_t>(x)];
            const std::uint8_t* a0 = rowA + column.left;
            const std::uint8_t* a1 = rowA + column.right;
            const std::uint8_t* b0 = rowB + column.left;
            const std::uint8_t* b1 = rowB + column.right;
            for (int c = 0; c < BPP; ++c)
                out[x * BPP + c] =
                    ToByte(Mix(Mix(a0[c], a1[c], column.tx), Mix(b0[c], b1[c], column.tx), ty));
        }
    }
}

void BilinearRows(const Job& job, TextureScaler::ThreadData rows) {
    job.bpp == 3 ? BilinearRowsOf<3>(job, rows) : BilinearRowsOf<4>(job, rows);
}

// Starting a thread costs about as much as scaling a few hundred thousand pixels, so a small
// picture is left to fewer threads than there are processors; a set limit is taken as it is.
constexpr long MIN_PIXELS_PER_THREAD = 1L << 18;

int ThreadCount(int newWidth, int newHeight) {
    if (TextureScaler::threadLimit > 0) return TextureScaler::threadLimit;
    const long pixels = static_cast<long>(newWidth) * static_cast<long>(newHeight);
    const long useful = std::max(1L, pixels / MIN_PIXELS_PER_THREAD);
    return static_cast<int>(
        std::min(useful, static_cast<long>(std::max(1u, std::thread::hardware_concurrency()))));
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
    const int bpp = tex.bytesPerPixel();
    // The workers read the texture's own pixels; it is resized only once they are done.
    std::span<const std::uint8_t> texColors = tex.rawData();
    std::vector<std::uint8_t> newColors(static_cast<std::size_t>(newWidth) *
                                        static_cast<std::size_t>(newHeight) *
                                        static_cast<std::size_t>(bpp));
    Job job{texColors, newColors, bpp, tex.width(), tex.height(), newWidth, 0.f, 0.f};
    if (useBilinear) {
        job.ratioX = static_cast<float>(tex.width() - 1) / static_cast<float>(newWidth);
        job.ratioY = static_cast<float>(tex.height() - 1) / static_cast<float>(newHeight);
    } else {
        job.ratioX = static_cast<float>(tex.width()) / static_cast<float>(newWidth);
        job.ratioY = static_cast<float>(tex.height()) / static_cast<float>(newHeight);
    }
    std::vector<float> columnX;
    std::vector<Job::Column> columns;
    if (useBilinear) {
        columns.resize(static_cast<std::size_t>(newWidth));
        for (int x = 0; x < newWidth; ++x) {
            const float sx = static_cast<float>(x) * job.ratioX;
            const int fx = static_cast<int>(std::floor(sx));
            columns[static_cast<std::size_t>(x)] = {PixelOffset(std::min(fx, job.w - 1), bpp),
                                                    PixelOffset(std::min(fx + 1, job.w - 1), bpp),
                                                    sx - static_cast<float>(fx)};
        }
        job.columns = columns;
    } else {
        columnX.resize(static_cast<std::size_t>(newWidth));
        for (int x = 0; x < newWidth; ++x)
            columnX[static_cast<std::size_t>(x)] = job.ratioX * static_cast<float>(x);
        job.columnX = columnX;
    }
    // One slice per thread (at most one per row), the workers joined before the pixels are
    // used; any split gives the same pixels.
    zv::ForEachRowSlice(
        newHeight, ThreadCount(newWidth, newHeight), [&job, useBilinear](int first, int end) {
            useBilinear ? BilinearRows(job, {first, end}) : PointRows(job, {first, end});
        });

    tex.Resize(newWidth, newHeight);
    std::span<std::uint8_t> pixels = tex.mutableRawData();
    std::copy(newColors.begin(), newColors.end(), pixels.begin());
    tex.MarkChanged({0, 0, newWidth, newHeight});
    tex.Apply();
}

}  // namespace zorvani
