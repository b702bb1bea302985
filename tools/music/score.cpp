/*
 * Lays the tracks of a JSON score out on one time line of notes and voices. BuildScore checks the
 * timing and the form, gives each track a channel and calls AddTrack, which walks the form once
 * per track. For every section it resolves the text with SectionText, parses it into steps and
 * appends one event per key to the shared Score. Positions are counted in beats and become seconds
 * only when an event is stored. Events are therefore grouped by track, each track starting again
 * from the beginning, and are not sorted by time.
 */
#include "score.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "notation.h"
#include "tool_common.h"

namespace zvtools {

namespace {

struct Timing {
    double secondsPerBeat = 0.5;
    double beatsPerBar = 4.0;
    double sectionBeats = 32.0;
};

// The first track with the name wins. The pointer leads into `tracks`, so it is valid only as long
// as that array is.
const nlohmann::json* FindTrack(const nlohmann::json& tracks, const std::string& name) {
    for (const auto& track : tracks) {
        if (track.value("name", "") == name) return &track;
    }
    return nullptr;
}

// Follows "=section" and "=track:section" references to the note text; none for silence.
std::string SectionText(const nlohmann::json& tracks, const nlohmann::json& track,
                        const std::string& section, const std::string& where) {
    const nlohmann::json* current = &track;
    std::string name = section;
    // Allows eight lookups, which means at most seven references before real text. A longer chain
    // fails just like a circle.
    for (int depth = 0; depth < 8; ++depth) {
        const nlohmann::json sections = current->value("sections", nlohmann::json::object());
        // A missing section counts as silence even at the end of a reference, so a misspelt
        // section name gives no error, unlike a misspelt track name.
        if (!sections.contains(name)) return "";
        if (!sections[name].is_string()) Fail(where + ": section " + name + " must be note text");
        const std::string text = sections[name].get<std::string>();
        if (text.empty() || text[0] != '=') return text;
        const std::string target = text.substr(1);
        const auto colon = target.find(':');
        if (colon != std::string::npos) {
            // The search moves to the other track for good: after `=melody:B`, a B that reads `=A`
            // means melody's own A.
            current = FindTrack(tracks, target.substr(0, colon));
            if (current == nullptr) Fail(where + ": no track \"" + target.substr(0, colon) + "\"");
            name = target.substr(colon + 1);
        } else {
            name = target;
        }
    }
    Fail(where + ": section references go round in a circle");
}

// Downbeats a little stronger, off-beats a little softer, plus a small fixed wobble so a
// repeated figure does not sound machine-stamped.
int Humanised(int velocity, double beatInBar, double accent, std::size_t noteIndex) {
    double change = 0.0;
    // In a bar of four, beat 0 gains 8, beat 2 is unchanged and beat 1.5 loses 7. The tolerance
    // absorbs rounding from summed fractions.
    if (std::fabs(beatInBar) < 1e-6)
        change = 8.0;
    else if (std::fabs(beatInBar - std::round(beatInBar)) > 1e-6)
        change = -7.0;
    // Seven notes in a row get -3, -1, 1, 3, -2, 0 and 2, then the pattern repeats. It depends on
    // the index alone, so every run gives the same music.
    const double wobble = static_cast<double>((noteIndex * 7919U) % 7U) - 3.0;
    // `accent` scales the beat change but not the wobble. Velocity 90 on a downbeat with accent 1
    // and index 0 gives 90 + 8 - 3 = 95. The lower bound is 1 because MIDI reads a note-on with
    // velocity 0 as a note-off.
    return std::clamp(static_cast<int>(std::lround(velocity + accent * change + wobble)), 1, 127);
}

ChannelVoice VoiceOf(const nlohmann::json& track, int channel, const std::string& where) {
    ChannelVoice voice;
    voice.channel = channel;
    voice.program = IntOr(track, "program", 0, where);
    voice.volume = IntOr(track, "volume", 100, where);
    voice.pan = IntOr(track, "pan", 64, where);
    voice.reverb = IntOr(track, "reverb", 40, where);
    voice.chorus = IntOr(track, "chorus", 0, where);
    return voice;
}

void AddTrack(Score& score, const nlohmann::json& tracks, const nlohmann::json& track,
              const nlohmann::json& form, const Timing& timing, int channel,
              const std::string& where) {
    score.voices.push_back(VoiceOf(track, channel, where));
    const double gate = NumberOr(track, "gate", 0.9, where);
    const int velocity = IntOr(track, "velocity", 90, where);
    const double accent = NumberOr(track, "accent", 1.0, where);
    double sectionStart = 0.0;
    for (const auto& section : form) {
        const std::string sectionWhere = where + " section " + section.get<std::string>();
        const std::string text =
            SectionText(tracks, track, section.get<std::string>(), sectionWhere);
        const std::vector<Step> steps = ParseSteps(text, timing.beatsPerBar, sectionWhere);
        // An empty section is exempt, being silence; any other must fill the section, or this
        // track would drift against the rest.
        if (!steps.empty() && std::fabs(TotalBeats(steps) - timing.sectionBeats) > 1e-6) {
            Fail(sectionWhere + ": " + std::to_string(TotalBeats(steps)) + " beats instead of " +
                 std::to_string(timing.sectionBeats));
        }
        double beat = sectionStart;
        for (const Step& step : steps) {
            // Keys of one step share their start and form a chord; a step without keys only moves
            // `beat` on and so acts as a rest.
            for (int key : step.keys) {
                const double inBar = std::fmod(beat, timing.beatsPerBar);
                score.events.push_back({beat * timing.secondsPerBeat,
                                        step.beats * gate * timing.secondsPerBeat, channel, key,
                                        Humanised(velocity, inBar, accent, score.events.size())});
            }
            beat += step.beats;
        }
        // Moves on by the nominal length and not by the sum of the steps, so silent sections keep
        // their place and rounding does not build up.
        sectionStart += timing.sectionBeats;
    }
}

}  // namespace

Score BuildScore(const nlohmann::json& config, const std::string& where) {
    Timing timing;
    const double tempo = NumberAt(config, "tempo", where);
    if (tempo < 30.0 || tempo > 300.0) Fail(where + ": \"tempo\" must be within 30..300");
    timing.secondsPerBeat = 60.0 / tempo;
    timing.beatsPerBar = NumberAt(config, "beatsPerBar", where);
    timing.sectionBeats = timing.beatsPerBar * NumberAt(config, "barsPerSection", where);
    if (!config.contains("form") || !config["form"].is_array() || config["form"].empty())
        Fail(where + ": \"form\" must list sections");
    if (!config.contains("tracks") || !config["tracks"].is_array())
        Fail(where + ": \"tracks\" must be a list");
    // AddTrack reads these names as strings without checking, so they are checked before any track
    // is built.
    for (const auto& section : config["form"]) {
        if (!section.is_string()) Fail(where + ": \"form\" must hold section names");
    }
    Score score;
    int nextChannel = 0;
    for (const auto& track : config["tracks"]) {
        const std::string trackWhere = where + ": track " + track.value("name", "?");
        const bool drums = track.value("drums", false);
        // Drum tracks all share DRUM_CHANNEL; melodic tracks step over it and take the other
        // channels in file order.
        if (!drums && nextChannel == DRUM_CHANNEL) ++nextChannel;
        if (!drums && nextChannel > 15) Fail(trackWhere + ": too many tracks");
        AddTrack(score, config["tracks"], track, config["form"], timing,
                 drums ? DRUM_CHANNEL : nextChannel++, trackWhere);
    }
    // Silent sections count, the ring-out does not: 32 beats a section, four sections and tempo
    // 120 give 32 * 4 * 0.5 = 64 seconds.
    score.seconds =
        timing.sectionBeats * static_cast<double>(config["form"].size()) * timing.secondsPerBeat;
    return score;
}

}  // namespace zvtools
