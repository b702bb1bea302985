/*
 * Reads the note notation into steps of keys and beats, stopping at the first mistake with a
 * message that names the place. Text is split on white space; each word is either a bar line or a
 * token, which is cut into keys, length and repeat count. Beats are summed along the way so each
 * bar can be checked when it closes. Timing stays in beats throughout.
 */
#include "notation.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "tool_common.h"

namespace zvtools {

namespace {

// Only capital letters count, which keeps the note B apart from the flat sign b; -1 marks anything
// else.
int SemitoneOf(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// The whole text must be a number, so "12x" is refused. The value may still have been changed by
// then, so use it only on true.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Takes decimals such as "0.5"; a fraction such as "1/2" stops at the slash and is refused, as are
// zero and negative lengths.
double ParseBeats(std::string_view text, const std::string& where) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0.0) {
        Fail(where + ": bad length \"" + std::string(text) + "\"");
    }
    return value;
}

Step ParseToken(std::string_view token, const std::string& where) {
    const auto colon = token.find(':');
    if (colon == std::string_view::npos)
        Fail(where + ": \"" + std::string(token) + "\" lacks \":length\"");
    Step step;
    step.beats = ParseBeats(token.substr(colon + 1), where);
    const std::string_view keys = token.substr(0, colon);
    if (keys == "r") return step;
    std::size_t start = 0;
    // The `<=` lets a trailing plus fail: in "C4+" the last round passes an empty key to
    // `ParseKey`, which rejects it.
    while (start <= keys.size()) {
        const auto plus = keys.find('+', start);
        const auto end = plus == std::string_view::npos ? keys.size() : plus;
        step.keys.push_back(ParseKey(keys.substr(start, end - start), where));
        start = end + 1;
    }
    return step;
}

void CheckBar(double beats, double beatsPerBar, int bar, const std::string& where) {
    // The small tolerance is for decimals such as 0.1, whose sums are not exact in binary. A bar
    // length of 0 or less turns the check off.
    if (beatsPerBar <= 0.0 || std::fabs(beats - beatsPerBar) < 1e-6) return;
    std::ostringstream message;
    message << where << ": bar " << bar << " has " << beats << " beats, not " << beatsPerBar;
    Fail(message.str());
}

}  // namespace

int ParseKey(std::string_view text, const std::string& where) {
    int number = 0;
    if (ParseInt(text, number)) {
        if (number < 0 || number > 127)
            Fail(where + ": key " + std::string(text) + " out of range");
        return number;
    }
    const std::string bad = where + ": bad note \"" + std::string(text) + "\"";
    // The size is tested first, so the look at the second character below stays inside the text.
    if (text.size() < 2 || SemitoneOf(text[0]) < 0) Fail(bad);
    int semitone = SemitoneOf(text[0]);
    std::size_t position = 1;
    if (text[position] == '#')
        semitone += 1, ++position;
    else if (text[position] == 'b')
        semitone -= 1, ++position;
    int octave = 0;
    if (!ParseInt(text.substr(position), octave)) Fail(bad);
    // Accidentals shift the key but not the octave: "F#3" is 4 * 12 + 6 = 54 and "Cb4" is 59, just
    // below C4. "G9" gives 127, the highest key, so "G#9" is refused.
    const int key = (octave + 1) * 12 + semitone;
    if (key < 0 || key > 127) Fail(bad);
    return key;
}

std::vector<Step> ParseSteps(std::string_view text, double beatsPerBar, const std::string& where) {
    std::vector<Step> steps;
    std::istringstream words{std::string(text)};
    std::string word;
    double barBeats = 0.0;
    int bar = 1;
    while (words >> word) {
        // A bar line must stand alone between spaces. Two in a row close an empty bar, which fails
        // when bars are checked.
        if (word == "|") {
            CheckBar(barBeats, beatsPerBar, bar++, where);
            barBeats = 0.0;
            continue;
        }
        const auto colon = word.find(':');
        // The x is looked for only after the colon. "C4:0.5x4" gives four steps and adds 2 beats
        // to the bar.
        const auto times = colon == std::string::npos ? std::string::npos : word.find('x', colon);
        int repeat = 1;
        if (times != std::string::npos &&
            (!ParseInt(std::string_view(word).substr(times + 1), repeat) || repeat < 1)) {
            Fail(where + ": bad repeat in \"" + word + "\"");
        }
        const Step step = ParseToken(std::string_view(word).substr(0, times), where);
        for (int i = 0; i < repeat; ++i) steps.push_back(step);
        barBeats += step.beats * repeat;
    }
    // Checks a last bar that has no closing line; after a final bar line there are no beats left
    // to check.
    if (barBeats > 0.0) CheckBar(barBeats, beatsPerBar, bar, where);
    return steps;
}

double TotalBeats(const std::vector<Step>& steps) {
    double beats = 0.0;
    for (const Step& step : steps) beats += step.beats;
    return beats;
}

}  // namespace zvtools
