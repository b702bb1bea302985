// The background music's score: tracks of note text arranged in sections and a form.
// It leaves out rendering; it only turns the score file into channel voices and timed notes.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fluid_render.h"

namespace zvtools {

struct Score {
    std::vector<ChannelVoice> voices;
    std::vector<NoteEvent> events;
    double seconds = 0.0;  // length of one pass of the form: the loop length
};

// Every section of every track must fill exactly `barsPerSection` bars; a section a track
// does not name is silent for it. A section text "=B" repeats the track's own section B,
// "=melody:B" another track's.
Score BuildScore(const nlohmann::json& score, const std::string& where);

}  // namespace zvtools
