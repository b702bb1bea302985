/*
 * Checks how command-line arguments and input scripts turn into options, commands or error
 * messages. Both parsers return a variant, so a test first asserts which alternative it holds and
 * only then reads it with std::get. Error texts are compared in full, which fixes their exact
 * wording. One test also drives the static Time clock, to show that the longest accepted runs can
 * still reach their end.
 */
#include "platform/runner/cli.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/core/time.h"
#include "platform/runner/input_script.h"

namespace zv {
namespace {

TEST(CommandLine, ParsesEveryOption) {
    // Value options take the next argument, while flags such as --mobile stand alone, so mixing
    // them shows that neither kind swallows its neighbour.
    auto r = ParseCommandLine(
        {"--headless", "--scene",    "MainMenu",     "--seconds",   "6.5",
         "--script",   "s.txt",      "--screenshot", "a.png",       "--dump-tree",
         "t.txt",      "--data-dir", "/d",           "--cache-dir", "/c",
         "--lang",     "French",     "--seed",       "42",          "--size",
         "2400x1080",  "--mobile",   "--render",     "--stats",     "--list-scenes"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
    const auto& o = std::get<AppOptions>(r);
    EXPECT_TRUE(o.headless && o.mobile && o.render && o.stats && o.listScenes);
    EXPECT_EQ(o.scene, "MainMenu");
    EXPECT_FLOAT_EQ(o.seconds, 6.5f);
    EXPECT_EQ(o.lang, "French");
    // The seed is optional. The fallback of 0 differs from 42, so a seed that was not stored fails
    // here.
    EXPECT_EQ(o.seed.value_or(0), 42u);
    EXPECT_EQ(o.width, 2400);
    EXPECT_EQ(o.height, 1080);
}

TEST(CommandLine, UsageErrorsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    // 1e400 overflows a double and is a bad value, whereas 1e30 is a valid number that is merely
    // too long and gets the message with the limit. 35000000.5 pins the edge: floats near
    // 35,000,000 are 4 apart, so the half second would vanish if the value were narrowed before
    // the comparison.
    for (const Case& c : std::vector<Case>{
             {{"--frobnicate"}, "unknown option: --frobnicate"},
             {{"--seconds"}, "missing value for --seconds"},
             {{"--seconds", "soon"}, "bad value for --seconds: soon"},
             {{"--seconds", "-1"}, "bad value for --seconds: -1"},
             {{"--seconds", "0"}, "bad value for --seconds: 0"},
             {{"--seconds", "nan"}, "bad value for --seconds: nan"},
             {{"--seconds", "inf"}, "bad value for --seconds: inf"},
             {{"--seconds", "-inf"}, "bad value for --seconds: -inf"},
             {{"--seconds", "1e400"}, "bad value for --seconds: 1e400"},
             {{"--seconds", "1e30"},
              "--seconds 1e30 is longer than a run can last (at most 35000000)"},
             {{"--seconds", "35000000.5"},
              "--seconds 35000000.5 is longer than a run can last (at most 35000000)"},
             {{"--size", "1280"}, "bad value for --size: 1280"},
             {{"--size", "10x10"}, "bad value for --size: 10x10"},
             {{"--seed", "x"}, "bad value for --seed: x"},
             {{"--audio-log", "sounds.txt"}, "--audio-log needs --headless"},
         }) {
        auto r = ParseCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(r)) << c.expected;
        EXPECT_EQ(std::get<UsageError>(r).message, c.expected);
    }
}

// A float clock stops advancing by 1/60 s near 524,288 s; the run must still end there.
TEST(CommandLine, LongRunsWithinTheLimitAreTakenAndReachable) {
    for (const char* text : {"600000", "35000000"}) {
        auto r = ParseCommandLine({"--headless", "--seconds", text});
        ASSERT_TRUE(std::holds_alternative<AppOptions>(r)) << text;
        const double seconds = std::get<AppOptions>(r).seconds;
        EXPECT_EQ(seconds, std::stod(text));
        // Frames at 60 per second must fit in an int: 35,000,000 * 60 is 2,100,000,000, just under
        // 2,147,483,647.
        EXPECT_LE(seconds * 60.0, static_cast<double>(std::numeric_limits<int>::max()));
    }
    Time::Reset();
    // Between 524,288 and 1,048,576 floats are 0.0625 apart, so adding 0.0167 to 600,000 would
    // round back to 600,000. The clock passes only if it keeps more precision than that.
    Time::unscaledTime = Time::time = 600000.0;
    Time::Advance(1.f / 60.f);
    EXPECT_GT(Time::unscaledTime, 600000.0);
    EXPECT_GT(Time::time, 600000.0);
    // The clock is static, so it is reset again to keep 600,000 seconds from leaking into later
    // tests.
    Time::Reset();
}

TEST(CommandLine, AnAudioLogIsForHeadlessRuns) {
    auto r = ParseCommandLine({"--headless", "--audio-log", "sounds.txt"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
    EXPECT_EQ(std::get<AppOptions>(r).audioLog, "sounds.txt");
}

TEST(CommandLine, VerboseIsAFlag) {
    auto r = ParseCommandLine({"--headless", "--verbose"});
    ASSERT_TRUE(std::holds_alternative<AppOptions>(r));
    EXPECT_TRUE(std::get<AppOptions>(r).verbose);
    // No arguments at all still parse to options, with verbose off.
    EXPECT_FALSE(std::get<AppOptions>(ParseCommandLine({})).verbose);
}

TEST(InputScript, ParsesCommandsSortedByTime) {
    auto r = ParseInputScript(
        "# a comment\n"
        "at 2 tap 100 200\n"
        "at 0.5 drag 10 20 300 20 0.4   # trailing comment\n"
        "\n"
        "at 1 tap-object PlayButton\n"
        "at 1.5 touch-down 3 50 60\n"
        "at 3 screenshot out/menu.png\n"
        "at 4 quit\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(r));
    const auto& cmds = std::get<std::vector<ScriptCommand>>(r);
    // Eight source lines give six commands, since the comment and the blank line give none. The
    // times 2, 0.5, 1, 1.5, 3, 4 are sorted, so the drag comes first and the tap written first
    // ends up at index 3.
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Drag);
    EXPECT_EQ(cmds[0].to, (Vector2{300, 20}));
    EXPECT_FLOAT_EQ(cmds[0].duration, 0.4f);
    EXPECT_EQ(cmds[1].text, "PlayButton");
    EXPECT_EQ(cmds[2].touchId, 3);
    EXPECT_EQ(cmds[3].from, (Vector2{100, 200}));
    EXPECT_EQ(cmds[4].text, "out/menu.png");
    EXPECT_EQ(cmds[5].kind, ScriptCommand::Kind::Quit);
}

TEST(InputScript, ErrorsCarryTheirLineNumber) {
    struct Case {
        std::string source;
        int line;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {"at 1 tap 1 2\nat x tap 1 2\n", 2, "expected 'at SECONDS COMMAND'"},
             {"\n\nat 1 wiggle\n", 3, "unknown command: wiggle"},
             {"at 1 tap 1\n", 1, "tap takes 2 arguments"},
             {"at 1 tap one 2\n", 1, "bad number: one"},
             {"at 1 touch-down -1 5 5\n", 1, "bad touch id: -1"},
             {"at 1 screenshot\n", 1, "screenshot needs an argument"},
             {"tap 1 2\n", 1, "expected 'at SECONDS COMMAND'"},
         }) {
        auto r = ParseInputScript(c.source);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(r)) << c.source;
        EXPECT_EQ(std::get<ScriptError>(r).line, c.line) << c.source;
        EXPECT_EQ(std::get<ScriptError>(r).message, c.message) << c.source;
    }
}

}  // namespace
}  // namespace zv
