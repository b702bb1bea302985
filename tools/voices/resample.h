// Sample-rate conversion for the voice clips (espeak-ng speaks at 22050 Hz, the game plays 44100).
// It leaves out real-time use and multi-channel audio: one mono buffer in, one out.
#pragma once

#include <vector>

namespace zvtools {

// Windowed-sinc interpolation with its cutoff at the lower of the two Nyquist frequencies.
std::vector<float> Resample(const std::vector<float>& input, int inputRate, int outputRate);

}  // namespace zvtools
