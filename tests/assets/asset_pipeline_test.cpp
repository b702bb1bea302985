// Checks the asset tools' failures and the build rules' incremental behaviour on scratch inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "asset_test_support.h"

namespace fs = std::filesystem;
using zvtest::RunProgram;
using zvtest::WriteText;

namespace {

// The build passes in the paths of the real tools and the sound font, and the tests run each tool
// as a separate process.
const std::string SVG2PNG = ZV_TEST_SVG2PNG;
const std::string TEXT_PICTURES = ZV_TEST_TEXT_PICTURES;
const std::string MUSIC = ZV_TEST_MUSIC;
const std::string SOUNDFONT = ZV_TEST_SOUNDFONT;

// Pictures refer to these entries by name with an @ in front, as in @tomato.
const char* PALETTE = R"({"colours": {"tomato": "#ff0000", "ink": "#000000"}})";

// The size text is pasted in as raw attributes, so it can hold width and height, a viewBox or
// nothing at all.
std::string Svg(const std::string& size, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + ">" + body + "</svg>";
}

// Each test gets its own scratch folder and a freshly written palette, so outputs of one test
// cannot be mistaken for those of another.
class Svg2PngTest : public ::testing::Test {
  protected:
    void SetUp() override { WriteText(Palette(), PALETTE); }
    fs::path Palette() const { return _dir.Path() / "palette.json"; }
    fs::path Source(const std::string& name) const { return _dir.Path() / name; }
    // Returns the exit code and output without asserting, so it serves tests that expect success
    // as well as those that expect failure.
    zvtest::ProcessResult Convert(const fs::path& source, const fs::path& out) const {
        return RunProgram({SVG2PNG, "--palette", Palette().string(), "--in", source.string(),
                           "--out", out.string()});
    }

    zvtest::TempDir _dir;
};

TEST_F(Svg2PngTest, SubstitutesPaletteColoursAndRendersAtTwiceTheCanvas) {
    const fs::path source = Source("flat.svg");
    // A token inside a comment is prose, not a colour.
    WriteText(source,
              Svg("width=\"10\" height=\"5\"",
                  "<!-- uses @nothing --><rect width=\"10\" height=\"5\" fill=\"@tomato\"/>"));
    // The out folder does not exist yet, so the tool has to create it.
    const fs::path out = Source("out/flat.png");
    const auto result = Convert(source, out);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto image = zvtest::ReadPng(out);
    ASSERT_TRUE(image);
    // Twice the 10 by 5 canvas gives 20 by 10 pixels.
    EXPECT_EQ(image->width, 20U);
    EXPECT_EQ(image->height, 10U);
    // Each pixel takes four bytes in the order red, green, blue, alpha. The rectangle fills the
    // canvas, so every pixel must be opaque with full red and no green. ASSERT stops at the first
    // wrong one instead of reporting up to 200.
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
        ASSERT_EQ(image->rgba[i], 255);
        ASSERT_EQ(image->rgba[i + 1], 0);
        ASSERT_EQ(image->rgba[i + 3], 255);
    }
}

TEST_F(Svg2PngTest, TakesTheCanvasFromTheViewBoxWithoutWidthAndHeight) {
    const fs::path source = Source("boxed.svg");
    WriteText(source,
              Svg("viewBox=\"0 0 30 20\"", "<circle cx=\"15\" cy=\"10\" r=\"8\" fill=\"@ink\"/>"));
    const fs::path out = Source("boxed.png");
    ASSERT_EQ(Convert(source, out).exitCode, 0);
    const auto image = zvtest::ReadPng(out);
    ASSERT_TRUE(image);
    // The viewBox measures 30 by 20, and doubling it gives 60 by 40.
    EXPECT_EQ(image->width, 60U);
    EXPECT_EQ(image->height, 40U);
}

TEST_F(Svg2PngTest, FailuresNameTheFileAndLeaveNoPicture) {
    struct Case {
        const char* name;
        std::string svg;
        std::string expected;
    };
    // Each input fails in its own way: markup cut off in a tag, a colour one letter away from a
    // palette entry, no size of any kind, and text that is not SVG. The message must hold the
    // expected text as well as the file name; they differ just for unknown.svg, which must also
    // name the bad token.
    const std::vector<Case> cases = {
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect",
         "broken.svg"},
        {"unknown.svg",
         Svg("width=\"10\" height=\"10\"", "<rect width=\"4\" height=\"4\" fill=\"@tomatoo\"/>"),
         "@tomatoo"},
        {"sizeless.svg", Svg("", "<rect width=\"4\" height=\"4\"/>"), "sizeless.svg"},
        {"not_svg.svg", "just some words", "not_svg.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path source = Source(c.name);
        WriteText(source, c.svg);
        const fs::path out = Source(std::string(c.name) + ".png");
        const auto result = Convert(source, out);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.name), std::string::npos) << result.output;
        // A leftover picture would make a failed run look successful to anything that checks just
        // for the file.
        EXPECT_FALSE(fs::exists(out));
    }
}

class TextPicturesTest : public ::testing::Test {
  protected:
    // Sets up one style whose template has slots for the text and its transform. The pictures
    // table is empty and the default is "plain", so an id such as Odd needs no entry of its own to
    // be painted.
    void SetUp() override {
        WriteText(_dir.Path() / "palette.json", PALETTE);
        WriteText(
            _dir.Path() / "plain.svg",
            Svg("width=\"100\" height=\"40\"",
                "<g id=\"label\" transform=\"{{TRANSFORM}}\"><text font-family=\"Andika\" "
                "font-size=\"100\" text-anchor=\"middle\" fill=\"@ink\">{{TEXT}}</text></g>"));
        WriteText(
            _dir.Path() / "styles.json",
            R"({"default": "plain", "pictures": {}, "styles": {"plain": {"template": "plain.svg", "box": [5, 5, 90, 30]}}})");
    }
    // The texts map a language to ids and each id to its words; the picture for an id is written
    // to out under that id, such as Odd.png. The texts file is overwritten on each call.
    zvtest::ProcessResult Paint(const std::string& texts, const std::string& language) const {
        WriteText(_dir.Path() / "texts.json", texts);
        return RunProgram({TEXT_PICTURES, "--texts", (_dir.Path() / "texts.json").string(),
                           "--styles", (_dir.Path() / "styles.json").string(), "--palette",
                           (_dir.Path() / "palette.json").string(), "--language", language,
                           "--out-dir", (_dir.Path() / "out").string()});
    }

    zvtest::TempDir _dir;
};

TEST_F(TextPicturesTest, MarkupCharactersInTextsAreDrawnNotParsed) {
    // Pasted in as they are, the ampersand and <Dogs> would break the template's XML, so the tool
    // has to escape them for this run to succeed.
    const auto result = Paint(R"({"English": {"Odd": "Cats & <Dogs>"}})", "English");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto image = zvtest::ReadPng(_dir.Path() / "out" / "Odd.png");
    ASSERT_TRUE(image);
    // The template's 100 by 40 canvas is doubled here as well.
    EXPECT_EQ(image->width, 200U);
    EXPECT_EQ(image->height, 80U);
}

TEST_F(TextPicturesTest, ALanguageMissingAnIdFailsWithTheId) {
    const auto result =
        Paint(R"({"English": {"A": "One", "B": "Two"}, "Spanish": {"A": "Uno"}})", "Spanish");
    EXPECT_NE(result.exitCode, 0);
    // Spanish lacks B, which English has. The quotes are part of the search, so a capital B
    // elsewhere in the output does not satisfy it.
    EXPECT_NE(result.output.find("\"B\""), std::string::npos) << result.output;
}

TEST(MusicScore, AMistypedBarFailsWithItsNumber) {
    zvtest::TempDir dir;
    const fs::path score = dir.Path() / "score.json";
    // The number after each colon is a length in beats and the bar sign separates bars. Bar 1 has
    // 2 + 2 = 4 beats as required, but bar 2 has 1 + 2 = 3. There are two bars, as barsPerSection
    // asks, so the beat count is the one mismatch. Bars are numbered from 1 in the message.
    WriteText(score,
              R"({"tempo": 120, "beatsPerBar": 4, "barsPerSection": 2, "form": ["A"], "peakDb": -6,
    "tracks": [{"name": "lead", "program": 12, "sections": {"A": "C5:2 E5:2 | G5:1 E5:2"}}]})");
    const auto result = RunProgram({MUSIC, "--score", score.string(), "--soundfont", SOUNDFONT,
                                    "--out", (dir.Path() / "x.wav").string()});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("bar 2 has 3 beats"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(dir.Path() / "x.wav"));
}

// A scratch project that uses the real build rules and tool, built with the real Ninja.
class IncrementalBuildTest : public ::testing::Test {
  protected:
    // Writes the sources, configures once and makes a full build, so each test starts from an
    // up-to-date tree and its next build shows just the effect of its own change. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override {
        const fs::path root = _dir.Path();
        WriteText(root / "palette.json", PALETTE);
        WriteArt("a.svg", "@tomato");
        WriteArt("sub/b.svg", "@ink");
        WriteText(root / "data" / "Games" / "level.json", "{\"pieces\": 3}");
        // NONE enables no languages, so configuring needs no compiler. The tool's path is set
        // before the rules are included. ZV_TEST_RULES must be a string literal, as it is joined
        // to its neighbours at compile time, while the ${...} parts are left for CMake to expand.
        // ALL puts the target in the default build, so Ninja needs no target name.
        WriteText(root / "CMakeLists.txt",
                  "cmake_minimum_required(VERSION 3.25)\nproject(scratch NONE)\n"
                  "set(ZV_TOOL_SVG2PNG \"" +
                      SVG2PNG +
                      "\")\n"
                      "include(\"" ZV_TEST_RULES
                      "\")\n"
                      "zv_add_svg_assets(art SOURCE_DIR ${CMAKE_SOURCE_DIR}/art OUTPUT_DIR "
                      "${CMAKE_BINARY_DIR}/out "
                      "PALETTE ${CMAKE_SOURCE_DIR}/palette.json)\n"
                      "zv_add_data_assets(data SOURCE_DIR ${CMAKE_SOURCE_DIR}/data OUTPUT_DIR "
                      "${CMAKE_BINARY_DIR}/out)\n"
                      "add_custom_target(scratch_assets ALL DEPENDS ${art} ${data})\n");
        // Naming the make program ties the configure step to the same Ninja that BuildOnce runs.
        const auto configured =
            RunProgram({ZV_TEST_CMAKE, "-S", root.string(), "-B", Build().string(), "-G", "Ninja",
                        "-DCMAKE_MAKE_PROGRAM=" ZV_TEST_NINJA});
        ASSERT_EQ(configured.exitCode, 0) << configured.output;
        const auto built = BuildOnce();
        ASSERT_EQ(built.exitCode, 0) << built.output;
    }

    // The name may hold folders: sub/b.svg ends up as out/sub/b.png in the build folder.
    void WriteArt(const std::string& name, const std::string& colour) {
        WriteText(_dir.Path() / "art" / name,
                  Svg("width=\"8\" height=\"8\"",
                      "<rect width=\"8\" height=\"6\" fill=\"" + colour + "\"/>"));
    }
    fs::path Build() const { return _dir.Path() / "build"; }
    zvtest::ProcessResult BuildOnce() const {
        return RunProgram({ZV_TEST_NINJA, "-C", Build().string()});
    }

    // Marks a source as edited after every output, as a real edit would.
    void Touch(const fs::path& path) const {
        // Counts from the time of a built picture and not from the clock, so the result does not
        // depend on how fast the test runs or how finely the file system keeps time. It needs
        // a.png to exist, which SetUp's build ensures.
        fs::last_write_time(
            path, fs::last_write_time(Build() / "out" / "a.png") + std::chrono::seconds(5));
    }

    // Picks the step descriptions out of Ninja's status lines: "[1/2] Art a.png" yields "Art
    // a.png". Lines with other descriptions are dropped, so tests can compare the whole list.
    static std::vector<std::string> StepsRun(const std::string& output) {
        std::vector<std::string> steps;
        std::size_t at = 0;
        while ((at = output.find("] ", at)) != std::string::npos) {
            const auto end = output.find('\n', at);
            // The 2 skips the bracket and the space. If the last line has no newline, end is npos:
            // substr then takes the rest of the text, and the next find, starting at npos, ends
            // the loop.
            const std::string step = output.substr(at + 2, end - at - 2);
            // Calling rfind with position 0 matches at the very start of the step and nowhere
            // else.
            if (step.rfind("Art ", 0) == 0 || step.rfind("Data ", 0) == 0) steps.push_back(step);
            at = end;
        }
        // Ninja runs independent steps in parallel, so their order varies.
        std::sort(steps.begin(), steps.end());
        return steps;
    }

    zvtest::TempDir _dir;
};

TEST_F(IncrementalBuildTest, ANewBuildOfUnchangedSourcesDoesNothing) {
    EXPECT_TRUE(fs::exists(Build() / "out" / "a.png"));
    EXPECT_TRUE(fs::exists(Build() / "out" / "sub" / "b.png"));
    EXPECT_EQ(zvtest::ReadText(Build() / "out" / "Games" / "level.json"), "{\"pieces\": 3}");
    const auto again = BuildOnce();
    // Ninja prints this message itself when every output is up to date.
    EXPECT_NE(again.output.find("no work to do"), std::string::npos) << again.output;
}

TEST_F(IncrementalBuildTest, AnEditedSourceRebuildsOnlyItsOwnPicture) {
    Touch(_dir.Path() / "art" / "sub" / "b.svg");
    const auto rebuilt = BuildOnce();
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
    // Comparing the whole list also proves that neither a.png nor the data file was made again.
    EXPECT_EQ(StepsRun(rebuilt.output), std::vector<std::string>{"Art sub/b.png"})
        << rebuilt.output;
}

TEST_F(IncrementalBuildTest, ADroppedInSourceIsPickedUpWithoutEditingCMake) {
    WriteArt("new/c.svg", "@tomato");
    Touch(_dir.Path() / "art" / "new" / "c.svg");
    // BuildOnce starts Ninja alone, so the build itself has to notice the new file; the test never
    // calls CMake again.
    const auto rebuilt = BuildOnce();
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
    EXPECT_EQ(StepsRun(rebuilt.output), std::vector<std::string>{"Art new/c.png"})
        << rebuilt.output;
    EXPECT_TRUE(fs::exists(Build() / "out" / "new" / "c.png"));
}

TEST_F(IncrementalBuildTest, AnEditedPaletteRebuildsEveryPictureButNoData) {
    Touch(_dir.Path() / "palette.json");
    const auto rebuilt = BuildOnce();
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
    // Both pictures depend on the palette, and a Data step in the list would fail the comparison.
    // The expected order is the sorted one that StepsRun returns.
    EXPECT_EQ(StepsRun(rebuilt.output), (std::vector<std::string>{"Art a.png", "Art sub/b.png"}))
        << rebuilt.output;
}

TEST_F(IncrementalBuildTest, ABrokenSourceFailsTheBuildNamingIt) {
    // The text ends inside the opening tag, so the file cannot be parsed.
    WriteText(_dir.Path() / "art" / "a.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\"");
    // Touch has to follow the write, because writing the file would replace the time it sets.
    Touch(_dir.Path() / "art" / "a.svg");
    const auto rebuilt = BuildOnce();
    EXPECT_NE(rebuilt.exitCode, 0);
    EXPECT_NE(rebuilt.output.find("a.svg: broken SVG"), std::string::npos) << rebuilt.output;
}

}  // namespace
