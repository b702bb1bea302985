// Text layout for the localized title pictures: line breaks and the SVG markup of the lines.
// It leaves out measuring and rendering; the tool measures the markup with librsvg.
#pragma once

#include <string>
#include <vector>

namespace zvtools {

std::string XmlEscape(const std::string& text);

// Splits at explicit '\n'.
std::vector<std::string> SplitLines(const std::string& text);

// Two lines broken at the space that keeps the longer line shortest; empty when the text
// has no space to break at.
std::vector<std::string> BalancedTwoLines(const std::string& text);

struct LineMarkup {
    double lineHeight = 1.0;  // in em
    double bounce = 0.0;      // alternating letter lift in em; 0 keeps each line one span
    std::vector<std::string>
        letterFills;  // fill and stroke, cycled over the letters when not empty
};

// The children of a <text> element: one chunk per line, lines centred on x = 0.
std::string LinesToTspans(const std::vector<std::string>& lines, const LineMarkup& markup);

// Replaces every "{{KEY}}" of `values` in `text`.
std::string FillTemplate(std::string text,
                         const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace zvtools
