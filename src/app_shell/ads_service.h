// The ads service of this app and the per-scene component that reports ad opportunities to it.
// Leaves out showing anything: this app has no ads SDK, so reports are only counted and logged.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/gameobject.h"

namespace zorvani {

enum class EventsToShowAds { OpenScene, SelectSong, SelectStamp, FormasGeometricasCongratulations };
inline constexpr std::size_t EVENTS_TO_SHOW_ADS_COUNT = 4;

std::string_view NameOf(EventsToShowAds key);

// App-lifetime: the first copy becomes Instance and survives scene loads; later copies are
// destroyed as soon as they wake.
class AdsService : public zv::Behaviour {
  public:
    static inline zv::Ref<AdsService> Instance;

    // Never blocks and returns nothing the caller could rely on.
    void ReportAdOpportunity(EventsToShowAds key);
    // No banner is ever shown; the request is logged so runs show where one would hide.
    void HideBanner();
    int ReportCount(EventsToShowAds key) const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::array<int, EVENTS_TO_SHOW_ADS_COUNT> _reports{};
};

// One per scene that has ad opportunities: reports OpenScene on its first frame and forwards
// the keys its scene hands it.
class ShowAdsInScene : public zv::Behaviour {
  public:
    void ShowAds(EventsToShowAds key);

  protected:
    void Start() override;
};

}  // namespace zorvani
