// zv_sfx: one sound effect from its recipe of soundfont tracks and synthesised layers.
// Usage: zv_sfx --config effects.json --effect pop --soundfont FluidR3_GM.sf2 --out file.wav
#include <cmath>

#include "audio.h"
#include "fluid_render.h"
#include "notation.h"
#include "synth_layers.h"
#include "tool_common.h"

namespace {

using zvtools::Fail;

// Collects the notes of all track layers, so that one renderer can play them together in a single
// pass after the layer loop.
struct TrackLayers {
    std::vector<zvtools::NoteEvent> events;
    std::vector<zvtools::ChannelVoice> voices;
    int nextChannel = 0;
};

// Drum layers share one channel and use up no number, while each melodic layer gets a channel of
// its own, so its program and volume do not affect another layer.
int TakeChannel(TrackLayers& tracks, bool drums, const std::string& where) {
    if (drums) return zvtools::DRUM_CHANNEL;
    if (tracks.nextChannel == zvtools::DRUM_CHANNEL) ++tracks.nextChannel;
    if (tracks.nextChannel > 15) Fail(where + ": too many tracks");
    return tracks.nextChannel++;
}

// {"type": "track", "program", "drums", "tempo", "at", "velocity", "gate", "volume",
//  "reverb", "notes": "C6:0.5 E6:0.5 ..."}
void AddTrack(TrackLayers& tracks, const nlohmann::json& layer, const std::string& where) {
    const bool drums = layer.value("drums", false);
    zvtools::ChannelVoice voice;
    voice.channel = TakeChannel(tracks, drums, where);
    voice.program = zvtools::IntOr(layer, "program", 0, where);
    voice.volume = zvtools::IntOr(layer, "volume", 100, where);
    voice.reverb = zvtools::IntOr(layer, "reverb", 40, where);
    tracks.voices.push_back(voice);

    // At tempo 120 a beat lasts 0.5 s, so `C6:0.5` takes 0.25 s and, with a gate of 0.9, sounds
    // for 0.225 s.
    const double secondsPerBeat = 60.0 / zvtools::NumberAt(layer, "tempo", where);
    const double gate = zvtools::NumberOr(layer, "gate", 0.9, where);
    const int velocity = zvtools::IntOr(layer, "velocity", 100, where);
    // Start time in seconds, not beats. It goes straight into the events, so the rendered tracks
    // are later mixed in at offset 0.
    double time = zvtools::NumberOr(layer, "at", 0.0, where);
    // An effect has no bars, so 0.0 stands where the music score passes its beats per bar.
    for (const zvtools::Step& step :
         zvtools::ParseSteps(zvtools::StringAt(layer, "notes", where), 0.0, where)) {
        for (int key : step.keys) {
            tracks.events.push_back(
                {time, step.beats * secondsPerBeat * gate, voice.channel, key, velocity});
        }
        // Advances by the full step whatever the gate, so a shorter gate leaves gaps without
        // changing the rhythm.
        time += step.beats * secondsPerBeat;
    }
}

// Tone and noise layers are mixed as they are met, while track layers are only collected and
// rendered once at the end. Trimming, fading and levelling then work on the finished mix, in that
// order.
void Run(const zvtools::Args& args) {
    const std::filesystem::path configPath = args.Get("config");
    const nlohmann::json config = zvtools::LoadJson(configPath);
    const std::string name = args.Get("effect");
    const std::string where = configPath.string() + ": " + name;
    const nlohmann::json& effect =
        zvtools::ObjectAt(zvtools::ObjectAt(config, "effects", configPath.string()), name, where);
    const double length = zvtools::NumberAt(effect, "length", where);
    if (length <= 0.0 || length > 10.0) Fail(where + ": \"length\" must be within 0..10 s");
    if (!effect.contains("layers") || !effect["layers"].is_array())
        Fail(where + ": \"layers\" must be a list");

    zvtools::AudioBuffer mix = zvtools::AudioBuffer::Silence(2, length);
    TrackLayers tracks;
    int index = 0;
    for (const nlohmann::json& layer : effect["layers"]) {
        const std::string layerWhere = where + " layer " + std::to_string(index++);
        const std::string type = zvtools::StringAt(layer, "type", layerWhere);
        // `at` turned from seconds into a whole number of frames; only the tone and noise branches
        // use it.
        const auto offset = static_cast<std::size_t>(
            std::lround(zvtools::NumberOr(layer, "at", 0.0, layerWhere) * zvtools::SAMPLE_RATE));
        if (type == "track")
            AddTrack(tracks, layer, layerWhere);
        else if (type == "tone")
            zvtools::MixInto(mix, zvtools::RenderTone(layer, layerWhere), offset, 1.0);
        else if (type == "noise")
            zvtools::MixInto(mix, zvtools::RenderNoise(layer, layerWhere), offset, 1.0);
        else
            Fail(layerWhere + ": unknown type \"" + type + "\"");
    }
    // The soundfont option is read only in here, so an effect made purely of tones and noise runs
    // without it.
    if (!tracks.events.empty()) {
        zvtools::FluidRenderer renderer(args.Get("soundfont"), zvtools::RenderOptions{});
        for (const auto& voice : tracks.voices) renderer.SetVoice(voice);
        // `soundfontGain` balances all track layers as one group against the synthesised ones,
        // which are mixed at 1.0 and carry their own `gain`.
        zvtools::MixInto(mix, renderer.Render(tracks.events, length), 0,
                         zvtools::NumberOr(effect, "soundfontGain", 1.0, where));
    }
    // Brings the mix back to the exact length before the fade, so that the fade falls on the real
    // end even if a layer ran past it.
    zvtools::Resize(mix, length);
    zvtools::FadeOut(mix, zvtools::NumberOr(effect, "fade", 0.03, where));
    // The shared `loudnessDb` is read before the effect's own value is looked up, so the config
    // must hold it even when every effect overrides it.
    const double loudness = zvtools::NumberOr(
        effect, "loudnessDb", zvtools::NumberAt(config, "loudnessDb", configPath.string()), where);
    // Comes last because trimming and fading both change how loud the effect is.
    zvtools::NormaliseLoudness(mix, loudness,
                               zvtools::NumberAt(config, "ceilingDb", configPath.string()), where);
    zvtools::WriteWav16(args.Get("out"), mix);
}

}  // namespace

// Args is built inside the body, so a malformed command line is reported by RunTool like any other
// error.
int main(int argc, char** argv) {
    return zvtools::RunTool("zv_sfx", [&] { Run(zvtools::Args(argc, argv)); });
}
