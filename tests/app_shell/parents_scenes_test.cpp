/*
 * Loads the app's gate and parents' corner scenes and checks where the gate leads, how recorded
 * play times are listed, and whether the corner's texts fit their frames in six languages. Tests
 * that need play times write the analytics record before loading the corner, then read its labels
 * by object name. For the fit, the laid-out pieces of a label become screen rectangles with widths
 * taken from the font's own rendering, and these are compared with areas measured on the frame
 * pictures. All those rectangles are in screen pixels with y growing upwards, while pictures and
 * text layouts count down from the top.
 */
#include "app_shell/scenes/parents_scenes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app_shell/analytics/analytics.h"
#include "app_shell/app_scenes.h"
#include "app_shell/parental/parental_control.h"
#include "app_shell/scenes/app_shell_scenes.h"
#include "localization/localization_manager.h"
#include "platform/core/world.h"
#include "platform/services/files.h"
#include "platform/ui/button.h"
#include "platform/ui/font.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycast.h"
#include "shell_fixture.h"

namespace zorvani::testing {
namespace {

// The cast is unchecked, so the object must be a UI object whose transform is a RectTransform.
zv::Rect ScreenRect(zv::GameObject* go) {
    return zv::UIRaycast::ScreenRectOf(static_cast<zv::RectTransform*>(go->transform()));
}

// A part of an 800 x 520 frame picture, given in the picture's units from its top-left.
zv::Rect PartOf(const zv::Rect& frame, float x0, float y0, float x1, float y1) {
    // Scales the picture to the frame and turns y over, so y1, the lower edge in the picture,
    // gives the smaller screen y. For a 400 x 260 frame at (100, 200), the part 212, 20 to 588,
    // 104 is halved and becomes x 206 to 394 and y 408 to 450.
    const float sx = frame.width / 800.f, sy = frame.height / 520.f;
    return zv::Rect::MinMax(frame.x + x0 * sx, frame.yMax() - y1 * sy, frame.x + x1 * sx,
                            frame.yMax() - y0 * sy);
}

std::string Show(const zv::Rect& r) {
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ") .. (" << r.xMax() << ", " << r.yMax() << ")";
    return text.str();
}

bool Inside(const zv::Rect& inner, const zv::Rect& outer) {
    constexpr float SLACK = 1.f;  // whole-pixel rounding of the layout
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.xMax() <= outer.xMax() + SLACK && inner.yMax() <= outer.yMax() + SLACK;
}

// What a label draws: each piece as rendered (its texture's width), in screen pixels.
struct Drawn {
    // The pointers lead into the label's own layout instead of holding copies, so a Drawn must be
    // used before its label is laid out again.
    std::vector<std::pair<zv::Rect, const zv::TextPiece*>> pieces;
    zv::Rect all;
    std::string letters;  // the drawn text without spaces
};

// Reduces both the source text and the drawn text to what can be compared: tags are not drawn, and
// spaces may be lost where a line wraps. "Read <b>our page</b>" becomes "Readourpage".
std::string Letters(std::string_view text) {
    std::string out;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') inTag = true;
        // A tag opens before this test and closes after it, so both brackets are left out. A
        // no-break space takes two bytes in UTF-8; the ++i inside the condition skips the second
        // one and is there only for that effect.
        if (!inTag && text[i] != ' ' && !(text.substr(i, 2) == "\u00a0" && ++i)) out += text[i];
        if (text[i] == '>') inTag = false;
    }
    return out;
}

Drawn DrawnBy(zv::Text& label) {
    Drawn drawn;
    const zv::Rect rect = ScreenRect(label.gameObject());
    const zv::TextLayout& layout = label.currentLayout();
    // The bounds start inverted so that the first piece sets them. A label with no pieces keeps
    // them that way, and it is the comparison of letters, not of areas, that shows nothing was
    // drawn.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const zv::TextPiece& p : layout.pieces) {
        // The rendered width is used because it is what reaches the screen. A piece without a
        // texture counts as zero wide but still takes part in the bounds.
        auto texture = label.font->Render(p.style, p.pixelSize, p.text);
        const float width = texture ? static_cast<float>(texture->width()) : 0.f;
        // A piece's top is measured down from the label's upper edge. With that edge at 500.4,
        // rounded to 500, a piece with top 10 and height 30 spans y 460 to 490.
        const zv::Rect box =
            zv::Rect::MinMax(std::round(rect.x) + static_cast<float>(p.x),
                             std::round(rect.yMax()) - static_cast<float>(p.top + p.height),
                             std::round(rect.x) + static_cast<float>(p.x) + width,
                             std::round(rect.yMax()) - static_cast<float>(p.top));
        drawn.pieces.emplace_back(box, &p);
        x0 = std::min(x0, box.x);
        y0 = std::min(y0, box.y);
        x1 = std::max(x1, box.xMax());
        y1 = std::max(y1, box.yMax());
        drawn.letters += Letters(p.text);
    }
    drawn.all = zv::Rect::MinMax(x0, y0, x1, y1);
    return drawn;
}

class ParentsScenesTest : public ShellTest {
  protected:
    ParentsScenesTest() { RegisterAppScenes(); }

    // The reference belongs to the scene just loaded, so use it only until the next load.
    ParentalControl& OpenGate() {
        world.LoadNow(PARENTAL_GATE_SCENE);
        Step();
        return *zv::FindObjectOfType<ParentalControl>();
    }
    void PressKey(ParentalControl& gate, int digit) {
        gate.GetComponent<ParentalUI>()
            ->_numbersButtons[static_cast<std::size_t>(digit - 1)]
            ->Btn()
            ->Press();
        Step();
    }
    // Writes one JSON object per line, with the game both in the event name and as level_name, and
    // the minutes as value. Names go in unescaped, so they must hold no quotes or backslashes.
    // Call it before loading the corner. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    void WriteRecord(const std::vector<std::pair<std::string, double>>& played) {
        std::string record;
        for (const auto& [game, minutes] : played)
            record += R"({"event":"MiniGame_Close_)" + game + R"(","parameters":{"level_name":")" +
                      game + R"(","value":)" + std::to_string(minutes) + "}}\n";
        ASSERT_TRUE(zv::WriteFileAtomic(AnalyticsRecordPath(), std::string_view(record)));
    }
    // A missing object gives a readable mismatch instead of a null access. An object that is found
    // must carry a Text.
    std::string TextOf(const char* name) {
        zv::GameObject* go = zv::GameObject::Find(name);
        return go ? go->GetComponent<zv::Text>()->text : std::string("(missing)");
    }
};

TEST_F(ParentsScenesTest, TheGateLeadsOnToTheCornerOrBackToTheMenu) {
    ParentalControl& gate = OpenGate();
    for (std::size_t i = 0; i < 3; ++i) PressKey(gate, gate.RandomValues[i]);
    EXPECT_EQ(Controller().sceneToLoad(), PARENTS_CORNER_SCENE);

    ParentalControl& again = OpenGate();
    int wrong = 1;
    // Looks for the lowest digit that was not asked: 1, 2 and 4 give 3. This relies on the
    // question leaving at least one of the nine digits out.
    while (std::find(again.RandomValues.begin(), again.RandomValues.end(), wrong) !=
           again.RandomValues.end())
        ++wrong;
    for (int i = 0; i < 3; ++i) PressKey(again, wrong);
    EXPECT_EQ(Controller().sceneToLoad(), MAIN_MENU_SCENE);

    OpenGate();
    zv::GameObject::Find("BackButton")->GetComponent<zv::Button>()->Press();
    EXPECT_EQ(Controller().sceneToLoad(), MAIN_MENU_SCENE);
}

TEST_F(ParentsScenesTest, TheCornerListsTheGamesPlayedLongestFirst) {
    std::string record;
    // Puzzles appears twice on purpose: 2.0 and 1.5 must be added up to 3.5, which places it after
    // Xylophone's 12.4 and before the 0.25 of the long name.
    for (auto [game, minutes] :
         std::vector<std::pair<std::string, double>>{{"Puzzles", 2.0},
                                                     {"Xylophone", 12.4},
                                                     {"Puzzles", 1.5},
                                                     {"A game with a very long name indeed", 0.25}})
        record += R"({"event":"MiniGame_Close_)" + game + R"(","parameters":{"level_name":")" +
                  game + R"(","value":)" + std::to_string(minutes) + "}}\n";
    ASSERT_TRUE(zv::WriteFileAtomic(AnalyticsRecordPath(), std::string_view(record)));
    world.LoadNow(PARENTS_CORNER_SCENE);
    Step();
    EXPECT_EQ(TextOf("PlayTime0Game"), "Xylophone");
    // 12.4 loses its decimal while 3.5 below keeps it, so the two rows cover both ways of writing
    // minutes.
    EXPECT_EQ(TextOf("PlayTime0Minutes"), "12 min");
    EXPECT_EQ(TextOf("PlayTime1Game"), "Puzzles");
    EXPECT_EQ(TextOf("PlayTime1Minutes"), "3.5 min");
    // The 35 characters of the name are cut to 22 and three dots, 25 in all.
    EXPECT_EQ(TextOf("PlayTime2Game"), "A game with a very lon...");
    EXPECT_EQ(zv::GameObject::Find("NoPlayTime"), nullptr);
    for (const char* part :
         {"LanguageButton", "MusicButton", "SoundButton", "PrivacyLink", "PrivacyButton"})
        EXPECT_NE(zv::GameObject::Find(part), nullptr) << part;

    // Past the gate, the privacy page opens at once.
    zv::GameObject::Find("PrivacyButton")->GetComponent<zv::Button>()->Press();
    // An ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(opener->urls.size(), 1u);
    EXPECT_TRUE(opener->urls[0].starts_with("https://"));
}

TEST_F(ParentsScenesTest, TheGamesAreNamedInTheCurrentLanguage) {
    // The record keeps the stable ids; the rows show the dictionaries' names.
    WriteRecord({{"Build game", 4.0}, {"Shapes game", 2.0}});
    world.LoadNow(PARENTS_CORNER_SCENE);
    Step();
    ASSERT_TRUE(LocalizationManager::Instance);
    LocalizationManager& localization = *LocalizationManager::Instance;
    for (const char* language :
         {"English", "Spanish", "French", "Portuguese", "German", "Italian"}) {
        SCOPED_TRACE(language);
        // The corner is already on screen, so its rows have to be renamed in place, not just when
        // the scene is built.
        localization.ChangeLanguage(language);
        Step();
        const std::string build = localization.FindTextForId("GameName_BuildGame");
        const std::string shapes = localization.FindTextForId("GameName_ShapesGame");
        EXPECT_EQ(TextOf("PlayTime0Game"), build);
        EXPECT_EQ(TextOf("PlayTime1Game"), shapes);
        // The label and the expected name come from the same dictionaries, so a missing entry
        // could match itself above. These two lines rule that out.
        EXPECT_NE(build, LocalizationManager::NOT_FOUND_TRANSLATION);
        EXPECT_NE(shapes, LocalizationManager::NOT_FOUND_TRANSLATION);
        // The stable ids may be the same as the English names. Only in the other languages does a
        // different text prove that the row was translated.
        if (std::string_view(language) != "English") {
            EXPECT_NE(build, "Build game");
            EXPECT_NE(shapes, "Shapes game");
        }
    }
}

TEST_F(ParentsScenesTest, EveryRibbonTitleAndPanelTextFitsInEveryLanguage) {
    // The fit depends on real glyph widths, so without the font there is nothing to measure.
    if (!zv::Font::Default()) GTEST_SKIP() << "Andika is not installed";
    WriteRecord({{"Build game", 4.0}, {"Shapes game", 2.0}});
    world.LoadNow(PARENTS_CORNER_SCENE);
    Step();
    ASSERT_TRUE(LocalizationManager::Instance);
    zv::GameObject* privacyCard = zv::GameObject::Find("PrivacyCard");
    zv::GameObject* playCard = zv::GameObject::Find("PlayTimeCard");
    ASSERT_TRUE(privacyCard && playCard);
    // Measured once, before the loop: the cards are taken to keep their place and size whatever
    // the language.
    const zv::Rect privacy = ScreenRect(privacyCard), play = ScreenRect(playCard);
    // From the frames' art: the ribbon faces clear of their rounded ends and of the hearts on
    // the tails, and the pale text areas.
    const zv::Rect privacyRibbon = PartOf(privacy, 212.f, 20.f, 588.f, 104.f);
    const zv::Rect privacyText = PartOf(privacy, 50.f, 146.f, 750.f, 482.f);
    const zv::Rect playRibbon = PartOf(play, 212.f, 60.f, 588.f, 140.f);
    const zv::Rect playText = PartOf(play, 50.f, 164.f, 750.f, 482.f);
    const zv::Rect button = ScreenRect(zv::GameObject::Find("PrivacyButton"));
    // Searches below the given card because both cards have a child named "Ribbon", which a search
    // of the whole scene could not tell apart. It returns a reference, so it has to use EXPECT;
    // ASSERT works only in functions returning void.
    auto label = [](zv::GameObject* card, const char* name) -> zv::Text& {
        zv::Transform* found = card->transform()->Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *(found ? found : card->transform())->gameObject()->GetComponent<zv::Text>();
    };

    for (const char* language :
         {"English", "Spanish", "French", "Portuguese", "German", "Italian"}) {
        SCOPED_TRACE(language);
        LocalizationManager::Instance->ChangeLanguage(language);
        Step();
        Step();
        struct Case {
            zv::Text& text;
            zv::Rect area;
        };
        std::vector<Case> cases = {{label(privacyCard, "Ribbon"), privacyRibbon},
                                   {label(privacyCard, "PrivacyFree"), privacyText},
                                   {label(privacyCard, "PrivacyLink"), privacyText},
                                   {label(playCard, "Ribbon"), playRibbon}};
        for (const char* row : {"PlayTime0Game", "PlayTime0Minutes", "PlayTime1Game"})
            cases.push_back({label(playCard, row), playText});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.gameObject()->name());
            const Drawn drawn = DrawnBy(c.text);
            // A layout that drops words at the end gives fewer letters than the source, even when
            // what is left fits its area.
            EXPECT_EQ(drawn.letters, Letters(c.text.text)) << "text cut off";
            EXPECT_TRUE(Inside(drawn.all, c.area))
                << "runs out of its part of the frame: " << Show(drawn.all) << " in "
                << Show(c.area);
            // Tested piece by piece, because the box round a whole paragraph can cover the button
            // although no single line touches it.
            for (const auto& [piece, _] : drawn.pieces)
                EXPECT_FALSE(piece.Overlaps(button))
                    << "under the privacy button: " << Show(piece) << " and " << Show(button);
        }

        // The two paragraphs read as one text: one size, spaces kept around the link.
        zv::Text& first = label(privacyCard, "PrivacyFree");
        zv::Text& second = label(privacyCard, "PrivacyLink");
        // Each label has its own font size, so two that both fit could still differ.
        EXPECT_EQ(first.cachedFontSize(), second.cachedFontSize());
        const Drawn sentence = DrawnBy(second);
        // Where a piece's letters end: its trailing space is drawn but shows nothing.
        auto inkEnd = [&](std::size_t i) {
            const auto& [box, piece] = sentence.pieces[i];
            std::string text = piece->text;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            // The piece is rendered again without its trailing spaces, as its box includes them.
            // Without a texture the end falls on the box's left edge.
            auto texture = second.font->Render(piece->style, piece->pixelSize, text);
            return box.x + (texture ? static_cast<float>(texture->width()) : 0.f);
        };
        for (std::size_t i = 0; i < sentence.pieces.size(); ++i) {
            const auto& [box, piece] = sentence.pieces[i];
            if (piece->link < 0) continue;
            // The smallest gap that counts as a space grows with the text: 6 pixels at a size of
            // 40.
            const float space = 0.15f * static_cast<float>(piece->pixelSize);
            // Only neighbours on the same line are compared. A link that starts a line has no word
            // before it to keep clear of.
            if (i > 0 && sentence.pieces[i - 1].second->top == piece->top) {
                EXPECT_GE(box.x - inkEnd(i - 1), space) << "before the link: " << piece->text;
            }
            if (i + 1 < sentence.pieces.size() &&
                sentence.pieces[i + 1].second->top == piece->top) {
                const auto& [next, nextPiece] = sentence.pieces[i + 1];
                // The space after the link may belong to the next piece, so the gap is measured up
                // to that piece's first letter. If it starts at 200 with 8 pixels of spaces and
                // the link's letters end at 200, the gap is 8. A piece of nothing but spaces
                // counts with its full width, since substr then takes it whole.
                const std::size_t letters = nextPiece->text.find_first_not_of(' ');
                const float lead = static_cast<float>(second.font->MeasureWidth(
                    nextPiece->style, nextPiece->pixelSize, nextPiece->text.substr(0, letters)));
                EXPECT_GE(next.x + lead - inkEnd(i), space) << "after the link: " << piece->text;
            }
        }
    }
}

TEST_F(ParentsScenesTest, OnlyKnownGamesHaveADictionaryName) {
    EXPECT_EQ(PlayTimeNameId("Build game"), LocalizationIds::GameName_BuildGame);
    EXPECT_EQ(PlayTimeNameId("Shapes game"), LocalizationIds::GameName_ShapesGame);
    EXPECT_EQ(PlayTimeNameId("Drawing studio"), LocalizationIds::GameName_DrawingStudio);
    EXPECT_EQ(PlayTimeNameId("Xylophone"), LocalizationIds::GameName_Xylophone);
    // The match is exact, so a different case finds nothing, just like an empty name. A game
    // without an id is listed under its recorded name, as the long made-up one in the listing test
    // is.
    EXPECT_EQ(PlayTimeNameId("build game"), std::nullopt);
    EXPECT_EQ(PlayTimeNameId(""), std::nullopt);
}

// No record is written here, so the corner has to manage without any plays. It then shows the
// NoPlayTime label, which the listing test expects to be absent once there are rows.
TEST_F(ParentsScenesTest, WithNothingPlayedTheCornerSaysZeroMinutes) {
    world.LoadNow(PARENTS_CORNER_SCENE);
    Step();
    EXPECT_EQ(TextOf("NoPlayTime"), "0 min");
}

}  // namespace
}  // namespace zorvani::testing
