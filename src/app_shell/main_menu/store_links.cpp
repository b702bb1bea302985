/*
 * Opens store pages for rating this app, for the publisher's other apps and for one advertised
 * app. Requests go through the same steps: the app info must be present, an address is built for
 * phone or desktop, and OpenAddress checks it before the system gets it. A false result means
 * nothing was opened, and the advertised app's button answers that with a shake. That button shows
 * a different app from the list at successive starts.
 */
#include "app_shell/main_menu/store_links.h"

#include "app_shell/parental/parental_responses.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/settings.h"

namespace zorvani {
namespace {

constexpr zv::Vector3 NOT_OPENED_SWING{0.f, 0.f, 8.f};
constexpr float NOT_OPENED_SECONDS = 0.4f;
constexpr int NOT_OPENED_VIBRATO = 8;

// The name in `who` only tells the log which button was pressed.
bool HasInfo(const std::shared_ptr<const AppInfo>& info, const char* who) {
    if (info) return true;
    zv::Log(std::string(who) + ": no app info, nothing opened");
    return false;
}

std::string StorePage(const AppInfo& info, const std::string& packageId) {
    if (IsPackageIdentifier(packageId))
        return AppStoreAddress(info, packageId, zv::Application::isMobilePlatform());
    zv::Log("Store link: \"" + packageId + "\" is not a package identifier");
    // Empty text tells callers to stop; the reason is already logged, so they do not pass it on to
    // OpenAddress, which would log a second refusal.
    return {};
}

}  // namespace

bool OpenAddress(const std::string& address) {
    // The last check before the system opener, made on the complete address and not just on the
    // configured prefix.
    if (!IsOpenableAddress(address)) {
        zv::Log("Store link: refusing to open \"" + address + "\"");
        return false;
    }
    return zv::Application::OpenURL(address);
}

void ShakeNotOpened(zv::Transform* button) {
    if (!button) return;
    // A wobble still running ends first, so repeated presses never leave the button tilted.
    zv::KillTweensOf(button, true);
    zv::DOPunchRotation(button, NOT_OPENED_SWING, NOT_OPENED_SECONDS, NOT_OPENED_VIBRATO);
}

bool Rate::OpenRateLink() {
    if (!HasInfo(_info, "Rate")) return false;
    // The app's own identifier takes the same check as the advertised ones.
    const std::string page = StorePage(*_info, zv::Application::identifier());
    return !page.empty() && OpenAddress(page);
}

bool MoreGames::ShowMoreApps() {
    if (!HasInfo(_info, "More games")) return false;
    return OpenAddress(PublisherStoreAddress(*_info, zv::Application::isMobilePlatform()));
}

void DownloadGame::Awake() {
    // With no games the button gets no handler, and the stored index is left alone.
    if (games.empty()) return;
    const int count = static_cast<int>(games.size());
    const int last = zv::PlayerPrefs::GetInt(LASTGAME, -1);
    // A value outside the list (it got shorter, or the setting is odd) starts again at the first.
    _selectedIndex = (last >= -1 && last < count - 1) ? last + 1 : 0;
    // Saved at once, so the turn moves on even if the button is not pressed. With three games the
    // index runs 0, 1, 2, 0; an absent setting reads as -1 and gives 0.
    zv::PlayerPrefs::SetInt(LASTGAME, _selectedIndex);
    if (iconImage) iconImage->sprite = games[static_cast<std::size_t>(_selectedIndex)].icon;
    if (!buttonDownload) return;
    std::function<void()> open = [self = zv::Ref<DownloadGame>(this)] {
        // Runs at the press or after the gate, so both the object and its button are checked
        // again.
        if (self && !self->OpenGameLink() && self->buttonDownload)
            ShakeNotOpened(self->buttonDownload->transform());
    };
    buttonDownload->onClick.Subscribe(this,
                                      gate ? Guarded(gate, std::move(open)) : std::move(open));
}

bool DownloadGame::OpenGameLink() {
    // The empty check also protects the index below, which is valid only when there is a game.
    if (games.empty() || !HasInfo(_info, "Advertised app")) return false;
    const std::string page =
        StorePage(*_info, games[static_cast<std::size_t>(_selectedIndex)].packageNameId);
    return !page.empty() && OpenAddress(page);
}

}  // namespace zorvani
