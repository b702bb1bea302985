/*
 * Converts a mono buffer to another sample rate by computing each output sample as a weighted sum
 * of the input samples around its position. The weights are a sinc low-pass shaped by a window
 * that fades to zero at the edges.
 */
#include "resample.h"

#include <cmath>
#include <numbers>

namespace zvtools {

namespace {

// Input samples used on each side of a position; more cost time but sharpen the filter.
constexpr int HALF_TAPS = 24;

double Sinc(double x) {
    return std::fabs(x) < 1e-9 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

// Blackman window over [-HALF_TAPS, HALF_TAPS].
double Window(double x) {
    const double phase = (x / HALF_TAPS + 1.0) / 2.0;
    if (phase <= 0.0 || phase >= 1.0) return 0.0;
    return 0.42 - 0.5 * std::cos(2.0 * std::numbers::pi * phase) +
           0.08 * std::cos(4.0 * std::numbers::pi * phase);
}

}  // namespace

std::vector<float> Resample(const std::vector<float>& input, int inputRate, int outputRate) {
    if (inputRate == outputRate || input.empty()) return input;
    const double step = static_cast<double>(inputRate) / outputRate;
    // From 22050 to 44100 Hz the step is 0.5 and the cutoff 1.0; the opposite way they are 2.0 and
    // 0.5, which limits aliasing.
    const double cutoff = std::min(1.0, 1.0 / step);  // relative to the input's Nyquist
    const auto outputCount =
        static_cast<std::size_t>(std::floor(static_cast<double>(input.size()) / step));
    const auto inputCount = static_cast<long>(input.size());
    std::vector<float> output(outputCount);
    for (std::size_t i = 0; i < outputCount; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto centre = static_cast<long>(std::floor(position));
        double sum = 0.0;
        for (long k = centre - HALF_TAPS + 1; k <= centre + HALF_TAPS; ++k) {
            // Samples beyond either end count as silence.
            if (k < 0 || k >= inputCount) continue;
            const double distance = position - static_cast<double>(k);
            sum += input[static_cast<std::size_t>(k)] * cutoff * Sinc(cutoff * distance) *
                   Window(distance);
        }
        output[i] = static_cast<float>(sum);
    }
    return output;
}

}  // namespace zvtools
