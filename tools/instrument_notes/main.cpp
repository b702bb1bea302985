// zv_instrument_notes: the eight xylophone keys of one instrument as separate clips.
// Usage: zv_instrument_notes --config instruments.json --instrument Marimba
//        --soundfont FluidR3_GM.sf2 --out-dir DIR
#include "audio.h"
#include "fluid_render.h"
#include "notation.h"
#include "tool_common.h"

namespace {

void Run(const zvtools::Args& args) {
    const std::filesystem::path configPath = args.Get("config");
    const nlohmann::json config = zvtools::LoadJson(configPath);
    const std::string where = configPath.string();
    const std::string name = args.Get("instrument");
    const nlohmann::json& instrument =
        zvtools::ObjectAt(zvtools::ObjectAt(config, "instruments", where), name, where);
    const std::string instrumentWhere = where + ": " + name;

    const double length = zvtools::NumberAt(config, "length", where);
    const double release = zvtools::NumberAt(config, "release", where);
    const double fade = zvtools::NumberAt(config, "fade", where);
    // Notes are matched on loudness: a xylophone's sharp strike peaks high but sounds quieter
    // than a marimba's round one at the same peak.
    const double loudnessDb = zvtools::NumberAt(config, "loudnessDb", where);
    const double loudnessWindow = zvtools::NumberAt(config, "loudnessWindow", where);
    const double ceilingDb = zvtools::NumberAt(config, "ceilingDb", where);
    if (loudnessWindow <= 0.0 || loudnessWindow > length)
        zvtools::Fail(where + ": \"loudnessWindow\" must be within the note's length");
    const std::filesystem::path outDir = args.Get("out-dir");

    zvtools::RenderOptions options;
    options.reverbLevel = zvtools::NumberOr(config, "reverbLevel", options.reverbLevel, where);
    zvtools::FluidRenderer renderer(args.Get("soundfont"), options);
    zvtools::ChannelVoice voice;
    voice.program = zvtools::IntOr(instrument, "program", 0, instrumentWhere);
    voice.reverb = zvtools::IntOr(instrument, "reverb", 40, instrumentWhere);
    const int velocity = zvtools::IntOr(instrument, "velocity", 100, instrumentWhere);
    const int transpose = zvtools::IntOr(instrument, "transpose", 0, instrumentWhere);

    if (!config.contains("notes") || !config["notes"].is_array())
        zvtools::Fail(where + ": \"notes\" must be a list");
    for (const auto& note : config["notes"]) {
        if (!note.is_string()) zvtools::Fail(where + ": notes must be names such as \"C5\"");
        const std::string noteName = note.get<std::string>();
        const int key = zvtools::ParseKey(noteName, where) + transpose;
        // Each note starts from a clean synth, so one note's ring never leaks into the next.
        renderer.Reset();
        renderer.SetVoice(voice);
        zvtools::AudioBuffer sound = renderer.Render({{0.0, release, 0, key, velocity}}, length);
        zvtools::FadeOut(sound, fade);
        zvtools::NormaliseOnsetLoudness(sound, loudnessDb, loudnessWindow, ceilingDb,
                                        instrumentWhere + " " + noteName);
        zvtools::WriteWav16(outDir / (noteName + ".wav"), sound);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return zvtools::RunTool("zv_instrument_notes", [&] { Run(zvtools::Args(argc, argv)); });
}
