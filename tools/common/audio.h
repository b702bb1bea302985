// Float sample buffers for the sound tools: levels, fades, mixing and 16-bit WAV output.
// It leaves out synthesis and decoding; the tools make their sound and only write it here.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zvtools {

constexpr int SAMPLE_RATE = 44100;

struct AudioBuffer {
    int channels = 2;
    int sampleRate = SAMPLE_RATE;
    std::vector<float> samples;  // interleaved, nominal range -1..1

    static AudioBuffer Silence(int channels, double seconds);
    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    double Seconds() const { return static_cast<double>(Frames()) / sampleRate; }
};

double PeakOf(const AudioBuffer& buffer);
double DbToGain(double db);

// Scales so the loudest sample sits at peakDb (dBFS); a silent buffer is an error.
void NormalisePeak(AudioBuffer& buffer, double peakDb, const std::string& what);

// RMS in dBFS of the loudest `window` seconds: close to how loud a short effect sounds.
double ShortTermRmsDb(const AudioBuffer& buffer, double window);

// RMS in dBFS of the first `window` seconds (channels mixed): how loud a struck note sounds,
// where its peak says only how sharp the strike is.
double OnsetRmsDb(const AudioBuffer& buffer, double window);

// Scales so the first `window` seconds reach targetDb, unless that would push the peak above
// ceilingDb; notes of different instruments then sound about equally loud.
void NormaliseOnsetLoudness(AudioBuffer& buffer, double targetDb, double window, double ceilingDb,
                            const std::string& what);

// Scales so the loudest window reaches targetDb, unless that would push the peak above
// ceilingDb; effects of different kinds then sound about equally loud.
void NormaliseLoudness(AudioBuffer& buffer, double targetDb, double ceilingDb,
                       const std::string& what);

// Raised-cosine ramps, so a clip starts and ends without a click.
void FadeIn(AudioBuffer& buffer, double seconds);
void FadeOut(AudioBuffer& buffer, double seconds);

void Resize(AudioBuffer& buffer, double seconds);

// Adds source into target at a frame offset; the channel counts must match.
void MixInto(AudioBuffer& target, const AudioBuffer& source, std::size_t frameOffset, double gain);

void WriteWav16(const std::filesystem::path& path, const AudioBuffer& buffer);

}  // namespace zvtools
