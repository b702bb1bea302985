// Lays text out in pixels inside a rectangle: markup (<b>, <i>, <size>, <color>, <link>), word
// wrap, nine-way alignment, line spacing, vertical truncation and best fit.
// Leaves out rasterising (Font renders the pieces) and meshes (Text builds them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/font.h"
#include "platform/ui/ui_behaviour.h"

namespace zv {

// A stretch of text with one look, as the markup leaves it.
struct TextRun {
    std::string text;
    FontStyle style = FontStyle::Normal;
    float size = 14.f;  // font units (canvas units of em height)
    bool hasColor = false;
    Color color;
    int link = -1;
};

struct MarkupOptions {
    bool richText = true;  // <b>, <i>, <size>, <color>
    bool links = false;    // <link="id"> ... </link>
    FontStyle style = FontStyle::Normal;
    float size = 14.f;
};

// Splits text into runs. Unknown tags, and closing tags with nothing open, stay as written.
void ParseMarkup(std::string_view text, const MarkupOptions& options, std::vector<TextRun>& runs,
                 std::vector<std::string>& linkIds);

struct TextSettings {
    FontStyle style = FontStyle::Normal;
    int fontSize = 14;
    float lineSpacing = 1.f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = true;  // drop lines that do not fit vertically
    bool richText = true;
    bool links = false;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    Vector2 extents;            // the rectangle, canvas units
    float pixelsPerUnit = 1.f;  // screen pixels per canvas unit
};

// One rasterisable piece; positions are pixels from the rectangle's top-left, y down.
struct TextPiece {
    std::string text;
    FontStyle style = FontStyle::Normal;
    int pixelSize = 0;
    bool hasColor = false;
    Color color;
    int link = -1;
    int x = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    std::vector<std::string> linkIds;
    int fontSize = 0;    // after best fit
    float width = 0.f;   // widest line, pixels
    float height = 0.f;  // all kept lines, pixels
    void Clear();
};

void LayoutText(Font& font, std::string_view text, const TextSettings& settings, TextLayout& out);

}  // namespace zv
