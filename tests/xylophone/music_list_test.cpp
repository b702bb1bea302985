/*
 * Checks the paged song list: how many pages there are, which arrows show, how the row slides and
 * what a song button does. Most tests build a bare list with a chosen number of songs, then step a
 * frame before reading it. The last one uses the full xylophone scene instead, with its own panel
 * and songs.
 */
#include "xylophone/music_list.h"

#include <gtest/gtest.h>

#include "common_ui/panel_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "xylophone_fixture.h"

namespace zorvani::testing {
namespace {

// A list of `songs` buttons on pages 700 units apart, with its own manager.
class MusicListTest : public XylophoneTest {
  protected:
    // Left empty so that the parent's SetUp does not run; each test calls Build with its own
    // number of songs.
    void SetUp() override {}
    // Goes straight to the base UI teardown, past the parent class's own.
    void TearDown() override { zv::test::UITest::TearDown(); }

    void Build(int songs) {
        zv::World::BuildGuard guard(world);
        zv::GameObject* go = zv::GameObject::Create("Manager");
        auto* m = go->AddComponent<XilofonManager>();
        for (int i = 0; i < songs; ++i) {
            MusicXilofon song;
            song.MusicNotes = {{XilofonEnumNotes::Do, 1}};
            m->_musicList.push_back(song);
        }
        zv::Canvas* canvas = MakeCanvas();
        list = canvas->gameObject()->AddComponent<MusicList>();
        zv::RectTransform* row = MakeRect("Row", canvas->transform(), {640, 360}, {0, 0});
        list->_layoutTransform = row;
        // Makes one page for every five songs begun: 12 songs give pages at 0, 700 and 1400, while
        // 5 give just one, since 1 * 5 < 5 is false.
        for (int p = 0; p * 5 < songs; ++p) {
            auto* page = MakeRect("Page", row, {700.f * static_cast<float>(p), 0.f}, {600, 600});
            list->pagesTransforms.emplace_back(page);
        }
        for (int i = 0; i < songs; ++i) {
            auto* b = MakeImage("Song", canvas->transform(), {640, 360}, {10, 10});
            b->gameObject()->AddComponent<zv::Button>();
            list->_btns.emplace_back(b->gameObject()->AddComponent<XilofonButtonSong>());
        }
        list->next = MakeImage("Next", canvas->transform(), {1200, 360}, {150, 150})
                         ->gameObject()
                         ->AddComponent<zv::Button>();
        list->previous = MakeImage("Previous", canvas->transform(), {80, 360}, {150, 150})
                             ->gameObject()
                             ->AddComponent<zv::Button>();
    }
    bool NextShown() const { return list->next->gameObject()->activeSelf(); }
    bool PreviousShown() const { return list->previous->gameObject()->activeSelf(); }

    MusicList* list = nullptr;
};

TEST_F(MusicListTest, TwelveSongsMakeThreePagesAndTheFirstShowsOnlyNext) {
    Build(12);
    Step();
    EXPECT_EQ(list->totalPages(), 3);
    EXPECT_TRUE(NextShown());
    EXPECT_FALSE(PreviousShown());
    // The index runs on across the pages, 0 to 11, and does not start again on each page.
    for (std::size_t i = 0; i < list->_btns.size(); ++i)
        EXPECT_EQ(list->_btns[i]->indexInPage, static_cast<int>(i));
}

TEST_F(MusicListTest, PagesSlideLinearlyToTheCentreAndTheButtonsFollow) {
    Build(12);
    Step();
    zv::Transform* row = list->_layoutTransform.get();
    list->ChangePage(true);
    EXPECT_TRUE(NextShown() && PreviousShown());
    StepSeconds(0.15f);
    // Half of the 700 units in 0.15 s means a slide of 0.3 s. At that speed the tolerance of 25
    // units is about 0.01 s of movement.
    EXPECT_NEAR(row->localPosition().x, -350.f, 25.f);
    StepSeconds(0.2f);
    // 0.15 + 0.2 = 0.35 s is past the end of the slide, so the row must now rest on its exact
    // place.
    EXPECT_NEAR(row->localPosition().x, -700.f, 1e-3f);
    list->ChangePage(true);
    StepSeconds(0.4f);
    EXPECT_NEAR(row->localPosition().x, -1400.f, 1e-3f);
    EXPECT_FALSE(NextShown());
    EXPECT_TRUE(PreviousShown());
    // Past the end nothing moves.
    list->ChangePage(true);
    // Waits as long as for a real slide, so a movement started by mistake would show.
    StepSeconds(0.4f);
    EXPECT_EQ(list->currentPage(), 2);
    EXPECT_NEAR(row->localPosition().x, -1400.f, 1e-3f);
}

TEST_F(MusicListTest, OnePageHidesBothButtons) {
    // Five songs fill one page exactly, the edge where a rounding slip would add an empty second
    // page.
    Build(5);
    Step();
    EXPECT_EQ(list->totalPages(), 1);
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(PreviousShown());
}

// The scene's own list: its buttons name the songs and choose them.
TEST_F(XylophoneTest, ASongButtonIsNumberedChoosesItsSongAndClosesTheList) {
    Open();
    PanelAnimation* panel = manager->panelAnimation();
    ASSERT_NE(panel, nullptr);
    panel->ShowPanel();
    // Gives the panel time to open before its buttons are tapped.
    StepSeconds(0.6f);
    MusicList* list = panel->GetComponent<MusicList>();
    ASSERT_EQ(list->_btns.size(), manager->MusicList().size());
    XilofonButtonSong* third = list->_btns[2].get();
    // Labels count from 1, so the button at index 2 reads "3 - " and the song's name.
    EXPECT_EQ(third->_txt->text, "3 - " + manager->MusicList()[2].MusicName);
    Tap(Centre(third));
    // Addresses are compared, so the chosen song must be the manager's own entry and not a copy.
    EXPECT_EQ(manager->CurrentMusic(), &manager->MusicList()[2]);
    StepSeconds(0.6f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zorvani::testing
