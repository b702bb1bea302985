/*
 * Counts and logs ad opportunities by event key. ShowAdsInScene passes keys to the shared
 * Instance, which AdsService claims on waking and gives up on destruction.
 */
#include "app_shell/ads_service.h"

#include <string>

#include "platform/core/log.h"
#include "scene_flow/app_service.h"

namespace zorvani {
namespace {

// Must follow the enumerators' order, since the enum value is the index: SelectStamp is 2 and
// picks the third name.
constexpr std::array<std::string_view, EVENTS_TO_SHOW_ADS_COUNT> KEY_NAMES{
    "OpenScene", "SelectSong", "SelectStamp", "FormasGeometricasCongratulations"};

// A negative value wraps to a huge index, so the callers' single upper-bound check rejects it too.
std::size_t IndexOf(EventsToShowAds key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

std::string_view NameOf(EventsToShowAds key) {
    return IndexOf(key) < KEY_NAMES.size() ? KEY_NAMES[IndexOf(key)] : std::string_view();
}

void AdsService::Awake() {
    ClaimAppService(Instance, this);
}

void AdsService::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void AdsService::ReportAdOpportunity(EventsToShowAds key) {
    if (IndexOf(key) >= _reports.size()) {
        zv::Log("Ads: unknown ad opportunity ignored");
        return;
    }
    // Incremented before logging, so the first report shows (1).
    int count = ++_reports[IndexOf(key)];
    zv::Log("Ads: opportunity " + std::string(NameOf(key)) + " (" + std::to_string(count) + ")");
}

void AdsService::HideBanner() {
    zv::Log("Ads: hide banner (none shown)");
}

int AdsService::ReportCount(EventsToShowAds key) const {
    return IndexOf(key) < _reports.size() ? _reports[IndexOf(key)] : 0;
}

void ShowAdsInScene::Start() {
    ShowAds(EventsToShowAds::OpenScene);
}

void ShowAdsInScene::ShowAds(EventsToShowAds key) {
    // Without a live service the report is dropped, neither counted nor logged.
    if (AdsService::Instance) AdsService::Instance->ReportAdOpportunity(key);
}

}  // namespace zorvani
