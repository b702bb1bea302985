/*
 * Turns a list of timed notes into a stereo buffer by driving one FluidSynth synth offline. The
 * constructor sets up the synth and its soundfont, voices are then set per channel, and each
 * render splits the notes into presses and releases sorted by frame. It alternates between
 * producing sound up to the next such point and changing that key. The synth keeps its voices and
 * effect tails between renders, so unrelated pieces need a reset between them, followed by setting
 * the voices again.
 */
#include "fluid_render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tool_common.h"

namespace zvtools {

// Keeps the FluidSynth types out of the header, so users of the renderer need not include the
// library.
struct FluidRenderer::Impl {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

namespace {

// FluidSynth reports soundfont details at info level; only real problems matter here.
void QuietLog(int level, const char* message, void*) {
    if (level <= FLUID_ERR) std::fprintf(stderr, "fluidsynth: %s\n", message);
}

// Installs the handler only for warnings, info and debug, which it drops; panics and errors keep
// FluidSynth's own handler. The setting holds for the whole process, not for one renderer.
void SilenceChattyLogLevels() {
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, QuietLog, nullptr);
}

// One press or release of a key, at a frame counted from the start of the render.
struct Point {
    std::size_t frame;
    bool on;
    int channel;
    int key;
    int velocity;
};

std::vector<Point> ToPoints(const std::vector<NoteEvent>& events) {
    std::vector<Point> points;
    points.reserve(events.size() * 2);
    for (const NoteEvent& event : events) {
        const auto on = static_cast<std::size_t>(std::lround(event.start * SAMPLE_RATE));
        // Rounds the end time itself rather than adding a rounded length, so errors do not add up:
        // start 0.5 with length 0.25 gives frames 22050 and 33075.
        const auto off =
            static_cast<std::size_t>(std::lround((event.start + event.length) * SAMPLE_RATE));
        // Velocity is kept at 1 or more because MIDI takes a press with velocity 0 as a release.
        points.push_back({on, true, event.channel, event.key, std::clamp(event.velocity, 1, 127)});
        // Even a note of no length is held for one frame; otherwise its release would sort before
        // its own press.
        points.push_back({std::max(off, on + 1), false, event.channel, event.key, 0});
    }
    // Releases before presses at the same frame, so a repeated key restarts cleanly.
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return points;
}

}  // namespace

FluidRenderer::FluidRenderer(const std::string& soundFontPath, const RenderOptions& options)
    : _impl(std::make_unique<Impl>()) {
    SilenceChattyLogLevels();
    // The settings are filled in before the synth is created, because it reads values such as the
    // sample rate at creation.
    _impl->settings = new_fluid_settings();
    fluid_settings_setnum(_impl->settings, "synth.sample-rate", SAMPLE_RATE);
    fluid_settings_setnum(_impl->settings, "synth.gain", options.gain);
    fluid_settings_setint(_impl->settings, "synth.polyphony", 256);
    // Loads only the samples of the programs in use: the full soundfont takes far longer.
    fluid_settings_setint(_impl->settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(_impl->settings, "synth.chorus.active", 1);
    fluid_settings_setint(_impl->settings, "synth.reverb.active", 1);
    fluid_settings_setnum(_impl->settings, "synth.reverb.room-size", options.reverbRoom);
    fluid_settings_setnum(_impl->settings, "synth.reverb.level", options.reverbLevel);
    fluid_settings_setnum(_impl->settings, "synth.reverb.damp", 0.3);
    fluid_settings_setnum(_impl->settings, "synth.reverb.width", 0.8);
    _impl->synth = new_fluid_synth(_impl->settings);
    if (_impl->synth == nullptr) Fail("cannot start FluidSynth");
    if (fluid_synth_sfload(_impl->synth, soundFontPath.c_str(), 1) == FLUID_FAILED) {
        Fail(soundFontPath + ": cannot load soundfont");
    }
}

FluidRenderer::~FluidRenderer() {
    // The synth goes first, as it still uses the settings while it exists.
    if (_impl->synth != nullptr) delete_fluid_synth(_impl->synth);
    if (_impl->settings != nullptr) delete_fluid_settings(_impl->settings);
}

void FluidRenderer::SetVoice(const ChannelVoice& voice) {
    fluid_synth_t* synth = _impl->synth;
    // The program is chosen before the controllers, and a soundfont without it fails here rather
    // than rendering without the instrument.
    if (fluid_synth_program_change(synth, voice.channel, voice.program) == FLUID_FAILED) {
        Fail("no instrument for program " + std::to_string(voice.program));
    }
    fluid_synth_cc(synth, voice.channel, 7, voice.volume);
    fluid_synth_cc(synth, voice.channel, 10, voice.pan);
    fluid_synth_cc(synth, voice.channel, 91, voice.reverb);
    fluid_synth_cc(synth, voice.channel, 93, voice.chorus);
}

void FluidRenderer::Reset() {
    fluid_synth_system_reset(_impl->synth);
}

AudioBuffer FluidRenderer::Render(const std::vector<NoteEvent>& events, double seconds) {
    AudioBuffer out = AudioBuffer::Silence(2, seconds);
    const std::size_t frames = out.Frames();
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    std::size_t done = 0;
    // Brings the output up to a frame, at most 4096 at a time and never past the end. From 0 to
    // 22050 it writes five full blocks and one of 1570. A frame already reached writes nothing, so
    // notes of a chord start together.
    auto renderUpTo = [&](std::size_t frame) {
        constexpr std::size_t BLOCK = 4096;
        frame = std::min(frame, frames);
        while (done < frame) {
            const std::size_t count = std::min(BLOCK, frame - done);
            fluid_synth_write_float(_impl->synth, static_cast<int>(count), left.data() + done, 0, 1,
                                    right.data() + done, 0, 1);
            done += count;
        }
    };
    // Points past the end add no sound but still reach the synth, so a key held beyond `seconds`
    // is released and does not hang into the next render.
    for (const Point& point : ToPoints(events)) {
        renderUpTo(point.frame);
        if (point.on)
            fluid_synth_noteon(_impl->synth, point.channel, point.key, point.velocity);
        else
            fluid_synth_noteoff(_impl->synth, point.channel, point.key);
    }
    // Renders what follows the last point, including release and reverb tails, or the whole length
    // when there are no events.
    renderUpTo(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        out.samples[2 * i] = left[i];
        out.samples[2 * i + 1] = right[i];
    }
    return out;
}

}  // namespace zvtools
