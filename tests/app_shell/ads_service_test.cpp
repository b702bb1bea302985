/*
 * Checks how ad opportunities travel from a scene's reporter to the service that counts them. Each
 * test builds the service or leaves it out, loads a scene whose factory stores its reporter in the
 * fixture, and steps a frame so that the reporter can announce the opening. Results are read from
 * the service's counts and the log.
 */
#include "app_shell/ads_service.h"

#include <gtest/gtest.h>

#include "app_shell/scenes/app_services.h"
#include "scene_flow/flow_fixture.h"

namespace zorvani::testing {
namespace {

class AdsServiceTest : public FlowTest {
  protected:
    // Returns a Ref, not a raw pointer, so that a test can see the service was destroyed: the Ref
    // then reads as false, as for the second copy below.
    zv::Ref<AdsService> StartService() {
        zv::Ref<AdsService> service;
        zv::World::BuildGuard guard(world);
        service = zv::Instantiate(AdsServiceTemplate())->GetComponent<AdsService>();
        return service;
    }
    void RegisterAdScene(const std::string& name) {
        zv::SceneManager::Register(name, [this] {
            // Runs at each load, so reporter refers to the newest scene's component.
            reporter = zv::GameObject::Create("Ads")->AddComponent<ShowAdsInScene>();
        });
    }
    zv::Ref<ShowAdsInScene> reporter;
};

TEST_F(AdsServiceTest, SceneReportsItsOpeningOnItsFirstFrameAndForwardsKeys) {
    auto service = StartService();
    RegisterAdScene("Game");
    world.LoadNow("Game");
    // Loading alone reports nothing; the count rises from 0 to 1 in the Step that follows.
    EXPECT_EQ(service->ReportCount(EventsToShowAds::OpenScene), 0);
    Step();
    EXPECT_EQ(service->ReportCount(EventsToShowAds::OpenScene), 1);
    EXPECT_TRUE(Logged("Ads: opportunity OpenScene (1)"));

    reporter->ShowAds(EventsToShowAds::SelectSong);
    reporter->ShowAds(EventsToShowAds::SelectStamp);
    reporter->ShowAds(EventsToShowAds::FormasGeometricasCongratulations);
    reporter->ShowAds(EventsToShowAds::SelectSong);
    EXPECT_EQ(service->ReportCount(EventsToShowAds::SelectSong), 2);
    EXPECT_EQ(service->ReportCount(EventsToShowAds::SelectStamp), 1);
    EXPECT_EQ(service->ReportCount(EventsToShowAds::FormasGeometricasCongratulations), 1);
    EXPECT_TRUE(Logged("Ads: opportunity FormasGeometricasCongratulations (1)"));

    // The service outlives the scene; each opening counts.
    world.LoadNow("Game");
    Step();
    EXPECT_EQ(service->ReportCount(EventsToShowAds::OpenScene), 2);
}

TEST_F(AdsServiceTest, SecondCopyIsDestroyedAndTheFirstKeepsItsInstanceAndCounts) {
    auto first = StartService();
    // A count made before the second copy appears shows whether the first service's numbers
    // survive it.
    first->ReportAdOpportunity(EventsToShowAds::OpenScene);
    auto second = StartService();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsService::Instance, first);
    EXPECT_EQ(first->ReportCount(EventsToShowAds::OpenScene), 1);
}

TEST_F(AdsServiceTest, ReportsWithoutAServiceAreDropped) {
    RegisterAdScene("Game");
    world.LoadNow("Game");
    // The opening report falls due in this frame, so both it and the explicit one below meet a
    // missing service.
    Step();
    reporter->ShowAds(EventsToShowAds::SelectStamp);
    EXPECT_FALSE(AdsService::Instance);
    EXPECT_FALSE(Logged("Ads:"));
}

}  // namespace
}  // namespace zorvani::testing
