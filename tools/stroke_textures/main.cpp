// zv_stroke_textures: the drawing studio's stroke textures, made from seeded noise.
// Usage: zv_stroke_textures --out-dir <dir>   (writes Crayon, Pencil, Brush, NeonGlow, NeonCore)
//
// Every texture is white with the look in its alpha, so the stroke's colour tints it. u (x)
// runs along the stroke and wraps, v (y) runs across it. The noise lattices repeat across the
// width in whole cells, so the right edge joins the left one without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "svg.h"
#include "tool_common.h"

namespace {

constexpr int LINE_WIDTH = 256;
constexpr int LINE_HEIGHT = 64;
constexpr int NEON_SIZE = 64;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343U ^ y * 0xd8163841U ^ seed * 0xcb1ab31fU;
    h ^= h >> 16U;
    h *= 0x7feb352dU;
    h ^= h >> 15U;
    h *= 0x846ca68bU;
    h ^= h >> 16U;
    return h;
}

double Lattice(int x, int y, std::uint32_t seed) {
    return static_cast<double>(
               Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) &
               0xffffffU) /
           static_cast<double>(0xffffffU);
}

double Smooth(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// Value noise in [0, 1] on a lattice of `cellsU` x `cellsV` cells over the unit square; u wraps
// every cellsU cells, v is clamped, so only the left-right join is seamless.
double Noise(double u, double v, int cellsU, int cellsV, std::uint32_t seed) {
    const double x = u * cellsU;
    const double y = v * cellsV;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const auto wrap = [cellsU](int i) { return ((i % cellsU) + cellsU) % cellsU; };
    const double tx = Smooth(x - fx);
    const double ty = Smooth(y - fy);
    const double a = Lattice(wrap(x0), y0, seed);
    const double b = Lattice(wrap(x0 + 1), y0, seed);
    const double c = Lattice(wrap(x0), y0 + 1, seed);
    const double d = Lattice(wrap(x0 + 1), y0 + 1, seed);
    return std::lerp(std::lerp(a, b, tx), std::lerp(c, d, tx), ty);
}

// A few octaves, each twice as fine and half as strong, normalised back to [0, 1].
double Fractal(double u, double v, int cellsU, int cellsV, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * Noise(u, v, cellsU << i, cellsV << i, seed + static_cast<std::uint32_t>(i));
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

double SmoothStep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Distance from the stroke's middle line: 0 there, 1 at either long edge of the texture.
double Across(double v) {
    return std::abs(v - 0.5) * 2.0;
}

// Waxy crayon: a body with ragged edges, long streaks where the wax skipped, and paper tooth
// showing through as small pale pits.
double Crayon(double u, double v) {
    const double d = Across(v);
    const double wobble = Fractal(u, v < 0.5 ? 0.0 : 1.0, 8, 1, 4, 11) - 0.5;
    const double edge = 0.86 + 0.18 * wobble;
    const double body = SmoothStep(edge, edge - 0.1, d);
    const double streaks = Fractal(u, v, 3, 22, 3, 21);
    const double skips = SmoothStep(0.6, 0.78, Fractal(u, v, 24, 40, 2, 25));
    const double tooth = SmoothStep(0.6, 0.76, Fractal(u, v, 128, 32, 2, 31));
    const double fray = SmoothStep(0.5, 0.95, d) * SmoothStep(0.4, 0.6, Noise(u, v, 96, 24, 35));
    const double wax = 0.98 - 0.26 * SmoothStep(0.45, 0.8, streaks);
    return body * wax * (1.0 - 0.55 * skips) * (1.0 - 0.7 * tooth) * (1.0 - 0.7 * fray);
}

// Graphite: a thin, even core with soft sides and a fine grain all over.
double Pencil(double u, double v) {
    const double d = Across(v);
    const double wobble = Fractal(u, 0.0, 4, 1, 3, 41) - 0.5;
    const double edge = 0.78 + 0.1 * wobble;
    const double body = SmoothStep(edge, edge - 0.4, d);
    const double grain = Fractal(u, v, 128, 32, 2, 51);
    const double streaks = Fractal(u, v, 2, 26, 2, 61);
    return body * (0.5 + 0.42 * grain) * (0.92 - 0.14 * streaks);
}

// Brush: full soft body, a little more paint piled up at the rim, bristle streaks along u.
double Brush(double u, double v) {
    const double d = Across(v);
    const double wobble = Fractal(u, v < 0.5 ? 0.0 : 1.0, 3, 1, 3, 71) - 0.5;
    const double edge = 0.92 + 0.08 * wobble;
    const double body = SmoothStep(edge, edge - 0.14, d);
    const double rim = 0.8 + 0.2 * SmoothStep(0.5, 0.8, d);
    const double bristles = Fractal(u, v, 2, 30, 3, 81);
    return body * rim * (0.84 + 0.16 * bristles);
}

// Neon glow: a soft halo that falls off smoothly to nothing at both edges.
double NeonGlow(double, double v) {
    const double d = Across(v);
    const double falloff = std::exp(-d * d * 5.0) - std::exp(-5.0);
    return std::clamp(falloff / (1.0 - std::exp(-5.0)), 0.0, 1.0);
}

// Neon core: a bright narrow band with a short soft edge.
double NeonCore(double, double v) {
    return SmoothStep(0.4, 0.16, Across(v));
}

struct Texture {
    const char* name;
    int width;
    int height;
    std::function<double(double, double)> alpha;
};

void Write(const std::filesystem::path& folder, const Texture& texture) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(texture.width) *
                                    static_cast<std::size_t>(texture.height) * 4);
    for (int y = 0; y < texture.height; ++y) {
        for (int x = 0; x < texture.width; ++x) {
            // Pixel centres, so the first and last rows sit symmetrically about the middle.
            const double u = (x + 0.5) / texture.width;
            const double v = (y + 0.5) / texture.height;
            const double a = std::clamp(texture.alpha(u, v), 0.0, 1.0);
            auto* pixel = &rgba[(static_cast<std::size_t>(y) * texture.width + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<unsigned char>(std::lround(a * 255.0));
        }
    }
    zvtools::WritePremultipliedPng(folder / (std::string(texture.name) + ".png"), std::move(rgba),
                                   texture.width, texture.height);
}

void Run(const zvtools::Args& args) {
    const std::filesystem::path folder = args.Get("out-dir");
    const std::vector<Texture> textures = {
        {"Crayon", LINE_WIDTH, LINE_HEIGHT, Crayon},  {"Pencil", LINE_WIDTH, LINE_HEIGHT, Pencil},
        {"Brush", LINE_WIDTH, LINE_HEIGHT, Brush},    {"NeonGlow", NEON_SIZE, NEON_SIZE, NeonGlow},
        {"NeonCore", NEON_SIZE, NEON_SIZE, NeonCore},
    };
    for (const Texture& texture : textures) Write(folder, texture);
}

}  // namespace

int main(int argc, char** argv) {
    return zvtools::RunTool("stroke_textures", [&] { Run(zvtools::Args(argc, argv)); });
}
