// Simple synthesised layers for the sound effects: swept tones and filtered noise bursts.
// It leaves out soundfont notes (FluidRenderer plays those) and any stereo placement.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "audio.h"

namespace zvtools {

// {"type": "tone", "at", "length", "from", "to", "wave": "sine"|"triangle", "attack",
//  "decay", "release", "gain", "vibratoRate", "vibratoDepth"}
AudioBuffer RenderTone(const nlohmann::json& layer, const std::string& where);

// {"type": "noise", "at", "length", "filter": "lowpass"|"bandpass"|"highpass",
//  "cutoffFrom", "cutoffTo", "q", "attack", "decay", "release", "gain", "seed"}
AudioBuffer RenderNoise(const nlohmann::json& layer, const std::string& where);

}  // namespace zvtools
