// zv_voices: the short spoken phrases of one language, spoken by espeak-ng.
// Usage: zv_voices --phrases phrases.json --language German --out-dir DIR
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>

#include "audio.h"
#include "resample.h"
#include "tool_common.h"

namespace {

using zvtools::Fail;

// Gathers the audio of one phrase. Speak owns it and hands its address to espeak-ng as user data,
// which brings it back to Collect.
struct Speech {
    std::vector<float> samples;
};

// espeak-ng calls this repeatedly with blocks of 16-bit samples, and with a null wave at the end.
// Samples are appended as floats, so 16384 becomes 0.5 and -32768 becomes -1.0. Returning 0 tells
// espeak-ng to continue.
int Collect(short* wave, int count, espeak_EVENT* events) {
    if (wave == nullptr || count <= 0 || events == nullptr) return 0;
    auto* speech = static_cast<Speech*>(events->user_data);
    for (int i = 0; i < count; ++i)
        speech->samples.push_back(static_cast<float>(wave[i]) / 32768.0F);
    return 0;
}

// The numbers are the fallbacks used when the phrases file gives no value.
struct VoiceSetup {
    std::string name;  // espeak-ng voice plus variant, e.g. "de+f3"
    int rate = 145;
    int pitch = 60;
    int range = 70;
};

VoiceSetup VoiceFor(const nlohmann::json& config, const nlohmann::json& language,
                    const std::string& where) {
    const nlohmann::json& voice = zvtools::ObjectAt(config, "voice", where);
    VoiceSetup setup;
    setup.name = zvtools::StringAt(language, "espeak", where) + "+" +
                 zvtools::StringAt(voice, "variant", where);
    // The language's own rate wins over the shared voice's rate, which wins over the built-in
    // default. Pitch and range come from the shared voice only.
    setup.rate =
        zvtools::IntOr(language, "rate", zvtools::IntOr(voice, "rate", setup.rate, where), where);
    setup.pitch = zvtools::IntOr(voice, "pitch", setup.pitch, where);
    setup.range = zvtools::IntOr(voice, "range", setup.range, where);
    return setup;
}

void UseVoice(const VoiceSetup& setup) {
    if (espeak_SetVoiceByName(setup.name.c_str()) != EE_OK)
        Fail("espeak-ng has no voice " + setup.name);
    // The final 0 makes each value absolute rather than relative to the current setting.
    espeak_SetParameter(espeakRATE, setup.rate, 0);
    espeak_SetParameter(espeakPITCH, setup.pitch, 0);
    espeak_SetParameter(espeakRANGE, setup.range, 0);
}

// Cuts espeak's leading and trailing silence and gives every clip the same short margins.
std::vector<float> Trimmed(const std::vector<float>& samples, int rate) {
    // About 131 steps of a 16-bit sample; anything quieter counts as silence.
    constexpr float THRESHOLD = 0.004F;
    const auto loud = [](float s) { return std::fabs(s) > THRESHOLD; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    // Speak takes the empty result as the sign that nothing audible was produced.
    if (first == samples.end()) return {};
    // base() of a reverse iterator points one past the element found, so the range copied below
    // includes the last loud sample.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    // The margins are 30 ms before and 120 ms after, about 1323 and 5292 samples at 44100 Hz.
    std::vector<float> out(static_cast<std::size_t>(rate * 0.03), 0.0F);
    out.insert(out.end(), first, last);
    out.resize(out.size() + static_cast<std::size_t>(rate * 0.12), 0.0F);
    return out;
}

void Speak(const std::string& text, int espeakRate, const std::filesystem::path& out, double peakDb,
           const std::string& where) {
    Speech speech;
    // The size includes the terminating zero byte.
    if (espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &speech) != EE_OK) {
        Fail(where + ": espeak-ng could not speak");
    }
    // All samples must have reached `speech` before they are read below.
    espeak_Synchronize();
    zvtools::AudioBuffer clip;
    clip.channels = 1;
    // Resampling comes first, so the trim margins are counted at the output rate.
    clip.samples = Trimmed(zvtools::Resample(speech.samples, espeakRate, zvtools::SAMPLE_RATE),
                           zvtools::SAMPLE_RATE);
    if (clip.samples.empty()) Fail(where + ": espeak-ng produced silence");
    zvtools::FadeIn(clip, 0.004);
    zvtools::FadeOut(clip, 0.03);
    zvtools::NormalisePeak(clip, peakDb, where);
    zvtools::WriteWav16(out, clip);
}

void Run(const zvtools::Args& args) {
    const std::filesystem::path phrasesPath = args.Get("phrases");
    const nlohmann::json config = zvtools::LoadJson(phrasesPath);
    const std::string languageName = args.Get("language");
    const std::string where = phrasesPath.string() + ": " + languageName;
    const nlohmann::json& language =
        zvtools::ObjectAt(zvtools::ObjectAt(config, "languages", where), languageName, where);
    const double peakDb = zvtools::NumberAt(config, "peakDb", where);
    const std::filesystem::path outDir = args.Get("out-dir");

    // Returns the sample rate of the speech, or an error value that is not positive. The option
    // flag makes a failed start return here instead of ending the process.
    const int espeakRate =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (espeakRate <= 0) Fail("cannot start espeak-ng");
    // The callback must be registered before the first synthesis. The voice is then set once and
    // serves all phrases.
    espeak_SetSynthCallback(Collect);
    UseVoice(VoiceFor(config, language, where));
    for (const auto& [name, text] : zvtools::ObjectAt(language, "phrases", where).items()) {
        if (!text.is_string() || text.get<std::string>().empty())
            Fail(where + "/" + name + ": phrase must be text");
        Speak(text.get<std::string>(), espeakRate, outDir / (name + ".wav"), peakDb,
              where + "/" + name);
    }
    espeak_Terminate();
}

}  // namespace

int main(int argc, char** argv) {
    return zvtools::RunTool("zv_voices", [&] { Run(zvtools::Args(argc, argv)); });
}
