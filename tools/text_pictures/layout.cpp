/*
 * Turns title text into SVG text markup. A string is cut into lines, either at its newlines or at
 * one balancing space; the lines become tspan elements, and finished markup is put into a template
 * by key. The functions share no state, so each result depends on the arguments alone. Escaping
 * happens only while the tspans are built, so line breaking counts the original characters, and
 * template values are inserted exactly as given.
 */
#include "layout.h"

#include <algorithm>
#include <cstdio>

namespace zvtools {

std::string XmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "É", two bytes long,
// counts as one.
std::size_t CodePoints(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

std::vector<std::string> Utf8Letters(const std::string& text) {
    std::vector<std::string> letters;
    for (char c : text) {
        // Continuation bytes join the letter before them, so a tspan never splits a multi-byte
        // character. A combining accent is a code point of its own and becomes a separate entry.
        if ((static_cast<unsigned char>(c) & 0xC0U) == 0x80U && !letters.empty())
            letters.back().push_back(c);
        else
            letters.emplace_back(1, c);
    }
    return letters;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

}  // namespace

// Tries each space and drops the one it breaks at. "A BB CCC" gives longer halves of 6 and then 4
// characters, so the result is "A BB" and "CCC". On a tie the earlier break stays.
std::vector<std::string> BalancedTwoLines(const std::string& text) {
    std::vector<std::string> best;
    std::size_t bestLength = CodePoints(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        std::string first = text.substr(0, i);
        std::string second = text.substr(i + 1);
        const std::size_t longer = std::max(CodePoints(first), CodePoints(second));
        if (longer >= bestLength) continue;
        bestLength = longer;
        best = {std::move(first), std::move(second)};
    }
    return best;
}

std::string LinesToTspans(const std::vector<std::string>& lines, const LineMarkup& markup) {
    std::string out;
    std::size_t colour = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const std::string y = Number(static_cast<double>(line) * markup.lineHeight) + "em";
        if (markup.bounce <= 0.0 && markup.letterFills.empty()) {
            out += "<tspan x=\"0\" y=\"" + y + "\">" + XmlEscape(lines[line]) + "</tspan>";
            continue;
        }
        bool first = true;
        // dy is relative to the previous letter, so the first one moves by the lift and later ones
        // by twice the lift, with changing sign. With bounce 0.1 the steps are -0.1, +0.2, -0.2,
        // which puts letters at -0.1, +0.1, -0.1.
        double lift = markup.bounce;
        for (const std::string& letter : Utf8Letters(lines[line])) {
            std::string attributes = first
                                         ? " x=\"0\" y=\"" + y + "\" dy=\"" + Number(-lift) + "em\""
                                         : " dy=\"" + Number(2.0 * lift) + "em\"";
            if (!first) lift = -lift;
            first = false;
            if (!markup.letterFills.empty() && letter != " ") {
                // The colour index runs on across lines and skips spaces, so neighbouring words
                // continue the cycle.
                const std::string& paint = markup.letterFills[colour++ % markup.letterFills.size()];
                attributes += " fill=\"" + paint + "\" stroke=\"" + paint + "\"";
            }
            out += "<tspan" + attributes + ">" + XmlEscape(letter) + "</tspan>";
        }
    }
    return out;
}

std::string FillTemplate(std::string text,
                         const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values) {
        const std::string marker = "{{" + key + "}}";
        // The search resumes behind the inserted value, so a value that contains its own marker
        // cannot loop forever. Pairs are applied in order, so a later key is also replaced inside
        // values inserted earlier.
        for (auto at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + value.size())) {
            text.replace(at, marker.size(), value);
        }
    }
    return text;
}

}  // namespace zvtools
