// Text notation for notes in the sound sources: "E5:0.5 G5:0.5 C4+E4+G4:2 r:1 | ...".
// It leaves out timing in seconds and instruments; the tools turn beats into events.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zvtools {

// "C4" is MIDI key 60; sharps '#', flats 'b'; a plain number is taken as a MIDI key.
int ParseKey(std::string_view text, const std::string& where);

struct Step {
    std::vector<int> keys;  // empty for a rest
    double beats = 0.0;
};

// Tokens are "KEYS:BEATS" with KEYS "r" (rest) or keys joined by '+'; a token may end in
// "xN" to repeat it N times. With beatsPerBar > 0 every '|'-separated bar must add up to it,
// which catches a mistyped note length before it shifts a whole track.
std::vector<Step> ParseSteps(std::string_view text, double beatsPerBar, const std::string& where);

double TotalBeats(const std::vector<Step>& steps);

}  // namespace zvtools
