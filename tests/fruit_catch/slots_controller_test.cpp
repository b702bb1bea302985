/*
 * Checks how the row of slots chooses each round's fruit and remembers it in the stored settings.
 * initialize comes first and announces the stored index; the first select_next_fruit announces
 * that index again and colours its slot, and later calls move on by one. The tests record the
 * announcements, tell coloured slots from grey ones by their sprites, and imitate a new launch by
 * reopening the settings and building a fresh row.
 */
#include "fruit_catch/slots_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "fruit_catch_fixture.h"
#include "platform/services/settings.h"
#include "platform/test_support.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

class SlotsControllerTest : public FruitCatchTest {
  protected:
    // A fresh row of six grey icons, as a new launch of the scene makes it.
    SlotsController* MakeRow() {
        zv::World::BuildGuard guard(world);
        zv::RectTransform* row = MakeRect("Progress", canvas->transform(), {640, 660}, {600, 90});
        auto* controller = row->gameObject()->AddComponent<SlotsController>();
        for (int i = 0; i < 6; ++i) {
            auto* image = MakeImage("Slot", row, {50.f + 100.f * i, 45.f}, {80, 80});
            auto* slot = image->gameObject()->AddComponent<Slot>();
            slot->fruit_sprite = SpriteFor(i);
            slot->gray_fruit_sprite = SpriteFor(6);
            slot->image_component = image;
            // Comes after the sprites and the image are assigned, so that the slot has a grey
            // picture to show and an image to show it on.
            slot->disable();
            controller->slots.emplace_back(slot);
        }
        controller->selected_fruit.Subscribe([this](int32_t i) { selected.push_back(i); });
        return controller;
    }
    // A slot counts as coloured when its image shows its own fruit sprite. The grey sprite is
    // number 6 while the fruits use 0 to 5, so the two can be told apart.
    static std::vector<bool> Coloured(const SlotsController* c) {
        std::vector<bool> out;
        for (const zv::Ref<Slot>& s : c->slots)
            out.push_back(s->image_component->sprite == s->fruit_sprite);
        return out;
    }
    // Reopens the same file, so only values that were really written to it survive. The function
    // returns void because ASSERT_TRUE needs that to leave it on failure.
    void Relaunch(const zv::test::TempDir& dir) {
        zv::PlayerPrefs::Close();
        ASSERT_TRUE(zv::PlayerPrefs::Open(dir / "settings.db"));
    }

    std::vector<int32_t> selected;
};

TEST_F(SlotsControllerTest, EachRoundUnlocksTheNextFruitAndARelaunchAsksForTheLastOneAgain) {
    zv::test::TempDir dir;
    Relaunch(dir);
    SlotsController* row = MakeRow();
    row->initialize();
    EXPECT_EQ(selected, std::vector<int32_t>{0});
    EXPECT_EQ(Coloured(row), (std::vector<bool>{false, false, false, false, false, false}));
    row->select_next_fruit();
    row->select_next_fruit();
    // The first 0 comes from initialize, the second from the first selection, which repeats the
    // stored index, and the 1 from the second selection.
    EXPECT_EQ(selected, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(Coloured(row), (std::vector<bool>{true, true, false, false, false, false}));

    // The old row is removed before the new launch, and the recorded announcements are cleared, so
    // everything checked next comes from the new row.
    zv::Destroy(row->gameObject());
    Step();
    Relaunch(dir);
    selected.clear();
    row = MakeRow();
    row->initialize();
    EXPECT_EQ(selected, std::vector<int32_t>{1});
    // With 1 stored, only the slots before it are coloured at the start. Slot 1 stays grey until
    // its round is selected again.
    EXPECT_EQ(Coloured(row), (std::vector<bool>{true, false, false, false, false, false}));
    row->select_next_fruit();
    EXPECT_EQ(selected.back(), 1) << "the round of the last launch is asked for again";
    EXPECT_EQ(zv::PlayerPrefs::GetInt(PROGRESS_INDEX, -1), 1);
}

TEST_F(SlotsControllerTest, AfterTheLastFruitTheCycleStartsAgainWithOnlyTheFirstColoured) {
    // Index 5 is the last of the six slots. The first selection repeats it, and the second wraps
    // to 0, stores that and turns the other slots grey.
    zv::PlayerPrefs::SetInt(PROGRESS_INDEX, 5);
    SlotsController* row = MakeRow();
    row->initialize();
    row->select_next_fruit();
    EXPECT_EQ(selected.back(), 5);
    row->select_next_fruit();
    EXPECT_EQ(selected.back(), 0);
    EXPECT_EQ(zv::PlayerPrefs::GetInt(PROGRESS_INDEX, -1), 0);
    EXPECT_EQ(Coloured(row), (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(SlotsControllerTest, AStoredIndexOutsideTheSlotsStartsAtTheFirstFruit) {
    // Covers both sides of the valid range 0 to 5; 6 is the first index past the end.
    for (int stored : {-1, -40, 6, 1000}) {
        SCOPED_TRACE(stored);
        zv::PlayerPrefs::SetInt(PROGRESS_INDEX, stored);
        selected.clear();
        SlotsController* row = MakeRow();
        row->initialize();
        EXPECT_EQ(selected, std::vector<int32_t>{0});
        row->select_next_fruit();
        EXPECT_EQ(selected.back(), 0);
        EXPECT_EQ(Coloured(row)[0], true);
        EXPECT_EQ(Coloured(row)[1], false);
        EXPECT_TRUE(Logged("is not a slot"));
        // Removes the row at once, without waiting for a step, so the next pass does not build its
        // row beside this one.
        zv::DestroyImmediate(row->gameObject());
    }
}

TEST_F(SlotsControllerTest, TheNewFruitsIconStaysEnlargedUntilTheScalesAreReset) {
    SlotsController* row = MakeRow();
    row->initialize();
    row->select_next_fruit();
    // One second is enough for the icon to grow to 1.5. Two more show that it does not shrink by
    // itself, and the reset then takes effect without any step.
    StepSeconds(1.f);
    EXPECT_NEAR(row->slots[0]->transform()->localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(row->slots[1]->transform()->localScale().x, 1.f, 1e-3f);
    StepSeconds(2.f);
    EXPECT_NEAR(row->slots[0]->transform()->localScale().x, 1.5f, 1e-3f);
    row->reset_slot_scales();
    EXPECT_EQ(row->slots[0]->transform()->localScale().x, 1.f);
}

}  // namespace
}  // namespace zorvani::testing
