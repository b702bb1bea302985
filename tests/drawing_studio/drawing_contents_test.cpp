/*
 * Checks the undo history of the drawing page. Entries sit in a pool, and the pointer is the index
 * of the last one shown, or -1 for none. Undo hides that entry and moves the pointer back, while a
 * new entry or an erase destroys whatever lies hidden beyond it. The cases draw through mouse
 * input, call the history, the stamps or the contents directly, and step a frame before checking
 * what was destroyed.
 */
#include "drawing_studio/drawing_contents.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"

namespace zorvani::testing {
namespace {

class HistoryTest : public DrawingTest {
  protected:
    void SetUp() override {
        Build();
        Step();
        manager->ChangeToolToType(EnumTools::Crayon);
        manager->ChangeToolColor({0, 0, 0, 1});
    }
    // Draws with whichever tool is selected, so after PlaceStamp() Crayon has to be chosen again
    // to get a line.
    zv::GameObject* Stroke(float y) {
        MouseStroke({{300, y}, {400, y + 5}, {500, y + 10}});
        return Drawn().back();
    }
    void PlaceStamp(Vector2 at) {
        manager->ChangeToolToType(EnumTools::Sticker);
        MouseTap(at);
    }
    std::vector<Stamp*> Stamps() const {
        std::vector<Stamp*> out;
        for (zv::GameObject* go : Drawn())
            if (auto* s = go->GetComponent<Stamp>()) out.push_back(s);
        return out;
    }
};

TEST_F(HistoryTest, UndoHidesANewStrokeDestroysTheHiddenTailAndNothingComesBack) {
    zv::Ref<zv::GameObject> a = Stroke(200), b = Stroke(300), c = Stroke(400);
    history->UnDo();
    Step();
    EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(history->Pointer(), 1);
    EXPECT_EQ(history->Pool().size(), 3u);
    // The pointer is at 1, so the new stroke takes index 2 in place of c and the pool stays at
    // three.
    zv::Ref<zv::GameObject> d = Stroke(500);
    Step();
    EXPECT_FALSE(c);  // destroyed for good
    EXPECT_TRUE(d && a && b);
    EXPECT_EQ(history->Pool().size(), 3u);
    EXPECT_EQ(history->Pointer(), 2);
    // Three undos empty the page; the other two must leave the pointer at -1.
    for (int i = 0; i < 5; ++i) history->UnDo();
    Step();
    EXPECT_EQ(history->Pointer(), -1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(d->activeSelf());
}

TEST_F(HistoryTest, UndoGivesTheHiddenStrokeItsEntrysSortingOrder) {
    zv::GameObject* a = Stroke(200);
    RendererOf(a)->set_sortingOrder(99);
    history->UnDo();
    // The entry at index 0 has order 1, which the undo puts back over the 99 set above.
    EXPECT_EQ(RendererOf(a)->sortingOrder(), 1);
}

TEST_F(HistoryTest, ErasingAStampRenumbersTheOthersSoEachErasesItself) {
    Stroke(200);
    PlaceStamp({400, 400});
    PlaceStamp({600, 400});
    PlaceStamp({800, 400});
    std::vector<Stamp*> stamps = Stamps();
    ASSERT_EQ(stamps.size(), 3u);
    // A stamp's own sortingOrder is its pool index: the stroke holds 0, the stamps 1 to 3. Erasing
    // index 1 closes the gap, so the others become 1 and 2; with its old number 3 the last would
    // point past the end.
    EXPECT_EQ(stamps[0]->sortingOrder, 1);
    EXPECT_EQ(stamps[2]->sortingOrder, 3);
    zv::Ref<Stamp> second = stamps[1], third = stamps[2];
    stamps[0]->OnEraser();
    Step();
    EXPECT_EQ(Stamps().size(), 2u);
    EXPECT_EQ(second->sortingOrder, 1);
    EXPECT_EQ(third->sortingOrder, 2);
    third->OnEraser();
    Step();
    ASSERT_EQ(Stamps().size(), 1u);
    EXPECT_EQ(Stamps()[0], second.get());
    EXPECT_EQ(history->Pointer(), 1);
    EXPECT_EQ(Plays("draw_stamp_erase"), 2);
}

TEST_F(HistoryTest, ErasingAlsoDiscardsTheUndoneTail) {
    PlaceStamp({400, 400});
    zv::Ref<zv::GameObject> hidden = Stroke(200);
    history->UnDo();
    Stamps()[0]->OnEraser();
    Step();
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(history->Pool().empty());
    EXPECT_EQ(history->Pointer(), -1);
}

TEST_F(HistoryTest, EraseRequestsForEntriesNotShownAreIgnored) {
    Stroke(200);
    Stroke(300);
    history->UnDo();
    // 1 is the undone entry, -1 lies below the range and 5 past its end.
    for (int index : {1, -1, 5}) {
        history->DeletePointer(index);
        EXPECT_EQ(history->Pool().size(), 2u) << index;
    }
    history->UnDo();
    history->DeletePointer(0);
    EXPECT_EQ(history->Pool().size(), 2u);
}

TEST_F(HistoryTest, CleanAllEmptiesThePageAndTheNextStrokeIsFirstAgain) {
    Stroke(200);
    PlaceStamp({400, 400});
    manager->ChangeToolToType(EnumTools::Crayon);
    contents->CleanAll();
    Step();
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(stampLayer->transform()->childCount() == 0);
    EXPECT_EQ(history->Pointer(), -1);
    zv::GameObject* next = Stroke(300);
    EXPECT_EQ(RendererOf(next)->sortingOrder(), 1);
}

TEST_F(HistoryTest, UndoOfAStampHidesItsHandle) {
    PlaceStamp({400, 400});
    StampHandler* handle = Stamps()[0]->GetStampHandler();
    ASSERT_NE(handle, nullptr);
    history->UnDo();
    EXPECT_FALSE(handle->gameObject()->activeSelf());
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    zv::Ref<StampHandler> ref = handle;
    manager->ChangeToolToType(EnumTools::Crayon);
    Stroke(200);
    Step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace zorvani::testing
