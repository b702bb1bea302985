/*
 * Checks the keys themselves: their labels, how they answer to touches and the mouse, and how they
 * move when struck. The label cases compare the text with the localization table. The slide cases
 * put a finger down, move it a little each frame and compare the recorder's list of notes with the
 * keys entered, so they depend on a Step() after each input for the scene to see it. KeySlideTest
 * adds the sliding helper to the shared fixture.
 */
#include <gtest/gtest.h>

#include "localization/localization_manager.h"
#include "platform/ui/text.h"
#include "xylophone_fixture.h"

namespace zorvani::testing {
namespace {

TEST_F(XylophoneTest, EachKeyShowsItsNoteNameInCapitals) {
    Open();
    ASSERT_NE(LocalizationManager::Instance.get(), nullptr);
    for (XilofonEnumNotes note : AllNotes()) {
        XilofoneKey* key = KeyOf(note);
        ASSERT_NE(key->_label.get(), nullptr);
        std::string id = "Notes_" + std::string(NoteName(note));
        std::string text = LocalizationManager::Instance->FindTextForId(id);
        // Only the bytes a to z are shifted, by the ASCII distance of 32, so bytes of multi-byte
        // UTF-8 letters pass through unchanged.
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        EXPECT_EQ(key->_label->text, text) << NoteName(note);
    }
}

TEST_F(XylophoneTest, AccentedNoteNamesKeepTheirAccentsInCapitals) {
    Open();
    LocalizationManager::Instance->ChangeLanguage("Portuguese");
    // Loads the scene again so that the labels are read from keys built under the new language.
    Open();
    // The escapes are the two UTF-8 bytes of a capital accented O; the next line does the same for
    // A.
    EXPECT_EQ(KeyOf(XilofonEnumNotes::Do)->_label->text, "D\xc3\x93");
    EXPECT_EQ(KeyOf(XilofonEnumNotes::Fa)->_label->text, "F\xc3\x81");
    EXPECT_EQ(KeyOf(XilofonEnumNotes::Sol)->_label->text, "SOL");
}

}  // namespace
}  // namespace zorvani::testing

namespace zorvani::testing {
namespace {

using N = XilofonEnumNotes;

class KeySlideTest : public XylophoneTest {
  protected:
    // The finger must already be down. Counting from 1 makes the last move land exactly on the
    // target. With 40 steps across the seven gaps between eight keys there are more than five
    // moves per gap, so no key is jumped over.
    void SlideTouch(int id, Vector2 from, Vector2 to, int steps = 40) {
        for (int i = 1; i <= steps; ++i) {
            TouchMove(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
    }
    std::vector<std::string> All() const {
        return {"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"};
    }
};

TEST_F(KeySlideTest, ASlideAcrossTheKeysSoundsEachKeyOncePerEntry) {
    Open();
    Vector2 first = KeyCentre(N::Do), last = KeyCentre(N::Do2);
    TouchDown(0, first);
    Step();
    SlideTouch(0, first, last);
    EXPECT_EQ(NotesPlayed(), All());
    // Back again: each key sounds once more as the finger enters it, the last one too
    // once the finger leaves it and comes back.
    SlideTouch(0, last, first);
    std::vector<std::string> expected = All();
    // Starts at 6, not 7, because the finger is still on the top key when it turns round. The
    // whole trip is therefore 8 + 7 = 15 notes.
    for (int i = 6; i >= 0; --i) expected.push_back(All()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(NotesPlayed(), expected);
    TouchUp(0, first);
    Step();
    for (N n : AllNotes()) EXPECT_FALSE(KeyOf(n)->pressed());
}

TEST_F(KeySlideTest, APressLandingOnAKeySoundsItOnceByMouseOrFinger) {
    Open();
    // The mouse jumps to each key and presses there in the same frame: the press and the
    // entering arrive together and are one strike.
    for (N n : {N::Do, N::Mi, N::Mi}) {
        // Mi comes twice because a key released and pressed again without the pointer leaving it
        // must still sound a second time.
        MouseDown(KeyCentre(n));
        Step();
        MouseUp(KeyCentre(n));
        Step();
    }
    for (N n : {N::Sol, N::Sol}) Strike(n);
    EXPECT_EQ(NotesPlayed(), (std::vector<std::string>{"C5", "E5", "E5", "G5", "G5"}));
}

TEST_F(KeySlideTest, AFingerThatIsNotPressingPlaysNothing) {
    Open();
    // The mouse passing over the keys without a button held.
    Vector2 first = KeyCentre(N::Do), last = KeyCentre(N::Do2);
    for (int i = 0; i <= 40; ++i) {
        MouseMove(first + (last - first) * (static_cast<float>(i) / 40.f));
        Step();
    }
    EXPECT_TRUE(NotesPlayed().empty());
}

TEST_F(KeySlideTest, EightFingersInOneFrameSoundEightNotesTogether) {
    Open();
    for (int i = 0; i < XILOFON_NOTE_COUNT; ++i) TouchDown(i, KeyCentre(static_cast<N>(i)));
    Step();
    EXPECT_EQ(NotesPlayed(), All());
    std::vector<double> times = NoteTimes();
    // Events are recorded in order, so equal first and last times put all eight in the same frame.
    EXPECT_EQ(times.front(), times.back());
    // All eight still ring: none was cut for another.
    EXPECT_EQ(recorder->RecordedCount(zv::AudioEventKind::Stop), 0u);
    for (N n : AllNotes()) EXPECT_TRUE(KeyOf(n)->pressed());
}

TEST_F(KeySlideTest, LiftingOneFingerLeavesTheOtherSliding) {
    Open();
    TouchDown(0, KeyCentre(N::Do));
    TouchDown(1, KeyCentre(N::Sol));
    Step();
    TouchUp(0, KeyCentre(N::Do));
    Step();
    EXPECT_FALSE(KeyOf(N::Do)->pressed());
    EXPECT_TRUE(KeyOf(N::Sol)->pressed());
    // Sol does not sound again, as the finger starts on it without having left; only La and Si are
    // entered.
    SlideTouch(1, KeyCentre(N::Sol), KeyCentre(N::Si), 20);
    EXPECT_EQ(NotesPlayed(), (std::vector<std::string>{"C5", "G5", "A5", "B5"}));
}

TEST_F(KeySlideTest, AStruckKeyDipsAndLightsUpThenSettles) {
    Open();
    XilofoneKey* key = KeyOf(N::Mi);
    zv::Transform* bar = key->transform()->Find("Bar");
    auto* flash = bar->Find("Flash")->GetComponent<zv::Image>();
    TouchDown(0, KeyCentre(N::Mi));
    // Four frames with the finger held give the dip and the flash time to pass the thresholds
    // below.
    Step(4);
    EXPECT_LT(bar->localPosition().y, -5.f);
    EXPECT_GT(flash->color.a, 0.4f);
    TouchUp(0, KeyCentre(N::Mi));
    StepSeconds(0.5f);
    EXPECT_NEAR(bar->localPosition().y, 0.f, 1e-3f);
    EXPECT_NEAR(flash->color.a, 0.f, 1e-3f);
    EXPECT_TRUE(key->_anim->IsInState("Idle"));
}

}  // namespace
}  // namespace zorvani::testing
