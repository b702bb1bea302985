/*
 * Exercises the manager in the real scene: free play, guided songs, playback, song choice and
 * instrument change. Input goes in as taps on keys and toggles or as direct calls to the manager,
 * and results are read from three places: the star on the keys, the manager's state and the audio
 * events in the recorder. Guidance and playback share the selected song, so several cases check
 * that playback hides the star and later returns it to the same note. SelectOwnSong swaps in short
 * songs so the expected notes and times are known.
 */
#include "xylophone/xilofon_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "app_shell/ads_service.h"
#include "common_ui/toggle_button.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "xylophone/xilofon_ui.h"
#include "xylophone_fixture.h"

namespace zorvani::testing {
namespace {

using N = XilofonEnumNotes;

std::vector<MusicXilofonNote> Notes(std::initializer_list<std::pair<N, int>> notes) {
    std::vector<MusicXilofonNote> out;
    for (auto [n, t] : notes) out.push_back({n, t});
    return out;
}

// Puts a song of the test's own in place of the first one and selects it.
void SelectOwnSong(XilofonManager& manager, std::vector<MusicXilofonNote> notes) {
    // The notes are replaced before selecting, so the selection starts on them. The song keeps its
    // id, and the list must not be empty.
    manager.MusicList()[0].MusicNotes = std::move(notes);
    manager.OnMusicSelect(0);
}

TEST_F(XylophoneTest, FreePlayEveryKeySoundsItsNoteAndNoStarShows) {
    Open();
    EXPECT_EQ(manager->CurrentMusic(), nullptr);
    for (N n : AllNotes()) Strike(n);
    EXPECT_EQ(NotesPlayed(),
              (std::vector<std::string>{"C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"}));
    EXPECT_EQ(StarOn(), -1);
}

TEST_F(XylophoneTest, TheStarMovesOnlyOnTheRightKey) {
    Open();
    SelectOwnSong(*manager, Notes({{N::Do, 1}, {N::Do, 1}, {N::Re, 1}}));
    EXPECT_EQ(StarOn(), 0);
    // A wrong key sounds and the star stays.
    Strike(N::Sol);
    EXPECT_EQ(StarOn(), 0);
    EXPECT_EQ(manager->currentNote(), 0);
    // The same starred note twice advances twice: the star stays on Do, then goes to Re.
    Strike(N::Do);
    EXPECT_EQ(StarOn(), 0);
    EXPECT_EQ(manager->currentNote(), 1);
    Strike(N::Do);
    EXPECT_EQ(StarOn(), 1);
    // The wrong G5 is recorded too: guidance decides where the star goes, not what sounds.
    EXPECT_EQ(NotesPlayed(), (std::vector<std::string>{"G5", "C5", "C5"}));
}

TEST_F(XylophoneTest, TheLastRightNoteShowsTheWinAndStartsTheGuidanceAgain) {
    Open();
    SelectOwnSong(*manager, Notes({{N::Mi, 1}, {N::Re, 1}, {N::Do, 2}}));
    StrikeAll({N::Mi, N::Re});
    EXPECT_FALSE(WinShown());
    Strike(N::Do);
    EXPECT_TRUE(WinShown());
    // The position wraps from the last note to 0, so the star is back on Mi, which is key 2.
    EXPECT_EQ(manager->currentNote(), 0);
    EXPECT_EQ(StarOn(), 2);
    // Closing the panel keeps the child here, the guidance waiting on the first note, and
    // the music stays off while the xylophone plays.
    recorder->Clear();
    manager->Congratulations->CloseWindows();
    StepSeconds(0.5f);
    EXPECT_EQ(zv::SceneManager::GetActiveScene().name(), XILOFON_SCENE);
    EXPECT_EQ(StarOn(), 2);
    for (const zv::AudioEvent& e : recorder->Events())
        EXPECT_FALSE(e.kind == zv::AudioEventKind::Play && e.clip == "theme") << e.source;
    // Playing the song through a second time shows that the guidance really restarted and can win
    // again.
    StrikeAll({N::Mi, N::Re, N::Do});
    EXPECT_TRUE(WinShown());
}

TEST_F(XylophoneTest, PlaybackPressesTheKeysInRhythmAndGivesTheStarBack) {
    Open();
    SelectOwnSong(*manager, Notes({{N::Do, 1}, {N::Mi, 2}, {N::Sol, 1}}));
    XilofonUI* ui = manager->GetComponent<XilofonUI>();
    manager->PlayMusic();
    EXPECT_FALSE(ui->playShown());
    EXPECT_EQ(StarOn(), -1);
    // The first note owns the first 0.34 s. At 0.1 s its key is still held down, and at 0.3 s it
    // has been let go before the next note is due.
    StepSeconds(0.1f);
    EXPECT_TRUE(KeyOf(N::Do)->_anim->GetBool(XilofoneKey::TUTORIAL_PRESS));
    StepSeconds(0.2f);
    EXPECT_FALSE(KeyOf(N::Do)->_anim->GetBool(XilofoneKey::TUTORIAL_PRESS));
    // Brings the total to 1.8 s, past the song's four beats of 0.34 s (1.36 s), so playback has
    // ended by the checks below.
    StepSeconds(1.5f);
    EXPECT_EQ(NotesPlayed(), (std::vector<std::string>{"C5", "E5", "G5"}));
    std::vector<double> t = NoteTimes();
    const double frame = 1.0 / 60.0;
    // One unit of length lasts 0.34 s, so Mi with length 2 delays Sol by 0.68 s. A note can only
    // start on a frame, hence the tolerance of one frame.
    EXPECT_NEAR(t[1] - t[0], 0.34, frame);
    EXPECT_NEAR(t[2] - t[1], 0.68, frame);
    // The guidance did not move, and comes back on the first note after the last wait.
    EXPECT_TRUE(ui->playShown());
    EXPECT_EQ(StarOn(), 0);
    EXPECT_FALSE(manager->playing());
}

TEST_F(XylophoneTest, ALongPlaybackKeepsItsBeatWithoutDrifting) {
    Open();
    std::vector<MusicXilofonNote> song(40, MusicXilofonNote{N::La, 1});
    SelectOwnSong(*manager, song);
    manager->PlayMusic();
    StepSeconds(15.f);
    std::vector<double> t = NoteTimes();
    ASSERT_EQ(t.size(), 40u);
    // Forty notes have 39 gaps, 13.26 s in all, and the tolerance is still a single frame. At 60
    // frames a second a beat is 20.4 frames, so rounding each one up to 21 would end more than 23
    // frames late.
    EXPECT_NEAR(t.back() - t.front(), 39 * 0.34, 1.0 / 60.0);
}

TEST_F(XylophoneTest, StopEndsThePlaybackAndChoosingASongDoesToo) {
    Open();
    SelectOwnSong(*manager, Notes({{N::Do, 2}, {N::Re, 2}, {N::Mi, 2}, {N::Fa, 2}}));
    XilofonUI* ui = manager->GetComponent<XilofonUI>();
    manager->PlayMusic();
    // Half a second falls before the second note at 0.68 s, so exactly one note has sounded. The
    // wait after stopping is long enough for a playback still running to reveal itself.
    StepSeconds(0.5f);
    manager->StopMusic();
    StepSeconds(2.f);
    EXPECT_EQ(NotesPlayed().size(), 1u);
    EXPECT_TRUE(ui->playShown());
    EXPECT_EQ(StarOn(), 0);

    recorder->Clear();
    manager->PlayMusic();
    StepSeconds(0.5f);
    manager->OnMusicSelect(SongIndex("maryhad"));
    EXPECT_TRUE(ui->playShown());
    EXPECT_FALSE(ui->_btnStopContainer->activeSelf());
    StepSeconds(2.f);
    EXPECT_EQ(NotesPlayed().size(), 1u);
    // The star belongs to the newly chosen song, which begins on Mi, and not to the one that was
    // playing.
    EXPECT_EQ(StarOn(), static_cast<int>(N::Mi));
}

TEST_F(XylophoneTest, PlayWithoutASongSaysSoAndPlaysNothing) {
    Open();
    manager->PlayMusic();
    StepSeconds(1.f);
    EXPECT_TRUE(NotesPlayed().empty());
    // With no song selected the play button must stay, since no playback began that could bring it
    // back.
    EXPECT_TRUE(manager->GetComponent<XilofonUI>()->playShown());
}

TEST_F(XylophoneTest, ChoosingASongShowsItsTitleAndReportsTheAdOpportunity) {
    Open();
    int songs = static_cast<int>(manager->MusicList().size());
    ASSERT_GE(songs, 10);
    manager->OnMusicSelect(SongIndex("estrellita"));
    XilofonUI* ui = manager->GetComponent<XilofonUI>();
    ASSERT_TRUE(ui->_titleSong);
    EXPECT_TRUE(ui->_titleSong->gameObject()->activeSelf());
    EXPECT_EQ(ui->_titleSong->_title->text, "Twinkle, Twinkle, Little Star");
    EXPECT_EQ(AdsService::Instance->ReportCount(EventsToShowAds::SelectSong), 1);
    // An index that is not a song changes nothing.
    manager->OnMusicSelect(songs);
    EXPECT_EQ(NameOf(manager->CurrentMusic()->id), "estrellita");
}

TEST_F(XylophoneTest, InstrumentTogglesSwitchTheSoundSetAndKeepOneOn) {
    Open();
    XilofonUI* ui = manager->GetComponent<XilofonUI>();
    ASSERT_EQ(ui->_instrumentsButtons.size(), 4u);
    auto on = [&] {
        std::vector<bool> states;
        for (auto& b : ui->_instrumentsButtons) states.push_back(b->currentState());
        return states;
    };
    EXPECT_EQ(on(), (std::vector<bool>{true, false, false, false}));
    // The repeated 2 taps a toggle that is already on, which must stay on instead of leaving no
    // instrument chosen.
    for (int i : {2, 2, 3, 0}) {
        SCOPED_TRACE(i);
        Tap(Centre(ui->_instrumentsButtons[static_cast<std::size_t>(i)].get()));
        std::vector<bool> expected(4, false);
        expected[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(on(), expected);
        Strike(N::La);
        zv::AudioSource* source = manager->_audiosSources[static_cast<std::size_t>(N::La)].get();
        auto& table = manager->_instruments[static_cast<std::size_t>(i)]->GetDictionary();
        // Compares the clip object itself. The sources are indexed by note value, and the clip on
        // La's source must be the one in the chosen instrument's table.
        EXPECT_EQ(source->clip(), table.at("La"));
    }
    // The four sets are four different sounds.
    std::set<const zv::AudioClip*> clips;
    // The set holds clip addresses, so two instruments sharing a Do clip would leave fewer than
    // four entries.
    for (auto& instrument : manager->_instruments)
        clips.insert(instrument->GetDictionary().at("Do").get());
    EXPECT_EQ(clips.size(), 4u);
}

TEST_F(XylophoneTest, AnInstrumentWhoseClipsAreMissingSaysSoAndStaysSilent) {
    Open();
    auto broken = std::make_shared<XilofonInstrument>();
    broken->name = "Broken";
    // Every note is listed, so the instrument is complete as data and only the loading of its
    // clips can fail.
    for (N n : AllNotes()) broken->_notes.push_back({n, "Audio/Instruments/Nowhere/C5"});
    manager->_instruments.push_back(broken);
    manager->ChangeInstrument(static_cast<int>(manager->_instruments.size()) - 1);
    Strike(N::Re);
    EXPECT_TRUE(NotesPlayed().empty());
    EXPECT_TRUE(Logged("Xylophone: the instrument has no sound for Re"));
    // An instrument number that does not exist leaves the current one.
    manager->ChangeInstrument(99);
    // The broken instrument stays current even though it is silent; a bad index does not fall back
    // to a working one.
    EXPECT_EQ(manager->currentInstrument(), broken.get());
}

}  // namespace
}  // namespace zorvani::testing
