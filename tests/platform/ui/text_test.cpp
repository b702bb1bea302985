/*
 * Follows text from font measuring through markup and line layout to the vertices that get drawn.
 * Labels are added to a canvas that is made on first use, and many checks read the label's current
 * layout, whose pieces are measured from the label's top-left corner with y going down. Glyph
 * sizes depend on the font, so widths and heights are compared with each other or with measured
 * values instead of being written out. Without the default font each test is skipped.
 */
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/ui/rich_text.h"
#include "platform/ui_fixture.h"

namespace zv {
namespace {

using test::UITest;

class TextTest : public UITest {
  protected:
    void SetUp() override {
        // Skipping during SetUp also keeps the test body from running, so the bodies can use the
        // default font without a null check.
        if (!Font::Default()) GTEST_SKIP() << "Andika is not installed";
    }
    template <class T = Text>
    T* Label(const std::string& s, Vector2 size = {400, 200}, Canvas* c = nullptr,
             Vector2 center = {640, 360}) {
        // The canvas is made only when a label first needs it, which lets a test set the screen
        // size beforehand. A canvas passed in by the caller is used but not remembered.
        if (!c) c = canvas ? canvas : (canvas = MakeCanvas());
        auto* t = MakeRect("Label", c->transform(), center, size)->gameObject()->AddComponent<T>();
        t->text = s;
        t->fontSize = 20;
        return t;
    }
    Canvas* canvas = nullptr;
};

TEST_F(TextTest, DefaultFontMeasuresAndRasterises) {
    auto font = Font::Default();
    EXPECT_EQ(font->name(), "Andika");
    FontMetrics m = font->Metrics(FontStyle::Normal, 20);
    EXPECT_GT(m.ascent, 10);
    // Descent is negative, as it lies below the baseline, so a line's full height is ascent minus
    // descent.
    EXPECT_LT(m.descent, 0);
    EXPECT_GE(m.lineSkip, m.ascent - m.descent);
    int plain = font->MeasureWidth(FontStyle::Normal, 20, "Hello");
    EXPECT_GT(plain, 20);
    // Widths are whole pixels, so twice the font size need not give exactly twice the width. One
    // and a half times serves as a loose lower bound.
    EXPECT_GT(font->MeasureWidth(FontStyle::Normal, 40, "Hello"), plain * 3 / 2);
    auto tex = font->Render(FontStyle::Bold, 20, "Hello");
    ASSERT_TRUE(tex);
    EXPECT_NEAR(tex->height(), m.ascent - m.descent, 1);
    // Empty text yields null and not an empty texture, so code calling Render has to expect null.
    EXPECT_EQ(font->Render(FontStyle::Normal, 20, ""), nullptr);
}

TEST_F(TextTest, UnchangedLabelsAreRasterisedOnce) {
    // A string no other test (or earlier repeat) rendered, so the shared cache starts cold.
    std::string words = "Same words " + std::to_string(Font::rasterizeCount());
    Label(words);
    Label(words);
    // The counter is static and keeps running across tests, so only the difference from this point
    // means anything.
    uint64_t before = Font::rasterizeCount();
    Step();
    DrawList list;
    canvas->Draw(list);
    EXPECT_EQ(Font::rasterizeCount() - before, 1u) << "two labels share one rendered string";
    for (int i = 0; i < 5; ++i) {
        Step();
        list.Clear();
        canvas->Draw(list);
    }
    EXPECT_EQ(Font::rasterizeCount() - before, 1u) << "idle frames rasterise nothing";
    EXPECT_FALSE(canvas->IsDirty());
}

TEST_F(TextTest, RasterisedAtTheScaledPixelSizeAndPlacedOnWholePixels) {
    // Set before Label creates the canvas, which then works at scale 2.
    Screen::SetSize(2560, 1440);
    Text* t = Label("Crisp", {300, 100});
    Step();
    const TextLayout& layout = t->currentLayout();
    ASSERT_EQ(layout.pieces.size(), 1u);
    EXPECT_EQ(layout.pieces[0].pixelSize, 40) << "20 units at scale 2";
    DrawList list;
    canvas->Draw(list);
    // A single piece of text is drawn as one quad, and vertices 0 and 2 are its opposite corners.
    ASSERT_EQ(list.vertices().size(), 4u);
    const auto& v = list.vertices();
    // Rendering the same string at 40 pixels gives the width the quad must have if the texture is
    // drawn unscaled.
    auto tex = Font::Default()->Render(FontStyle::Normal, 40, "Crisp");
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, static_cast<float>(tex->width()))
        << "one texel per pixel";
    EXPECT_FLOAT_EQ(v[0].position.x, std::round(v[0].position.x));
    EXPECT_FLOAT_EQ(v[0].position.y, std::round(v[0].position.y));
}

// The factors say how much of the free space, the box minus the text, lies to the left of the text
// and above it.
struct AlignCase {
    TextAnchor anchor;
    float col, row;  // 0, 0.5 or 1 of the free space
};

TEST_F(TextTest, NineWayAlignment) {
    Text* t = Label("Hi");
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0},        {TextAnchor::UpperCenter, .5f, 0},
        {TextAnchor::UpperRight, 1, 0},       {TextAnchor::MiddleLeft, 0, .5f},
        {TextAnchor::MiddleCenter, .5f, .5f}, {TextAnchor::MiddleRight, 1, .5f},
        {TextAnchor::LowerLeft, 0, 1},        {TextAnchor::LowerCenter, .5f, 1},
        {TextAnchor::LowerRight, 1, 1},
    };
    for (const AlignCase& c : cases) {
        t->alignment = c.anchor;
        // The layout is read without a step, so a changed alignment must already be reflected
        // here.
        const TextLayout& l = t->currentLayout();
        ASSERT_EQ(l.pieces.size(), 1u);
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // A width of 30 would put centred text at (400 - 30) x 0.5 = 185. One unit of tolerance
        // allows for rounding to whole pixels.
        EXPECT_NEAR(l.pieces[0].x, (400 - l.width) * c.col, 1.f);
        EXPECT_NEAR(l.pieces[0].top, (200 - l.height) * c.row, 1.f);
    }
}

TEST_F(TextTest, WrapOverflowTruncateAndLineSpacing) {
    Text* t = Label("one two three four five six seven eight", {120, 200});
    const TextLayout& wrapped = t->currentLayout();
    ASSERT_GT(wrapped.pieces.size(), 2u);
    EXPECT_LE(wrapped.width, 120.f);
    // The layout is held by reference and may change once the label's settings do, so the line
    // step and the line count are copied out first.
    int lineStep = wrapped.pieces[1].top - wrapped.pieces[0].top;
    EXPECT_GT(lineStep, 0);
    std::size_t lines = wrapped.pieces.size();

    t->lineSpacing = 2.f;
    EXPECT_NEAR(t->currentLayout().pieces[1].top - t->currentLayout().pieces[0].top, 2 * lineStep,
                1);
    t->lineSpacing = 1.f;

    // Leaves room for two lines and two spare units, so a third line cannot fit.
    t->rectTransform()->set_sizeDelta({120, static_cast<float>(lineStep) * 2.f + 2.f});
    EXPECT_EQ(t->currentLayout().pieces.size(), 2u) << "only the lines that fit";
    // With vertical overflow the height no longer cuts lines off, so the full count comes back.
    t->verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(t->currentLayout().pieces.size(), lines);

    // Without a width limit nothing wraps, and the whole sentence becomes a single piece wider
    // than its box.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(t->currentLayout().pieces.size(), 1u);
    EXPECT_GT(t->currentLayout().width, 120.f);
    t->text = "first\nsecond";
    EXPECT_EQ(t->currentLayout().pieces.size(), 2u) << "explicit breaks still break";
}

TEST_F(TextTest, LongWordsBreakInsideWhenNothingElseFits) {
    Text* t = Label("Supercalifragilistic", {60, 200});
    const TextLayout& l = t->currentLayout();
    ASSERT_GT(l.pieces.size(), 1u);
    std::string joined;
    for (const TextPiece& p : l.pieces) {
        EXPECT_LE(p.width, 60);
        joined += p.text;
    }
    // Joining the pieces gives back the exact word, so breaking neither drops letters nor adds
    // hyphens.
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextTest, BestFitShrinksLongTextAndGrowsShortText) {
    Text* t = Label("This sentence is far too long for such a small box at forty", {150, 70});
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 8;
    t->resizeTextMaxSize = 40;
    // Best fit picks a size from 8 to 40 and ignores the label's own size of 20. That is why the
    // short text below reaches 40.
    int fitted = t->cachedFontSize();
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 8);
    EXPECT_LE(t->currentLayout().height, 70.f);
    t->text = "Hi";
    EXPECT_EQ(t->cachedFontSize(), 40);
}

TEST_F(TextTest, MarkupTagsStyleRuns) {
    std::vector<TextRun> runs;
    std::vector<std::string> links;
    ParseMarkup(
        "<b>Bold</b> <i>it</i> "
        "<color=#ff000080>red</color><size=30>big</size><color=lime>g</color>",
        {}, runs, links);
    // The spaces after the bold and the italic part are runs of their own, so the order is Bold,
    // space, it, space, red, big, g.
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "Bold");
    EXPECT_EQ(runs[0].style, FontStyle::Bold);
    EXPECT_EQ(runs[2].style, FontStyle::Italic);
    EXPECT_TRUE(runs[4].hasColor);
    // The last two hex digits are the alpha: 80 is 128 out of 255.
    EXPECT_NEAR(runs[4].color.a, 128.f / 255.f, 1e-4f);
    EXPECT_EQ(runs[5].size, 30.f);
    EXPECT_EQ(runs[6].color, (Color{0, 1, 0, 1}));

    // The same vectors are passed in again without clearing. The joined text below holds only the
    // new input, so ParseMarkup must replace earlier results.
    ParseMarkup("a <wave>b</wave> c</b> <color=nope>d", {}, runs, links);
    std::string all;
    // Compares the joined text, so the test does not depend on how the parser splits it into runs.
    for (const TextRun& r : runs) all += r.text;
    EXPECT_EQ(all, "a <wave>b</wave> c</b> <color=nope>d")
        << "unknown and unbalanced tags stay as text";

    ParseMarkup("<b>x</b>", {false}, runs, links);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>") << "plain labels show tags as written";
}

TEST_F(TextTest, RichTextFindsTheLinkUnderThePointer) {
    auto* t = Label<RichText>(
        "Read the <link=\"privacy\">privacy policy</link> and <link=terms>terms</link>.",
        {600, 100});
    t->alignment = TextAnchor::MiddleLeft;
    Step();
    const TextLayout& l = t->currentLayout();
    // Links are numbered in order of appearance, and the id may be written with or without quotes.
    ASSERT_EQ(l.linkIds, (std::vector<std::string>{"privacy", "terms"}));
    // The label's top-left is (340, 410) on screen at scale 1.
    auto centre = [&](int link) {
        // A piece's x is added to the label's left edge, while its top counts downwards and is
        // subtracted from the upper edge. Half the width and height then lead to the middle of the
        // piece.
        for (const TextPiece& p : l.pieces)
            if (p.link == link)
                return Vector2{340.f + p.x + p.width * 0.5f, 410.f - p.top - p.height * 0.5f};
        // With no matching piece this returns the origin, which lies outside the label, so the
        // lookups fail instead of hitting a link by chance.
        return Vector2{};
    };
    EXPECT_EQ(t->FindLinkAt(centre(0)), std::optional<std::string>("privacy"));
    EXPECT_EQ(t->FindLinkAt(centre(1)), std::optional<std::string>("terms"));
    EXPECT_EQ(t->FindLinkIndexAt(centre(1)), 1);
    EXPECT_EQ(t->FindLinkAt({345, 360}), std::nullopt) << "on 'Read'";
    EXPECT_EQ(t->FindLinkIndexAt({900, 100}), -1);
    auto* plain = Label("no <link=x>links</link> here", {400, 50}, canvas, {640, 100});
    EXPECT_EQ(plain->currentLayout().linkIds.size(), 0u) << "plain text shows link tags as written";
}

TEST_F(TextTest, OutlineDrawsFourCopiesBehindTheText) {
    Text* t = Label("Edge");
    // Counted before the outline is added, to give the vertex count of the bare text.
    std::size_t plain = t->Mesh(canvas->meshContext()).vertices.size();
    auto* outline = t->gameObject()->AddComponent<Outline>();
    outline->effectColor = {0, 0, 0, 1};
    const UIMesh& m = t->Mesh(canvas->meshContext());
    // Four offset copies plus the text itself make five times the bare count. The text comes last
    // so that it covers the copies.
    ASSERT_EQ(m.vertices.size(), plain * 5);
    EXPECT_EQ(m.vertices[0].mode, VertexColorMode::FixedGraphicAlpha);
    EXPECT_EQ(m.vertices.back().mode, VertexColorMode::Graphic) << "the text itself is drawn last";
    // Vertices from index plain x 4 on belong to the text itself, so this compares the first copy
    // with it: one unit right and one down.
    EXPECT_EQ(m.vertices[0].position, m.vertices[plain * 4].position + Vector2(1, -1))
        << "first copy offset";
}

TEST_F(TextTest, PreferredSizeFollowsTheText) {
    // The box is too small for the text on purpose, which shows that preferred sizes come from the
    // text and not from the rectangle.
    Text* t = Label("Some words here", {50, 10});
    float wide = t->preferredWidth();
    EXPECT_GT(wide, 50.f);
    t->text = "Some";
    EXPECT_LT(t->preferredWidth(), wide);
    EXPECT_GT(t->preferredHeight(), 10.f);
}

}  // namespace
}  // namespace zv
