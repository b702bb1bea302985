// Offline rendering of note events through FluidSynth and a General MIDI soundfont.
// It leaves out MIDI files and real-time output; events come in as a list, sound out as a buffer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio.h"

namespace zvtools {

constexpr int DRUM_CHANNEL = 9;

struct ChannelVoice {
    int channel = 0;
    int program = 0;   // GM program number counted from 0; the drum kit on DRUM_CHANNEL
    int volume = 100;  // controller 7
    int pan = 64;      // controller 10
    int reverb = 40;   // controller 91
    int chorus = 0;    // controller 93
};

struct NoteEvent {
    double start = 0.0;   // seconds
    double length = 0.0;  // seconds until the key is released
    int channel = 0;
    int key = 60;
    int velocity = 100;
};

struct RenderOptions {
    double gain = 0.4;
    double reverbRoom = 0.45;
    double reverbLevel = 0.6;
};

class FluidRenderer {
  public:
    FluidRenderer(const std::string& soundFontPath, const RenderOptions& options);
    ~FluidRenderer();
    FluidRenderer(const FluidRenderer&) = delete;
    FluidRenderer& operator=(const FluidRenderer&) = delete;

    void SetVoice(const ChannelVoice& voice);

    // Stops every voice and clears the reverb and chorus tails; channel voices must be set again.
    void Reset();

    // Plays the events with sample accuracy and returns `seconds` of stereo sound.
    AudioBuffer Render(const std::vector<NoteEvent>& events, double seconds);

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace zvtools
