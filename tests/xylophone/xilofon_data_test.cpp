/*
 * Covers the song and instrument data from text to loaded asset. The first tests feed small inline
 * strings and JSON to the parsers and check that a bad song text is refused with a reason, while a
 * bad entry in a list is dropped without losing its neighbours. The XylophoneData tests then load
 * the generated assets through Resources and check their content, and are skipped when those
 * assets are absent.
 */
#include "xylophone/xilofon_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/services/json_resources.h"
#include "platform/services/resources.h"

namespace zorvani {
namespace {

using N = XilofonEnumNotes;

TEST(SongNotes, ReadNamesLengthsAndBars) {
    std::string error;
    // A missing length means 1, and bars and line breaks only separate, so this text gives four
    // notes.
    auto notes = ParseSongNotes("Do:2 Mi | Sol:4\n Do2:16 |", error);
    ASSERT_TRUE(notes) << error;
    ASSERT_EQ(notes->size(), 4u);
    EXPECT_EQ((*notes)[0].note, N::Do);
    EXPECT_EQ((*notes)[0].tempo, 2);
    EXPECT_EQ((*notes)[1].note, N::Mi);
    EXPECT_EQ((*notes)[1].tempo, 1);
    EXPECT_EQ((*notes)[3].note, N::Do2);
    EXPECT_EQ((*notes)[3].tempo, 16);
}

TEST(SongNotes, RejectWhatCannotBePlayed) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Lengths 0 and 17 lie just outside the 1 and 16 accepted above, "2beats" shows that trailing
    // text is not ignored, and "do" that names are case-sensitive.
    for (const Case& c :
         {Case{"Do Ti", "unknown note \"Ti\""}, Case{"Do:0", "bad length"},
          Case{"Do:17", "bad length"}, Case{"Do:x", "bad length"}, Case{"Do:2beats", "bad length"},
          Case{"do", "unknown note"}, Case{"| |", "no notes"}, Case{"", "no notes"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ParseSongNotes(c.text, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(SongNotes, AHugeSongIsRefused) {
    std::string text;
    // The <= adds one note more than MAX_NOTES, the smallest song that is too long.
    for (std::size_t i = 0; i <= MusicXilofon::MAX_NOTES; ++i) text += "Do ";
    std::string error;
    EXPECT_FALSE(ParseSongNotes(text, error));
}

TEST(SongBook, LeavesOutBadSongsAndKeepsTheOthers) {
    // Four of the six entries must go: an unknown id, an unknown note, missing notes and a bare
    // number. The survivors keep their order.
    auto j = nlohmann::json::parse(R"({"songs": [
        {"id": "estrellita", "notes": "Do Do Sol Sol"},
        {"id": "nosuchsong", "notes": "Do"},
        {"id": "maryhad", "notes": "Mi Re Xx"},
        {"id": "navidad"},
        7,
        {"id": "felizcumple", "notes": "Do:1 Do:1 Re:2"}]})");
    XilofonSongBook book = j.get<XilofonSongBook>();
    ASSERT_EQ(book.songs.size(), 2u);
    EXPECT_EQ(book.songs[0].id, LocalizationIds::estrellita);
    EXPECT_EQ(book.songs[1].id, LocalizationIds::felizcumple);
}

TEST(InstrumentSet, AnInstrumentMissingANoteIsLeftOut) {
    nlohmann::json full = {{"name", "Full"}, {"notes", nlohmann::json::object()}};
    for (XilofonEnumNotes n : AllNotes()) full["notes"][std::string(NoteName(n))] = "Audio/x";
    // Copied from the complete set, so the erased Si is the only thing besides the name that can
    // cause the rejection.
    nlohmann::json partial = full;
    partial["name"] = "Partial";
    partial["notes"].erase("Si");
    nlohmann::json j = {{"instruments", {full, partial, {{"name", "NoNotes"}}}}};
    XilofonInstrumentSet set = j.get<XilofonInstrumentSet>();
    ASSERT_EQ(set.instruments.size(), 1u);
    EXPECT_EQ(set.instruments[0].name, "Full");
    EXPECT_EQ(set.instruments[0]._notes.size(), 8u);
}

// The shipped data, from the generated asset tree.
class XylophoneData : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path root = ZV_TEST_ASSET_DIR;
        // The / binds tighter than +=, so the extension is added to the joined path. Skipping here
        // keeps the test body from running.
        if (!std::filesystem::is_regular_file(root / XILOFON_SONGS_PATH += ".json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
    }
    void TearDown() override { zv::Resources::Clear(); }
};

TEST_F(XylophoneData, EverySongIsPublicDomainTitledAndPlayable) {
    auto book = zv::Resources::Load<XilofonSongBook>(XILOFON_SONGS_PATH);
    ASSERT_TRUE(book);
    EXPECT_GE(book->songs.size(), 10u);
    std::set<LocalizationIds> ids;
    for (const MusicXilofon& song : book->songs) {
        SCOPED_TRACE(NameOf(song.id));
        EXPECT_NE(song.id, LocalizationIds::doremi);
        EXPECT_NE(song.id, LocalizationIds::popeye);
        // insert() reports false in second when the id is already in the set.
        EXPECT_TRUE(ids.insert(song.id).second) << "listed twice";
        EXPECT_GE(song.MusicNotes.size(), 8u);
    }
}

TEST_F(XylophoneData, FourInstrumentsEachSoundAllEightNotes) {
    auto set = zv::Resources::Load<XilofonInstrumentSet>(XILOFON_INSTRUMENTS_PATH);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->instruments.size(), 4u);
    for (XilofonInstrument instrument : set->instruments) {
        SCOPED_TRACE(instrument.name);
        const XilofonSoundTable& table = instrument.GetDictionary();
        EXPECT_EQ(table.size(), 8u);
        // The table is keyed by note name, so the size check alone would not show which note is
        // absent.
        for (XilofonEnumNotes n : AllNotes()) EXPECT_TRUE(table.contains(NoteName(n)));
    }
}

}  // namespace
}  // namespace zorvani
