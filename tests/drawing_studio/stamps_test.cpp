/*
 * Places, grows, drags and erases stamps by tapping the page, and checks the panel that picks
 * them. The fixture starts with the stamp tool selected, so a tap on bare page places a stamp
 * while a tap on an existing one acts on that stamp. What a tap does therefore depends on the
 * current tool, which the tests switch through the toolbar, and placed stamps share the undo
 * history with strokes.
 */
#include "drawing_studio/stamps.h"

#include <gtest/gtest.h>

#include "app_shell/ads_service.h"
#include "app_shell/scenes/app_services.h"
#include "drawing_fixture.h"

namespace zorvani::testing {
namespace {

class StampsTest : public DrawingTest {
  protected:
    void SetUp() override {
        Build({LineLook{}}, true);
        Step();
        manager->ChangeToolToType(EnumTools::Sticker);
    }
    // Returns the layer's last child, which is the newest stamp. It is meant for taps on bare
    // page: a tap on an existing stamp adds no child, and the result would just be whichever was
    // last.
    StampHandler* Place(Vector2 at) {
        MouseTap(at);
        Step(30);  // the pop-in settles
        return stampLayer->transform()
            ->GetChild(stampLayer->transform()->childCount() - 1)
            ->gameObject()
            ->GetComponent<StampHandler>();
    }
    float Side(StampHandler* h) const {
        return static_cast<zv::RectTransform*>(h->transform())->sizeDelta().x;
    }
};

TEST_F(StampsTest, APlacedStampSitsWhereTheTapWasWithThePickedPicture) {
    // Indexes count from 0, so this picks the second picture.
    manager->SetStampIndex(1);
    StampHandler* h = Place({700, 420});
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->transform()->position().x, 700.f, 0.5f);
    EXPECT_NEAR(h->transform()->position().y, 420.f, 0.5f);
    EXPECT_EQ(h->_stampImage->sprite, module.Stamps->Sprites()[1]);
    EXPECT_EQ(Plays("draw_stamp"), 1);
    EXPECT_TRUE(Logged("Stamp"));
    Place({300, 300});
    EXPECT_EQ(stampLayer->transform()->childCount(), 2);
}

TEST_F(StampsTest, FourTapsBringAStampBackToItsFirstSize) {
    StampHandler* h = Place({700, 420});
    std::vector<float> sides;
    // A new stamp is 90 wide. Three taps step it up to 212 and the fourth wraps round to 90.
    for (int i = 0; i < 4; ++i) {
        MouseTap({700, 420});
        sides.push_back(Side(h));
    }
    EXPECT_EQ(sides, (std::vector<float>{128.f, 160.f, 212.f, 90.f}));
    // Placing and every growth sound (no grow sound of its own here).
    EXPECT_EQ(Plays("draw_stamp"), 5);
    EXPECT_TRUE(Logged("Stamp clicked"));
    // Tapping a stamp grows it; it places no new one.
    EXPECT_EQ(stampLayer->transform()->childCount(), 1);
}

TEST_F(StampsTest, DraggingAStampMovesItAndKeepsItsSize) {
    StampHandler* h = Place({700, 420});
    MouseStroke({{700, 420}, {720, 420}, {760, 400}, {800, 380}});
    // The release at the end of a drag must not count as a tap, which would have grown the stamp
    // to 128.
    EXPECT_EQ(Side(h), 90.f);
    EXPECT_NEAR(h->transform()->position().x, 800.f, 1.f);
    EXPECT_NEAR(h->transform()->position().y, 380.f, 1.f);
    EXPECT_FALSE(h->dragging);
    EXPECT_EQ(stampLayer->transform()->childCount(), 1);
}

TEST_F(StampsTest, WithALineToolATapOnAStampDrawsOnThePageBeneath) {
    Place({700, 420});
    // With a line tool chosen, the stamp has to let the press through to the page. If it took the
    // tap itself, no dot would be drawn.
    ui->ChangeToolbarToIndex(0);
    MouseTap({700, 420});
    // The stamp, then a dot.
    ASSERT_EQ(Drawn().size(), 2u);
    EXPECT_NE(RendererOf(Drawn()[1]), nullptr);
}

TEST_F(StampsTest, TheEraserRemovesATappedStampAndUndoDoesNotBringItBack) {
    StampHandler* h = Place({700, 420});
    // The reference turns false once the stamp is destroyed, whereas the plain pointer would
    // dangle and could not be tested.
    zv::Ref<StampHandler> ref = h;
    ui->EraserButtonPress();
    MouseTap({700, 420});
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Plays("draw_stamp_erase"), 1);
    // The stamp also leaves the history, so the undo below finds nothing to restore.
    EXPECT_TRUE(history->Pool().empty());
    history->UnDo();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(StampsTest, APanelWithMoreButtonsThanStampsLeavesTheRestInert) {
    zv::GameObject* panelObject = nullptr;
    StampsPanel* panel = nullptr;
    std::vector<zv::Button*> buttons;
    {
        // The panel's module and ad shower are assigned after AddComponent, so the guard stays
        // open until both are in place and the first frame comes later.
        zv::World::BuildGuard guard(world);
        panelObject =
            MakeRect("StampPanel", canvas->transform(), {640, 360}, {600, 400})->gameObject();
        for (int i = 0; i < 5; ++i) {
            // Not "B" + std::to_string(i): g++ 12 at -O3 warns falsely (-Wrestrict) on it.
            auto* image =
                MakeImage(std::string("B").append(std::to_string(i)), panelObject->transform(),
                          {60.f + 110.f * static_cast<float>(i), 200}, {100, 100});
            buttons.push_back(image->gameObject()->AddComponent<zv::Button>());
            image->gameObject()->AddComponent<StampButton>();
        }
        panel = panelObject->AddComponent<StampsPanel>();
        panel->_drawModule = &module;
        zv::Instantiate(AdsServiceTemplate());
        panel->adShower = zv::GameObject::Create("Ads")->AddComponent<ShowAdsInScene>();
    }
    Step();
    ASSERT_EQ(panel->Buttons().size(), 5u);
    EXPECT_EQ(panel->Buttons()[2]->_btnImage->sprite, module.Stamps->Sprites()[2]);
    // Button 4 lies past the last stamp: it gets no picture, and pressing it must leave the crayon
    // selected.
    EXPECT_EQ(panel->Buttons()[4]->_btnImage->sprite, nullptr);
    ui->ChangeToolbarToIndex(0);
    buttons[4]->Press();
    EXPECT_EQ(Tool::CurrentToolType, EnumTools::Crayon);
    buttons[2]->Press();
    EXPECT_EQ(Tool::CurrentToolType, EnumTools::Sticker);
    EXPECT_EQ(Tool::IndexCurrentStamp, 2);
    // Picking a stamp also clears the selection in the toolbar that was open.
    EXPECT_EQ(ui->CurrentToolBar()->Selected(), nullptr);
    // One report, from button 2; the inert button must not count as a choice.
    EXPECT_EQ(AdsService::Instance->ReportCount(EventsToShowAds::SelectStamp), 1);
}

}  // namespace
}  // namespace zorvani::testing

namespace zorvani::testing {
namespace {

TEST_F(StampsTest, OnAPhoneAStampLandsWhereTheFingerTouches) {
    zv::Application::SetMobilePlatform(true);
    TouchDown(0, {500, 300});
    Step();
    EXPECT_TRUE(Logged("Start to Stamp"));
    // The stamp is already there while the finger is down: on a phone the touch places it, not the
    // release.
    ASSERT_EQ(stampLayer->transform()->childCount(), 1);
    TouchUp(0, {500, 300});
    Step(2);
    // The surface stays on for the next stamp.
    EXPECT_TRUE(area->Interactable());
    TouchDown(0, {800, 300});
    Step();
    TouchUp(0, {800, 300});
    Step();
    EXPECT_EQ(stampLayer->transform()->childCount(), 2);
    // Each touch adds one history entry, so both stamps can be undone separately.
    EXPECT_EQ(history->Pool().size(), 2u);
}

}  // namespace
}  // namespace zorvani::testing
