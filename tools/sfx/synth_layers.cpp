/*
 * Synthesises single sound layers, pitched tones and filtered noise, from their JSON description.
 * RenderTone and RenderNoise share one pattern: they read and check every setting first, compute a
 * mono signal sample by sample, shape it with an Envelope and copy it to both channels through
 * StereoFrom. Glide moves the pitch of a tone or the cutoff of the noise filter over the layer's
 * length. Nothing is kept between calls, so the same layer gives the same samples each time.
 */
#include "synth_layers.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "tool_common.h"

namespace zvtools {

namespace {

// All times are in seconds from the start of the layer. The three stages multiply, so they may
// overlap in a short sound.
struct Envelope {
    double attack = 0.003;
    double decay = 0.0;  // time constant of an exponential fall; 0 holds the level
    double release = 0.01;
    double length = 0.1;

    double At(double t) const {
        // An attack of 0 starts at full level and avoids dividing by zero.
        double level = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
        // The fall begins once the attack is over; `decay` seconds later the level is down to
        // about 37 percent.
        if (decay > 0.0) level *= std::exp(-std::max(0.0, t - attack) / decay);
        const double untilEnd = length - t;
        // The release is counted back from the end and so lies within `length`. With a length of
        // 0.1 and a release of 0.01, the level at 0.095 is halved.
        if (release > 0.0 && untilEnd < release) level *= std::max(0.0, untilEnd / release);
        return level;
    }
};

Envelope EnvelopeFrom(const nlohmann::json& layer, const std::string& where) {
    Envelope envelope;
    envelope.length = NumberAt(layer, "length", where);
    // Zero has to be refused because both renderers divide the time by this length.
    if (envelope.length <= 0.0 || envelope.length > 10.0)
        Fail(where + ": \"length\" must be within 0..10 s");
    envelope.attack = NumberOr(layer, "attack", envelope.attack, where);
    envelope.decay = NumberOr(layer, "decay", envelope.decay, where);
    envelope.release = NumberOr(layer, "release", envelope.release, where);
    return envelope;
}

// Exponential glide, so a sweep sounds even across octaves.
double Glide(double from, double to, double phase) {
    // Equal steps of `phase` give equal ratios: from 200 to 800, the middle is 400 and not 500.
    // Both ends must be above zero, which PositiveAt ensures.
    return from * std::pow(to / from, phase);
}

// Writes interleaved left and right samples, two per frame. The buffer's other fields keep their
// defaults, which must describe that stereo layout.
AudioBuffer StereoFrom(const std::vector<float>& mono) {
    AudioBuffer out;
    out.samples.resize(mono.size() * 2);
    for (std::size_t i = 0; i < mono.size(); ++i)
        out.samples[2 * i] = out.samples[2 * i + 1] = mono[i];
    return out;
}

double PositiveAt(const nlohmann::json& layer, const std::string& key, const std::string& where) {
    const double value = NumberAt(layer, key, where);
    // Zero would break the division in Glide, and at half the sample rate the filter's tangent has
    // its pole.
    if (value <= 0.0 || value >= SAMPLE_RATE / 2.0)
        Fail(where + ": \"" + key + "\" must be a frequency below Nyquist");
    return value;
}

// Topology-preserving state-variable filter: stable while its cutoff moves every sample.
class StateVariableFilter {
  public:
    // `q` must not be zero. A higher value means less damping and a sharper resonance at the
    // cutoff.
    explicit StateVariableFilter(double q) : _damping(1.0 / q) {}

    double Process(double input, double cutoff, const std::string& mode) {
        const double g = std::tan(std::numbers::pi * cutoff / SAMPLE_RATE);
        // Solves the feedback loop for the current sample, so no one-sample delay enters it; that
        // delay would mistune the filter at high cutoffs.
        const double h = 1.0 / (1.0 + g * (g + _damping));
        const double high = (input - (_damping + g) * _band - _low) * h;
        const double band = g * high + _band;
        const double low = g * band + _low;
        // The two states carry over to the next sample and must change only after `high`, `band`
        // and `low` have been worked out from the old ones.
        _band = g * high + band;
        _low = g * band + low;
        if (mode == "highpass") return high;
        // The raw band output peaks at `q`, so multiplying by 1/q holds the gain at the cutoff at
        // 1. Any mode other than these two falls through to lowpass, which is why RenderNoise
        // checks the name first.
        if (mode == "bandpass") return band * _damping;
        return low;
    }

  private:
    double _damping;
    double _band = 0.0;
    double _low = 0.0;
};

}  // namespace

AudioBuffer RenderTone(const nlohmann::json& layer, const std::string& where) {
    const Envelope envelope = EnvelopeFrom(layer, where);
    const double from = PositiveAt(layer, "from", where);
    // Without `to` both ends are equal and Glide returns a steady pitch.
    const double to = layer.contains("to") ? PositiveAt(layer, "to", where) : from;
    const double gain = NumberOr(layer, "gain", 1.0, where);
    const double vibratoRate = NumberOr(layer, "vibratoRate", 0.0, where);
    const double vibratoDepth = NumberOr(layer, "vibratoDepth", 0.0, where);
    const std::string wave = layer.value("wave", "sine");
    if (wave != "sine" && wave != "triangle") Fail(where + ": \"wave\" must be sine or triangle");

    const auto frames = static_cast<std::size_t>(envelope.length * SAMPLE_RATE);
    std::vector<float> mono(frames);
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Depth is in semitones: 12 swings the pitch between half and double, and 0 gives a factor
        // of 1.
        const double vibrato =
            std::pow(2.0, vibratoDepth / 12.0 * std::sin(2.0 * std::numbers::pi * vibratoRate * t));
        // Phase counts cycles and is summed sample by sample. Computing it as frequency times t
        // would make the wave jump whenever the pitch moves.
        phase += Glide(from, to, t / envelope.length) * vibrato / SAMPLE_RATE;
        phase -= std::floor(phase);
        // The triangle runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5 and back.
        const double value = wave == "sine" ? std::sin(2.0 * std::numbers::pi * phase)
                                            : 1.0 - 4.0 * std::fabs(phase - 0.5);
        mono[i] = static_cast<float>(value * gain * envelope.At(t));
    }
    return StereoFrom(mono);
}

AudioBuffer RenderNoise(const nlohmann::json& layer, const std::string& where) {
    const Envelope envelope = EnvelopeFrom(layer, where);
    const std::string mode = layer.value("filter", "lowpass");
    if (mode != "lowpass" && mode != "bandpass" && mode != "highpass") {
        Fail(where + ": \"filter\" must be lowpass, bandpass or highpass");
    }
    const double cutoffFrom = PositiveAt(layer, "cutoffFrom", where);
    const double cutoffTo =
        layer.contains("cutoffTo") ? PositiveAt(layer, "cutoffTo", where) : cutoffFrom;
    const double q = NumberOr(layer, "q", 0.707, where);
    if (q <= 0.05) Fail(where + ": \"q\" too small");
    const double gain = NumberOr(layer, "gain", 1.0, where);
    // A fixed-seed generator keeps every build byte-identical.
    auto state = static_cast<std::uint32_t>(IntOr(layer, "seed", 12345, where)) | 1U;

    const auto frames = static_cast<std::size_t>(envelope.length * SAMPLE_RATE);
    std::vector<float> mono(frames);
    StateVariableFilter filter(q);
    for (std::size_t i = 0; i < frames; ++i) {
        // This xorshift step turns zero into zero for ever, so the seed has its lowest bit set
        // above. As a result, seeds 12344 and 12345 give the same noise.
        state ^= state << 13U;
        state ^= state >> 17U;
        state ^= state << 5U;
        // Maps the 32-bit state onto the range from -1 to 1.
        const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double filtered =
            filter.Process(white, Glide(cutoffFrom, cutoffTo, t / envelope.length), mode);
        // The envelope is applied after the filter, so the filter's own ringing fades out with the
        // layer too.
        mono[i] = static_cast<float>(filtered * gain * envelope.At(t));
    }
    return StereoFrom(mono);
}

}  // namespace zvtools
