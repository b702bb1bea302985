// Checks the generated runtime asset tree: every picture and clip the build made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "asset_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = ZV_TEST_ASSET_DIR;
const fs::path SOURCES = ZV_TEST_ASSET_SOURCE;
const std::vector<std::string> LANGUAGES = {"English",    "Spanish", "French",
                                            "Portuguese", "German",  "Italian"};

// Parsing throws on malformed text, which fails the calling test.
nlohmann::json LoadJson(const fs::path& path) {
    return nlohmann::json::parse(zvtest::ReadText(path));
}

// A missing root gives an empty list rather than an exception, so callers assert that the list is
// not empty; otherwise their loops would pass without checking anything. Sorting gives a steady
// order, since directory iteration promises none.
std::vector<fs::path> FilesUnder(const fs::path& root, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// All dB values are relative to full scale, so 0 is the loudest possible and -200 stands for
// silence or for a clip that was not measured.
struct Levels {
    double peakDb = -200.0;
    double rmsDb = -200.0;
    double loudestWindowDb = -200.0;  // RMS of the loudest 50 ms
    double tailPeak = 0.0;            // loudest sample of the last 5 ms, full scale = 1
    double onsetDb = -200.0;          // RMS of the first 300 ms: how loud a struck note sounds
    std::size_t clipped = 0;
    // Longest run of equal samples at the clip's peak: a flat top is a wave clipped somewhere
    // on its way, even when it was scaled down afterwards.
    std::size_t flatTop = 0;
};

// The logarithm of zero is minus infinity, so silence gets the floor of -200 instead. A value of
// 0.5 gives about -6 dB.
double ToDb(double value) {
    return value > 0.0 ? 20.0 * std::log10(value) : -200.0;
}

// Peak, overall RMS, clipping and tail look at the samples of every channel, while the window and
// onset levels use the average of the channels, so a mono and a stereo clip can be compared.
Levels Measure(const zvtest::Sound& sound) {
    Levels levels;
    double peak = 0.0;
    double energy = 0.0;
    for (std::int16_t sample : sound.samples) {
        // Converted to double before taking the absolute value, so -32768 becomes exactly 1.0.
        const double value = std::abs(static_cast<double>(sample)) / 32768.0;
        peak = std::max(peak, value);
        energy += value * value;
        // Counts the last step at both ends; -32767 is included because a symmetric limiter stops
        // there and not at -32768.
        if (sample >= 32767 || sample <= -32767) ++levels.clipped;
    }
    levels.peakDb = ToDb(peak);
    const std::size_t frames = sound.samples.size() / sound.channels;
    // 2205 frames at 44100 Hz.
    const auto window = static_cast<std::size_t>(sound.sampleRate * 0.05);
    std::vector<double> power(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double mono = 0.0;
        for (int c = 0; c < sound.channels; ++c)
            mono += sound.samples[f * sound.channels + c] / 32768.0;
        // mono is the sum of the channels, so dividing its square by the squared channel count
        // gives the square of their average.
        power[f] = mono * mono / (sound.channels * sound.channels);
    }
    double running = 0.0;
    double loudest = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
        // A sliding sum: the newest frame comes in and the one that is now a full window old goes
        // out, so the scan takes one pass. Until the window has filled nothing is taken out.
        running += power[f] - (f >= window ? power[f - window] : 0.0);
        loudest = std::max(loudest, running);
    }
    // Divides by the full window even if the clip is shorter, so a very short click counts as
    // quieter than a sustained sound of the same strength.
    levels.loudestWindowDb = ToDb(std::sqrt(std::max(0.0, loudest) / window));
    // 13230 frames at 44100 Hz, or the whole clip if it is shorter.
    const std::size_t onset = std::min(frames, static_cast<std::size_t>(sound.sampleRate * 0.3));
    double onsetEnergy = 0.0;
    for (std::size_t f = 0; f < onset; ++f) onsetEnergy += power[f];
    levels.onsetDb = ToDb(std::sqrt(onsetEnergy / std::max<std::size_t>(1, onset)));
    // Back in sample units, so that the comparison below works on whole numbers.
    const auto peakSample = static_cast<int>(std::lround(peak * 32768.0));
    for (int c = 0; c < sound.channels; ++c) {
        std::size_t run = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            const std::int16_t sample = sound.samples[f * sound.channels + c];
            const bool atPeak = std::abs(static_cast<int>(sample)) >= peakSample - 1;
            const bool same = f > 0 && sample == sound.samples[(f - 1) * sound.channels + c];
            // Extends the run while the value at the peak repeats, restarts at 1 when it changes
            // and drops to 0 away from the peak. With a peak of 20000, the samples 19999, 20000,
            // 20000, 20000, 5 give 1, 1, 2, 3, 0, so flatTop is 3. Channels are scanned one by
            // one, because interleaved neighbours belong to different waves.
            run = atPeak ? (same ? run + 1 : 1) : 0;
            levels.flatTop = std::max(levels.flatTop, run);
        }
    }
    levels.rmsDb = ToDb(std::sqrt(energy / std::max<std::size_t>(1, sound.samples.size())));
    // Rounded to whole frames before multiplying by the channels: 220 frames at 44100 Hz, so 440
    // samples in stereo. The minimum keeps the start index below from going under zero.
    const std::size_t tail = std::min(
        sound.samples.size(), static_cast<std::size_t>(sound.sampleRate * 0.005) * sound.channels);
    for (std::size_t i = sound.samples.size() - tail; i < sound.samples.size(); ++i) {
        levels.tailPeak =
            std::max(levels.tailPeak, std::abs(static_cast<double>(sound.samples[i])) / 32768.0);
    }
    return levels;
}

// Lengths are in seconds. A rule written with three values keeps the default peak limit of -9 dB;
// quieter material passes its own as the fourth.
struct ClipRule {
    double shortest;
    double longest;
    bool mustEndQuiet;
    double quietestPeakDb = -9.0;
};

// Loads and checks one clip; returns its levels for comparisons across clips.
Levels ExpectGoodClip(const fs::path& path, const ClipRule& rule) {
    SCOPED_TRACE(path.string());
    const auto sound = zvtest::ReadWav(path);
    if (!sound) {
        ADD_FAILURE() << "missing or not 16-bit PCM WAV";
        // Returns the -200 defaults, so a missing clip fails here and also drags down the loudness
        // comparison of its group.
        return {};
    }
    EXPECT_EQ(sound->sampleRate, 44100);
    EXPECT_EQ(sound->bitsPerSample, 16);
    EXPECT_TRUE(sound->channels == 1 || sound->channels == 2);
    EXPECT_GE(sound->Seconds(), rule.shortest);
    EXPECT_LE(sound->Seconds(), rule.longest);
    const Levels levels = Measure(*sound);
    EXPECT_EQ(levels.clipped, 0U) << "samples at full scale";
    // Two equal samples are allowed, since a smooth crest can fall evenly between them; three in a
    // row count as a flat top.
    EXPECT_LE(levels.flatTop, 2U) << "a flat top: the wave was clipped";
    EXPECT_LT(levels.peakDb, -0.5);
    EXPECT_GT(levels.peakDb, rule.quietestPeakDb) << "too quiet";
    EXPECT_GT(levels.rmsDb, -45.0) << "nearly silent";
    // Clips that stop must fade below one hundredth of full scale in their last 5 ms. The music is
    // exempt because its end runs on into its start.
    if (rule.mustEndQuiet) {
        EXPECT_LT(levels.tailPeak, 0.01) << "ends with a click";
    }
    return levels;
}

TEST(AssetTree, EveryArtSourceBecomesAPngOfTwiceItsCanvas) {
    const fs::path art = SOURCES / "src" / "art";
    const auto sources = FilesUnder(art, ".svg");
    ASSERT_FALSE(sources.empty());
    for (const fs::path& source : sources) {
        SCOPED_TRACE(source.string());
        const auto canvas = zvtest::SvgCanvas(zvtest::ReadText(source));
        ASSERT_TRUE(canvas) << "no width/height or viewBox";
        // The output tree mirrors the source tree: a/b.svg under the art folder must become
        // a/b.png under the assets.
        fs::path picture = ASSETS / fs::relative(source, art);
        picture.replace_extension(".png");
        const auto image = zvtest::ReadPng(picture);
        ASSERT_TRUE(image) << "missing or unreadable " << picture;
        // Rounded because a canvas may have a fractional size: 100.5 units must give 201 pixels.
        EXPECT_EQ(image->width, std::lround(canvas->first * 2.0));
        EXPECT_EQ(image->height, std::lround(canvas->second * 2.0));
    }
}

// Walks the whole tree, so it covers every picture whoever added its source.
TEST(AssetTree, EveryPictureShowsSomething) {
    const auto pictures = FilesUnder(ASSETS, ".png");
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& picture : pictures) {
        SCOPED_TRACE(picture.string());
        const auto image = zvtest::ReadPng(picture);
        ASSERT_TRUE(image) << "unreadable";
        std::set<std::uint32_t> colours;
        std::size_t visible = 0;
        // Stops at three colours, as only "more than one" matters; this keeps the set small for
        // large pictures.
        for (std::size_t i = 0; i + 3 < image->rgba.size() && colours.size() < 3; i += 4) {
            const auto* p = &image->rgba[i];
            // Packs red, green, blue and alpha into one number, so pixels that differ only in
            // alpha count as different colours.
            colours.insert(static_cast<std::uint32_t>(p[0]) << 24U | p[1] << 16U | p[2] << 8U |
                           p[3]);
        }
        // Starts at 3 and steps by 4, so it visits only the alpha bytes.
        for (std::size_t i = 3; i < image->rgba.size(); i += 4)
            visible += image->rgba[i] > 0 ? 1 : 0;
        EXPECT_GT(visible, 0U) << "fully transparent";
        EXPECT_GT(colours.size(), 1U) << "a single colour";
    }
}

// The app uploads these as they are, so a straight picture would show dark fringes.
TEST(AssetTree, EveryPictureIsPremultipliedAndMarkedSo) {
    const auto pictures = FilesUnder(ASSETS, ".png");
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& picture : pictures) {
        SCOPED_TRACE(picture.string());
        const std::string bytes = zvtest::ReadText(picture);
        // Searches the raw bytes of the file, because the decoded image no longer shows the marker
        // or its position.
        const std::size_t marker = bytes.find("zvPM"), data = bytes.find("IDAT");
        ASSERT_NE(marker, std::string::npos) << "no premultiplied marker";
        EXPECT_LT(marker, data) << "the marker must come before the image data";
        const auto image = zvtest::ReadPng(picture);
        ASSERT_TRUE(image);
        // A premultiplied colour has been scaled by its alpha and cannot exceed it: red 180 with
        // alpha 100 is counted. A dark straight picture could pass this alone, which is why the
        // marker is required as well.
        std::size_t over = 0;
        for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4)
            for (std::size_t k = 0; k < 3; ++k)
                over += image->rgba[i + k] > image->rgba[i + 3] ? 1 : 0;
        EXPECT_EQ(over, 0U) << "a colour brighter than its alpha is not premultiplied";
    }
}

TEST(AssetTree, TextPicturesCoverEveryLanguageAndId) {
    const std::vector<std::string> ids = {"TitleImage",
                                          "GoodJob",
                                          "Game_Title_Bateria",
                                          "Game_Title_Formas",
                                          "Game_Title_Pintar",
                                          "Game_Title_Topos",
                                          "Game_Title_Piano",
                                          "Game_Title_Sonidos",
                                          "Game_Title_Decorar",
                                          "Game_Title_Memoria",
                                          "Game_Title_Jigsaw",
                                          "Game_Title_Dress",
                                          "Game_Title_Size",
                                          "Game_Title_Matematicas",
                                          "Game_Title_Letras",
                                          "Game_Title_Numeros",
                                          "Game_Title_Sapo",
                                          "Game_Title_Colores",
                                          "Game_Title_Neon",
                                          "Game_Title_PuzzleClassic",
                                          "Game_Title_PinturaMagica",
                                          "Game_Title_Dibujar",
                                          "Game_Title_Pixels",
                                          "Game_Title_FruitsCatch"};
    const fs::path textDir = SOURCES / "src" / "text_pictures";
    const nlohmann::json styles = LoadJson(textDir / "styles.json");
    for (const std::string& language : LANGUAGES) {
        for (const std::string& id : ids) {
            SCOPED_TRACE(language + "/" + id);
            // An id without its own entry uses the default style. The style's template supplies
            // the expected canvas, so a picture must have the same size in all languages.
            const std::string style =
                styles["pictures"].value(id, styles["default"].get<std::string>());
            const auto canvas = zvtest::SvgCanvas(
                zvtest::ReadText(textDir / styles["styles"][style]["template"].get<std::string>()));
            ASSERT_TRUE(canvas);
            const auto image =
                zvtest::ReadPng(ASSETS / "Localization" / "Pictures" / language / (id + ".png"));
            ASSERT_TRUE(image) << "missing";
            EXPECT_EQ(image->width, std::lround(canvas->first * 2.0));
            EXPECT_EQ(image->height, std::lround(canvas->second * 2.0));
        }
    }
}

// Ink-coloured pixels in the band just inside a level picture's frame outline (7 to 13 units in
// from the edge, away from the rounded corners) along the sky: the top and the upper 60 % of
// the sides. An outlined drawing there (a sun's rays, a flag) touches the frame or is cut by
// it; the ground layers lower down may run out under the frame.
std::size_t InkNearTheFrame(const zvtest::Image& image) {
    // Pictures have two pixels per drawing unit, so the band runs from pixel 14 up to but not
    // including 26, and 80 pixels are left out at each corner.
    constexpr std::uint32_t PX = 2, FROM = 7 * PX, TO = 13 * PX, CORNER = 40 * PX;
    auto isInk = [&](std::uint32_t x, std::uint32_t y) {
        const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        // Mostly opaque and within 39 steps of the ink colour in each channel, so softened edges
        // of an outline still count.
        return p[3] > 128 && std::abs(p[0] - 0x2e) < 40 && std::abs(p[1] - 0x23) < 40 &&
               std::abs(p[2] - 0x46) < 40;
    };
    const std::uint32_t skyBottom = image.height * 3 / 5;
    std::size_t ink = 0;
    // Each depth d is a one-pixel line: row d along the top, column d on the left and its mirror
    // image on the right.
    for (std::uint32_t d = FROM; d < TO; ++d) {
        // Written as a sum because the sizes are unsigned: width minus CORNER would wrap round for
        // a narrow picture, while this form simply skips the loop.
        for (std::uint32_t x = CORNER; x + CORNER < image.width; ++x) ink += isInk(x, d);
        for (std::uint32_t y = CORNER; y < skyBottom; ++y)
            ink += isInk(d, y) + isInk(image.width - 1 - d, y);
    }
    return ink;
}

TEST(AssetTree, ShapesPicturesKeepTheirDrawingsInsideTheFrame) {
    for (int level = 1; level <= 4; ++level) {
        const fs::path path =
            ASSETS / "Games" / "Formas" / ("Level" + std::to_string(level)) / "Picture.png";
        SCOPED_TRACE(path.string());
        const auto image = zvtest::ReadPng(path);
        ASSERT_TRUE(image);
        EXPECT_EQ(InkNearTheFrame(*image), 0U);
    }
}

TEST(AssetTree, InstrumentNotesAreEquallyLoudAndDecayCleanly) {
    // Loudness, not peak: a sharp xylophone strike peaks far above its body.
    const std::vector<std::string> notes = {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"};
    std::vector<std::pair<double, std::string>> loudness;
    for (const std::string instrument : {"Xylophone", "Marimba", "Glockenspiel", "MusicBox"}) {
        for (const std::string& note : notes) {
            // The fourth value lowers the peak limit to -16 dB, because notes matched by loudness
            // may have modest peaks. The narrow length range holds every note to 1.2 seconds.
            const Levels levels =
                ExpectGoodClip(ASSETS / "Audio" / "Instruments" / instrument / (note + ".wav"),
                               {1.19, 1.21, true, -16.0});
            // Loudness comes first in the pair, so the search below orders by it, and the name
            // travels along for the failure message.
            loudness.emplace_back(levels.onsetDb, instrument + " " + note);
        }
    }
    // Compares across all 32 clips, so the instruments must match each other and not just their
    // own notes.
    const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(high->first - low->first, 1.5)
        << high->second << " sounds louder than " << low->second;
}

TEST(AssetTree, SoundEffectsAreShortCleanAndEquallyLoud) {
    std::vector<double> loudness;
    for (const std::string name : {"click", "pop", "correct", "incorrect", "slide", "stamp",
                                   "erase", "pickup", "drop", "win"}) {
        loudness.push_back(
            ExpectGoodClip(ASSETS / "Audio" / "Sfx" / (name + ".wav"), {0.05, 3.5, true, -20.0})
                .loudestWindowDb);
    }
    const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*high - *low, 3.0) << "one effect stands out from the others";
}

// The drawing studio plays these on every tap, so they stay brief and as loud as the rest.
TEST(AssetTree, DrawingStudioSoundsAreBriefCleanAndEquallyLoud) {
    std::vector<double> loudness;
    for (const std::string name : {"draw_stamp", "draw_stamp_erase", "draw_stamp_grow",
                                   "draw_tool_pick", "draw_colour_pick", "draw_clear", "pop"}) {
        // "pop" is in this list and in the general effects list, which ties the two groups
        // together: each must stay within 3 dB of the same clip.
        loudness.push_back(
            ExpectGoodClip(ASSETS / "Audio" / "Sfx" / (name + ".wav"), {0.05, 0.8, true, -20.0})
                .loudestWindowDb);
    }
    const auto [low, high] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*high - *low, 3.0) << "one effect stands out from the others";
}

TEST(AssetTree, VoicesSpeakEveryPhraseInEveryLanguage) {
    std::vector<std::string> names = {"good_job",      "well_done",    "great",
                                      "try_again",     "Colors_red",   "Colors_brown",
                                      "Colors_yellow", "Colors_blue",  "Colors_green",
                                      "Colors_orange", "Colors_violet"};
    for (const std::string number :
         {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"})
        names.push_back(number);
    for (const std::string& language : LANGUAGES) {
        for (const std::string& name : names) {
            // Three values only, so the stricter default peak limit of -9 dB applies to speech.
            ExpectGoodClip(ASSETS / "Audio" / "Voices" / language / (name + ".wav"),
                           {0.2, 3.0, true});
        }
    }
}

TEST(AssetTree, MusicLoopsForAboutAMinuteWithoutASeam) {
    const fs::path path = ASSETS / "Audio" / "Music" / "theme.wav";
    // The quiet-end rule is off because a loop must not fade out at its end.
    const Levels levels = ExpectGoodClip(path, {55.0, 70.0, false});
    EXPECT_NEAR(levels.peakDb, -6.0, 0.5);
    const auto sound = zvtest::ReadWav(path);
    ASSERT_TRUE(sound);
    const int channels = sound->channels;
    const std::size_t frames = sound->samples.size() / channels;
    for (int c = 0; c < channels; ++c) {
        // Collects the jumps between neighbouring samples of one channel, as a measure of how
        // steep this music normally is.
        std::vector<int> steps;
        for (std::size_t f = 1; f < frames; ++f) {
            steps.push_back(std::abs(sound->samples[f * channels + c] -
                                     sound->samples[(f - 1) * channels + c]));
        }
        // Only the value at the 99 % position is needed, so a partial sort is enough. Taking that
        // value and not the largest jump keeps a few extreme steps from raising the limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int usualLargeStep = steps[steps.size() * 99 / 100];
        // The jump heard on looping: from the channel's sample in the last frame back to its
        // sample in the first.
        const int seam = std::abs(sound->samples[c] - sound->samples[(frames - 1) * channels + c]);
        EXPECT_LE(seam, usualLargeStep) << "channel " << c << " jumps at the loop point";
    }
}

}  // namespace
