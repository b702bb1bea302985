/*
 * Builds, levels, shapes, mixes and saves sound buffers for the tools. Samples are floats
 * interleaved by channel, so frame f of channel c sits at f * channels + c, and the functions here
 * change a buffer in place. The loudness functions measure first, then apply one gain to the whole
 * buffer, which keeps the balance between its parts. Nothing is limited to the range -1 to 1 until
 * WriteWav16, so mixing may overshoot and be levelled afterwards.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "tool_common.h"

namespace zvtools {

AudioBuffer AudioBuffer::Silence(int channels, double seconds) {
    AudioBuffer buffer;
    buffer.channels = channels;
    // Rounds to whole frames before multiplying by the channel count, so a buffer never ends
    // partway through a frame.
    buffer.samples.assign(static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE)) * channels,
                          0.0F);
    return buffer;
}

double PeakOf(const AudioBuffer& buffer) {
    double peak = 0.0;
    for (float sample : buffer.samples)
        peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

double DbToGain(double db) {
    // Amplitude decibels: 20 dB gives 10, 0 dB gives 1 and -6 dB about 0.5.
    return std::pow(10.0, db / 20.0);
}

void NormalisePeak(AudioBuffer& buffer, double peakDb, const std::string& what) {
    const double peak = PeakOf(buffer);
    // Checked before dividing, because a near-zero peak would give a huge or infinite gain.
    if (peak < 1e-6) Fail(what + ": rendered silence");
    const auto gain = static_cast<float>(DbToGain(peakDb) / peak);
    for (float& sample : buffer.samples) sample *= gain;
}

// Finds the loudest stretch of the given length and returns its level in dB. Channels are averaged
// to mono before squaring, so opposite signals in left and right cancel out.
double ShortTermRmsDb(const AudioBuffer& buffer, double window) {
    const std::size_t frames = buffer.Frames();
    // The span is at least one frame and at most the whole buffer. The inner max keeps the upper
    // bound at 1 for an empty buffer, so the clamp stays valid and the division below is not by
    // zero.
    const std::size_t span = std::clamp<std::size_t>(
        static_cast<std::size_t>(window * buffer.sampleRate), 1, std::max<std::size_t>(frames, 1));
    std::vector<double> energy(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double mono = 0.0;
        for (int c = 0; c < buffer.channels; ++c) mono += buffer.samples[f * buffer.channels + c];
        mono /= buffer.channels;
        energy[f] = mono * mono;
    }
    double sum = 0.0;
    double loudest = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
        sum += energy[f];
        // Drops the frame that has just left the window, so the running sum costs one addition and
        // one subtraction per frame whatever the window length.
        if (f >= span) sum -= energy[f - span];
        loudest = std::max(loudest, sum);
    }
    const double rms = std::sqrt(std::max(loudest, 0.0) / static_cast<double>(span));
    // The logarithm of zero is minus infinity, so silence is reported as -200 dB.
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

double OnsetRmsDb(const AudioBuffer& buffer, double window) {
    // A sound shorter than the window is averaged over its own length, not diluted by frames it
    // does not have.
    const std::size_t frames =
        std::min(buffer.Frames(), static_cast<std::size_t>(window * buffer.sampleRate));
    if (frames == 0) return -200.0;
    double energy = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
        double mono = 0.0;
        for (int c = 0; c < buffer.channels; ++c) mono += buffer.samples[f * buffer.channels + c];
        mono /= buffer.channels;
        energy += mono * mono;
    }
    const double rms = std::sqrt(energy / static_cast<double>(frames));
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

void NormaliseOnsetLoudness(AudioBuffer& buffer, double targetDb, double window, double ceilingDb,
                            const std::string& what) {
    const double peak = PeakOf(buffer);
    if (peak < 1e-6) Fail(what + ": rendered silence");
    // Takes the smaller of the gain that reaches the target and the gain that brings the peak to
    // the ceiling. With a target of -20, an onset at -30 and a ceiling of -1, a peak of 0.5 (-6
    // dB) allows only about +5 dB of the wanted +10, so the sound ends quieter than asked.
    const double gainDb =
        std::min(targetDb - OnsetRmsDb(buffer, window), ceilingDb - 20.0 * std::log10(peak));
    const auto gain = static_cast<float>(DbToGain(gainDb));
    for (float& sample : buffer.samples) sample *= gain;
}

void NormaliseLoudness(AudioBuffer& buffer, double targetDb, double ceilingDb,
                       const std::string& what) {
    const double peak = PeakOf(buffer);
    if (peak < 1e-6) Fail(what + ": rendered silence");
    // Same rule as for the onset, but measured on the loudest 50 ms anywhere in the sound.
    const double gainDb =
        std::min(targetDb - ShortTermRmsDb(buffer, 0.05), ceilingDb - 20.0 * std::log10(peak));
    const auto gain = static_cast<float>(DbToGain(gainDb));
    for (float& sample : buffer.samples) sample *= gain;
}

namespace {

// Raised-cosine ramp: 0 at frame 0, 0.5 halfway, nearing 1 at length. Its slope is flat at both
// ends, which avoids a click. The length must not be zero; the fades call it only inside loops
// that run when it is positive.
float RampAt(std::size_t frame, std::size_t length) {
    const double phase = static_cast<double>(frame) / static_cast<double>(length);
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * phase));
}

}  // namespace

void FadeIn(AudioBuffer& buffer, double seconds) {
    const std::size_t length =
        std::min(buffer.Frames(), static_cast<std::size_t>(seconds * buffer.sampleRate));
    for (std::size_t frame = 0; frame < length; ++frame) {
        for (int c = 0; c < buffer.channels; ++c)
            buffer.samples[frame * buffer.channels + c] *= RampAt(frame, length);
    }
}

void FadeOut(AudioBuffer& buffer, double seconds) {
    const std::size_t frames = buffer.Frames();
    const std::size_t length =
        std::min(frames, static_cast<std::size_t>(seconds * buffer.sampleRate));
    for (std::size_t i = 0; i < length; ++i) {
        // Walks back from the end, so the last frame gets ramp value 0 and the gain rises towards
        // the start of the fade.
        const std::size_t frame = frames - 1 - i;
        for (int c = 0; c < buffer.channels; ++c)
            buffer.samples[frame * buffer.channels + c] *= RampAt(i, length);
    }
}

void Resize(AudioBuffer& buffer, double seconds) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * buffer.sampleRate));
    // Cuts the end off or pads it with silence; a cut is abrupt unless a fade follows.
    buffer.samples.resize(frames * buffer.channels, 0.0F);
}

void MixInto(AudioBuffer& target, const AudioBuffer& source, std::size_t frameOffset, double gain) {
    if (target.channels != source.channels) Fail("mixing buffers of different channel counts");
    // The target grows to hold the end of the source and never shrinks, and any gap before the
    // offset is filled with silence.
    const std::size_t needed = (frameOffset + source.Frames()) * target.channels;
    if (target.samples.size() < needed) target.samples.resize(needed, 0.0F);
    const std::size_t start = frameOffset * target.channels;
    for (std::size_t i = 0; i < source.samples.size(); ++i) {
        target.samples[start + i] += static_cast<float>(source.samples[i] * gain);
    }
}

namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    // Lowest byte first: 0x1234 in two bytes is written as 34 then 12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

}  // namespace

void WriteWav16(const std::filesystem::path& path, const AudioBuffer& buffer) {
    const auto dataBytes = static_cast<std::uint32_t>(buffer.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(buffer.channels);
    const auto rate = static_cast<std::uint32_t>(buffer.sampleRate);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
    // data.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // PCM
    PutLittleEndian(out, channels, 2);
    PutLittleEndian(out, rate, 4);
    // Bytes per second, then bytes per frame; the 2 is the size of one 16-bit sample.
    PutLittleEndian(out, rate * channels * 2, 4);
    PutLittleEndian(out, channels * 2, 2);
    PutLittleEndian(out, 16, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float sample : buffer.samples) {
        // Clamping first keeps the rounded value within 16 bits: 1.5 becomes 32767 and -1 becomes
        // -32767.
        const double scaled = std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0;
        // Going through the signed and then the unsigned 16-bit type keeps the two's complement
        // bits, so -1 is written as FF FF.
        PutLittleEndian(
            out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(scaled))), 2);
    }
    WriteFileAtomic(path, out);
}

}  // namespace zvtools
