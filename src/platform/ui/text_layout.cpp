/*
 * Turns a string with markup into positioned pieces of text, in whole pixels measured down from
 * the rectangle's top-left. ParseMarkup() cuts the string into runs of one look; Engine cuts the
 * runs into atoms, breaks them into lines, measures the lines and joins neighbouring atoms of
 * equal look into pieces. These steps share the atoms, lines and scale, so they have to run in the
 * order Run() gives. Best fit repeats that sequence at different sizes and lays out the chosen one
 * last.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace zv {

namespace {

// ---- markup ----

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts 3, 4, 6 or 8 digits after the hash. Checking the length first also keeps the loop inside
// digits[8].
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex.remove_prefix(1);
    int digits[8];
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    for (std::size_t i = 0; i < hex.size(); ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return std::nullopt;
    bool shortForm = hex.size() <= 4;
    std::size_t channels = shortForm ? hex.size() : hex.size() / 2;
    // Alpha stays 1 when the string has no fourth channel.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < channels; ++i) {
        // Multiplying by 17 doubles the digit, so 8 becomes 136 (0x88) and f becomes 255.
        int v = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        c[i] = static_cast<float>(v) / 255.f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::optional<Color> ParseColor(std::string_view v) {
    if (auto hex = ParseHexColor(v)) return hex;
    struct Named {
        const char* name;
        const char* hex;
    };
    static constexpr Named NAMES[] = {
        {"aqua", "#00ffff"},    {"black", "#000000"},     {"blue", "#0000ff"},
        {"brown", "#a52a2a"},   {"cyan", "#00ffff"},      {"darkblue", "#0000a0"},
        {"fuchsia", "#ff00ff"}, {"green", "#008000"},     {"grey", "#808080"},
        {"gray", "#808080"},    {"lightblue", "#add8e6"}, {"lime", "#00ff00"},
        {"magenta", "#ff00ff"}, {"maroon", "#800000"},    {"navy", "#000080"},
        {"olive", "#808000"},   {"orange", "#ffa500"},    {"purple", "#800080"},
        {"red", "#ff0000"},     {"silver", "#c0c0c0"},    {"teal", "#008080"},
        {"white", "#ffffff"},   {"yellow", "#ffff00"},
    };
    for (const Named& n : NAMES)
        if (v == n.name) return ParseHexColor(n.hex);
    return std::nullopt;
}

// Strips one pair of matching quotes. The size check keeps a lone quote character from counting as
// both ends of a pair.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// A percentage is relative to the enclosing size: 150% inside size 20 gives 30.
std::optional<float> ParseSize(std::string_view v, float current) {
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float value = 0.f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The number must use up the whole value, so "12px" fails. Writing the test as !(value > 0)
    // rejects NaN along with zero and negatives.
    if (ec != std::errc() || end != v.data() + v.size() || !(value > 0.f)) return std::nullopt;
    return percent ? current * value / 100.f : value;
}

// Each kind of tag has its own counter or stack, so tags may overlap: closing bold inside italic
// leaves italic on. The links stack holds indices into linkIds.
struct MarkupState {
    int bold = 0;
    int italic = 0;
    std::vector<float> sizes;
    std::vector<Color> colors;
    std::vector<int> links;
};

// Returns true when the tag was used up. On false the state is untouched and the caller keeps the
// tag as visible text, which covers unknown names, bad values and closing tags with nothing open.
bool ApplyTag(std::string_view tag, const MarkupOptions& o, MarkupState& st,
              std::vector<std::string>& linkIds) {
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
        // The name must be followed directly by '=', so "sizes=3" doesn't match "size".
        if (tag.size() <= name.size() || tag.substr(0, name.size()) != name ||
            tag[name.size()] != '=')
            return std::nullopt;
        return Unquote(tag.substr(name.size() + 1));
    };
    if (o.richText) {
        if (tag == "b") return ++st.bold, true;
        if (tag == "i") return ++st.italic, true;
        if (tag == "/b") return st.bold > 0 && (--st.bold, true);
        if (tag == "/i") return st.italic > 0 && (--st.italic, true);
        if (tag == "/size") return !st.sizes.empty() && (st.sizes.pop_back(), true);
        if (tag == "/color") return !st.colors.empty() && (st.colors.pop_back(), true);
        if (auto v = value("size")) {
            auto size = ParseSize(*v, st.sizes.empty() ? o.size : st.sizes.back());
            if (size) st.sizes.push_back(*size);
            return size.has_value();
        }
        if (auto v = value("color")) {
            auto color = ParseColor(*v);
            if (color) st.colors.push_back(*color);
            return color.has_value();
        }
    }
    if (o.links) {
        if (tag == "/link") return !st.links.empty() && (st.links.pop_back(), true);
        if (auto v = value("link")) {
            // Each opening tag gets its own entry, even for a repeated id, so an index identifies
            // one link in text order.
            linkIds.emplace_back(*v);
            st.links.push_back(static_cast<int>(linkIds.size()) - 1);
            return true;
        }
    }
    return false;
}

// ---- layout ----

struct Atom {
    enum Kind : uint8_t { Word, Space, Newline };
    uint32_t run;
    // Byte offsets into the run's text, with end exclusive.
    uint32_t begin, end;
    Kind kind;
    int width = 0;
    int line = -1;  // -1: not shown (a space swallowed by a wrap)
    int x = 0;
};

struct Line {
    int width = 0;
    // Descent is negative below the baseline, so a line's glyph height is ascent - descent.
    int ascent = 0, descent = 0, lineSkip = 0;
    int top = 0;
};

// Holds references to the font, runs and settings, which must outlive it. The atoms and lines are
// rebuilt by each Run(), so words split at one size don't stay split at the next.
struct Engine {
    Font& font;
    const std::vector<TextRun>& runs;
    const TextSettings& s;
    std::vector<Atom> atoms;
    std::vector<Line> lines;
    float scale = 1.f;  // best-fit size over the nominal one

    int PixelSize(const TextRun& r) const {
        // Size 14 at scale 1.5 and density 2 gives 42 pixels; tiny sizes stop at 1.
        return std::max(1, static_cast<int>(std::lround(r.size * scale * s.pixelsPerUnit)));
    }
    std::string_view TextOf(const Atom& a) const {
        return std::string_view(runs[a.run].text).substr(a.begin, a.end - a.begin);
    }
    int Measure(const Atom& a) const {
        const TextRun& r = runs[a.run];
        return font.MeasureWidth(r.style, PixelSize(r), TextOf(a));
    }

    // "ab  c" becomes a word, a space atom holding both blanks, and a word. Atoms also end at run
    // borders, so a word with a tag inside it becomes several word atoms in a row.
    void Tokenize() {
        atoms.clear();
        for (uint32_t ri = 0; ri < runs.size(); ++ri) {
            const std::string& t = runs[ri].text;
            uint32_t i = 0;
            while (i < t.size()) {
                Atom::Kind kind = t[i] == '\n'                    ? Atom::Newline
                                  : (t[i] == ' ' || t[i] == '\t') ? Atom::Space
                                                                  : Atom::Word;
                uint32_t j = i + 1;
                if (kind != Atom::Newline)
                    while (j < t.size() && t[j] != '\n' &&
                           ((t[j] == ' ' || t[j] == '\t') == (kind == Atom::Space)))
                        ++j;
                atoms.push_back({ri, i, j, kind});
                i = j;
            }
        }
        // Widths depend on the current scale, so scale must be set before this.
        for (Atom& a : atoms) a.width = a.kind == Atom::Newline ? 0 : Measure(a);
    }

    // Splits a word that cannot fit on a line of its own at the last character that fits.
    bool SplitToFit(std::size_t i, int room) {
        // Works on a copy, because the insert below can move the vector's storage and invalidate
        // references into it.
        Atom a = atoms[i];
        std::string_view t = TextOf(a);
        std::size_t cut = 0;
        for (std::size_t next = 1; next <= t.size(); ++next) {
            // Skips UTF-8 continuation bytes, so a cut can't fall inside a character.
            if (next < t.size() && (static_cast<unsigned char>(t[next]) & 0xC0) == 0x80) continue;
            Atom probe = a;
            probe.end = a.begin + static_cast<uint32_t>(next);
            // The first character is taken whatever its width. Without the cut > 0 test a very
            // narrow rectangle would give no progress.
            if (cut > 0 && Measure(probe) > room) break;
            cut = next;
        }
        // Nothing is split when the cut would leave no tail, as with a single character.
        if (cut == 0 || cut >= t.size()) return false;
        Atom head = a, tail = a;
        head.end = tail.begin = a.begin + static_cast<uint32_t>(cut);
        head.width = Measure(head);
        tail.width = Measure(tail);
        atoms[i] = head;
        atoms.insert(atoms.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
        return true;
    }

    // Greedy word wrap; returns false when a word had to be broken inside.
    bool BreakLines(int maxWidth) {
        // There is at least one line, even for empty text.
        lines.assign(1, Line{});
        bool clean = true;
        int x = 0, contentEnd = 0;
        bool hasContent = false, wrapped = false;
        auto newLine = [&](bool byWrap) {
            // The width ends at the last word, so trailing spaces don't shift centred or
            // right-aligned lines.
            lines.back().width = contentEnd;
            lines.push_back({});
            x = contentEnd = 0;
            hasContent = false;
            wrapped = byWrap;
        };
        for (std::size_t i = 0; i < atoms.size();) {
            Atom& a = atoms[i];
            if (a.kind == Atom::Newline) {
                newLine(false);
                ++i;
                continue;
            }
            if (a.kind == Atom::Space) {
                // Spaces at the start of a wrapped line are dropped; after an explicit newline
                // they stay as indentation.
                if (!(wrapped && !hasContent)) {
                    a.line = static_cast<int>(lines.size()) - 1;
                    a.x = x;
                    x += a.width;
                }
                ++i;
                continue;
            }
            // Adjacent word atoms are measured as one group, so a word that changes style halfway
            // doesn't wrap at the tag.
            std::size_t g = i;
            int groupWidth = 0;
            while (g < atoms.size() && atoms[g].kind == Atom::Word) groupWidth += atoms[g++].width;
            // The group isn't consumed here. The next pass sees it again with hasContent false, so
            // this branch can't repeat for it.
            if (s.wrap && hasContent && x + groupWidth > maxWidth) {
                newLine(true);
                continue;
            }
            if (s.wrap && !hasContent && groupWidth > maxWidth) {
                // Too long for any line: place what fits, break inside the atom that overflows.
                for (; i < g && x + atoms[i].width <= maxWidth; ++i)
                    Place(atoms[i], x, contentEnd, hasContent);
                if (i == g) continue;
                // Any word that reaches this point makes the layout unclean, which makes best fit
                // reject the size.
                clean = false;
                // After a split the head goes here and the tail is met again on the next line. An
                // atom that can't be split is placed whole on an empty line, since moving it down
                // again would never end; otherwise it moves to the next line.
                if (SplitToFit(i, maxWidth - x) || !hasContent)
                    Place(atoms[i++], x, contentEnd, hasContent);
                newLine(true);
                continue;
            }
            for (; i < g; ++i) Place(atoms[i], x, contentEnd, hasContent);
        }
        lines.back().width = contentEnd;
        // Spaces after the last word of a line are not drawn.
        for (Atom& a : atoms)
            if (a.kind == Atom::Space && a.line >= 0 &&
                a.x >= lines[static_cast<std::size_t>(a.line)].width)
                a.line = -1;
        return clean;
    }

    void Place(Atom& a, int& x, int& contentEnd, bool& hasContent) {
        a.line = static_cast<int>(lines.size()) - 1;
        a.x = x;
        x += a.width;
        // Spaces don't pass through here, which is why contentEnd leaves them out.
        contentEnd = x;
        hasContent = true;
    }

    FontMetrics MetricsOf(const TextRun& r) const { return font.Metrics(r.style, PixelSize(r)); }

    void MeasureLines() {
        TextRun base;
        base.style = s.style;
        base.size = static_cast<float>(s.fontSize);
        FontMetrics fallback = font.Metrics(s.style, PixelSize(base));
        std::vector<bool> seen(lines.size(), false);
        for (const Atom& a : atoms) {
            int li = a.line;
            if (li < 0) continue;
            FontMetrics m = MetricsOf(runs[a.run]);
            Line& l = lines[static_cast<std::size_t>(li)];
            // The first atom sets the metrics and later ones widen them, so a line holding only
            // small text stays small rather than growing to the label's own size.
            if (!seen[static_cast<std::size_t>(li)]) {
                l.ascent = m.ascent;
                l.descent = m.descent;
                l.lineSkip = m.lineSkip;
                seen[static_cast<std::size_t>(li)] = true;
                continue;
            }
            l.ascent = std::max(l.ascent, m.ascent);
            l.descent = std::min(l.descent, m.descent);
            l.lineSkip = std::max(l.lineSkip, m.lineSkip);
        }
        int top = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Newline atoms have no line number, so a blank line has no atom to measure and takes
            // the label's base font metrics.
            if (!seen[i]) {
                lines[i].ascent = fallback.ascent;
                lines[i].descent = fallback.descent;
                lines[i].lineSkip = fallback.lineSkip;
            }
            // With a lineSkip of 20 and spacing 1.5 the tops are 0, 30, 60.
            lines[i].top = top;
            top += static_cast<int>(
                std::lround(static_cast<float>(lines[i].lineSkip) * s.lineSpacing));
        }
    }

    int Advance(const Line& l) const {
        // Must round as MeasureLines() does, so that top + Advance() is where the following line
        // would begin.
        return static_cast<int>(std::lround(static_cast<float>(l.lineSkip) * s.lineSpacing));
    }

    // Lines whose glyphs fit in `height` (all when not truncating).
    std::size_t KeptLines(float height) const {
        if (!s.truncate) return lines.size();
        // With tops 0, 20, 40, ascent 15 and descent -5, the glyphs end at 20, 40 and 60, so a
        // height of 50 keeps two lines. The half pixel absorbs rounding.
        std::size_t k = 0;
        while (k < lines.size() && static_cast<float>(lines[k].top + lines[k].ascent -
                                                      lines[k].descent) <= height + 0.5f)
            ++k;
        return k;
    }

    float BlockHeight(std::size_t kept) const {
        if (kept == 0) return 0.f;
        const Line& last = lines[kept - 1];
        return static_cast<float>(last.top + Advance(last));
    }

    // Lays out at `size`; true when everything fits the rectangle without breaking words.
    bool Run(int size, TextLayout& out) {
        // Sizes set by tags scale along: with nominal size 20 tried at 10, a 40 tag is drawn at
        // 20.
        scale = s.fontSize > 0 ? static_cast<float>(size) / static_cast<float>(s.fontSize) : 1.f;
        float w = s.extents.x * s.pixelsPerUnit, h = s.extents.y * s.pixelsPerUnit;
        Tokenize();
        bool clean = BreakLines(static_cast<int>(std::floor(w + 0.5f)));
        MeasureLines();
        std::size_t kept = KeptLines(h);
        float block = BlockHeight(kept);
        Emit(out, kept, w, h, block);
        out.fontSize = size;
        int widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        // With wrapping on, words too wide for a line are already reported through clean.
        bool fitsWidth = s.wrap || static_cast<float>(widest) <= w + 0.5f;
        return clean && kept == lines.size() && BlockHeight(lines.size()) <= h + 0.5f && fitsWidth;
    }

    void Emit(TextLayout& out, std::size_t kept, float w, float h, float block) {
        out.pieces.clear();
        // Alignment is read as a three by three grid, row by row: value 5 is column 2, row 1,
        // meaning right and middle.
        int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
        int offsetY = static_cast<int>(std::lround((h - block) * 0.5f * static_cast<float>(row)));
        std::vector<int> offsetX(lines.size());
        out.width = 0.f;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Column 0, 1 or 2 takes none, half or all of the free width: a 60 pixel line in 100,
            // centred, starts at 20.
            offsetX[i] = static_cast<int>(std::lround((w - static_cast<float>(lines[i].width)) *
                                                      0.5f * static_cast<float>(col)));
            if (i < kept) out.width = std::max(out.width, static_cast<float>(lines[i].width));
        }
        out.height = block;
        // Points into out.pieces, whose storage can move on push_back, so it is set again after
        // each push.
        TextPiece* open = nullptr;
        int openLine = -1;
        for (const Atom& a : atoms) {
            if (a.line < 0 || static_cast<std::size_t>(a.line) >= kept) {
                open = nullptr;
                continue;
            }
            const TextRun& r = runs[a.run];
            int px = PixelSize(r);
            // Atoms join when line, style, pixel size, colour and link all match, so a piece
            // belongs to at most one link and can be hit-tested as one box.
            bool same = open && openLine == a.line && open->style == r.style &&
                        open->pixelSize == px && open->hasColor == r.hasColor &&
                        (!r.hasColor || open->color == r.color) && open->link == r.link;
            if (same) {
                open->text.append(TextOf(a));
                open->width = a.x + a.width + offsetX[static_cast<std::size_t>(a.line)] - open->x;
                continue;
            }
            const Line& l = lines[static_cast<std::size_t>(a.line)];
            FontMetrics m = MetricsOf(r);
            TextPiece p;
            p.text.assign(TextOf(a));
            p.style = r.style;
            p.pixelSize = px;
            p.hasColor = r.hasColor;
            p.color = r.color;
            p.link = r.link;
            p.x = a.x + offsetX[static_cast<std::size_t>(a.line)];
            // Puts mixed sizes on one baseline: in a line with ascent 30, a run with ascent 12
            // starts 18 pixels lower.
            p.top = offsetY + l.top + (l.ascent - m.ascent);
            p.width = a.width;
            p.height = m.ascent - m.descent;
            out.pieces.push_back(std::move(p));
            open = &out.pieces.back();
            openLine = a.line;
        }
    }
};

}  // namespace

void ParseMarkup(std::string_view text, const MarkupOptions& o, std::vector<TextRun>& runs,
                 std::vector<std::string>& linkIds) {
    runs.clear();
    linkIds.clear();
    MarkupState st;
    std::string literal;
    auto flush = [&] {
        if (literal.empty()) return;
        TextRun r;
        r.text = std::move(literal);
        // A moved-from string has unspecified contents, so it is cleared before reuse.
        literal.clear();
        // Relies on FontStyle being bit flags, 1 for bold and 2 for italic, so tags add to the
        // label's own style.
        int style = static_cast<int>(o.style) | (st.bold > 0 ? 1 : 0) | (st.italic > 0 ? 2 : 0);
        r.style = static_cast<FontStyle>(style);
        r.size = st.sizes.empty() ? o.size : st.sizes.back();
        r.hasColor = !st.colors.empty();
        if (r.hasColor) r.color = st.colors.back();
        r.link = st.links.empty() ? -1 : st.links.back();
        runs.push_back(std::move(r));
    };
    bool tags = o.richText || o.links;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (tags && text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            // The text so far keeps the look it had before the tag (a failed tag only splits a
            // run).
            flush();
            // When a tag fails, just the '<' becomes text and scanning resumes at the next
            // character, so in "<x<b>" the inner bold tag still applies.
            if (close != std::string_view::npos &&
                ApplyTag(text.substr(i + 1, close - i - 1), o, st, linkIds)) {
                i = close;
                continue;
            }
        }
        literal.push_back(text[i]);
    }
    flush();
}

void TextLayout::Clear() {
    pieces.clear();
    linkIds.clear();
    fontSize = 0;
    width = height = 0.f;
}

void LayoutText(Font& font, std::string_view text, const TextSettings& s, TextLayout& out) {
    out.Clear();
    MarkupOptions o{s.richText, s.links, s.style, static_cast<float>(s.fontSize)};
    std::vector<TextRun> runs;
    ParseMarkup(text, o, runs, out.linkIds);
    Engine e{font, runs, s, {}, {}};
    if (!s.bestFit) {
        e.Run(s.fontSize, out);
        return;
    }
    // Accepts the two limits in either order. If no size fits, best stays at the smaller one.
    int lo = std::min(s.minSize, s.maxSize), hi = std::max(s.minSize, s.maxSize);
    int best = lo;
    // Binary search, which takes it that sizes below a fitting one fit too. From 10 to 40 it tries
    // 25, then 33 if that fits or 17 if not.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        TextLayout probe;
        if (e.Run(mid, probe)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last probe may have been a size that failed, so the best one is laid out again, this
    // time into out, whose link ids Run() leaves alone.
    e.Run(best, out);
}

}  // namespace zv
