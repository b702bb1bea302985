// zv_music: renders the looping background music from its score.
// Usage: zv_music --score theme.json --soundfont FluidR3_GM.sf2 --out theme.wav
#include <cmath>

#include "audio.h"
#include "fluid_render.h"
#include "score.h"
#include "tool_common.h"

namespace {

// Renders one pass plus the ring-out after it, then adds that ring-out onto the start: the
// result is exactly what an endless repeat sounds like, so the seam has no click or gap.
zvtools::AudioBuffer RenderLoop(zvtools::FluidRenderer& renderer, const zvtools::Score& score,
                                double tail) {
    zvtools::AudioBuffer pass = renderer.Render(score.events, score.seconds + tail);
    const std::size_t loopFrames =
        static_cast<std::size_t>(std::lround(score.seconds * zvtools::SAMPLE_RATE));
    const std::size_t loopSamples = loopFrames * pass.channels;
    for (std::size_t i = loopSamples; i < pass.samples.size(); ++i)
        pass.samples[(i - loopSamples) % loopSamples] += pass.samples[i];
    pass.samples.resize(loopSamples);
    return pass;
}

void Run(const zvtools::Args& args) {
    const std::filesystem::path scorePath = args.Get("score");
    const nlohmann::json config = zvtools::LoadJson(scorePath);
    const std::string where = scorePath.string();
    const zvtools::Score score = zvtools::BuildScore(config, where);

    zvtools::RenderOptions options;
    options.gain = zvtools::NumberOr(config, "gain", 0.3, where);
    options.reverbRoom = zvtools::NumberOr(config, "reverbRoom", options.reverbRoom, where);
    options.reverbLevel = zvtools::NumberOr(config, "reverbLevel", options.reverbLevel, where);
    zvtools::FluidRenderer renderer(args.Get("soundfont"), options);
    for (const auto& voice : score.voices) renderer.SetVoice(voice);

    zvtools::AudioBuffer loop =
        RenderLoop(renderer, score, zvtools::NumberOr(config, "tail", 4.0, where));
    zvtools::NormalisePeak(loop, zvtools::NumberAt(config, "peakDb", where), where);
    zvtools::WriteWav16(args.Get("out"), loop);
}

}  // namespace

int main(int argc, char** argv) {
    return zvtools::RunTool("zv_music", [&] { Run(zvtools::Args(argc, argv)); });
}
