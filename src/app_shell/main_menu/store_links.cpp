#include "app_shell/main_menu/store_links.h"

#include "app_shell/parental/parental_responses.h"
#include "platform/services/application.h"
#include "platform/core/log.h"
#include "platform/services/settings.h"

namespace zorvani {
namespace {

bool HasInfo(const std::shared_ptr<const AppInfo>& info, const char* who) {
    if (info) return true;
    zv::Log(std::string(who) + ": no app info, nothing opened");
    return false;
}

std::string StorePage(const AppInfo& info, const std::string& packageId) {
    if (IsPackageIdentifier(packageId)) return info.storeDetailsLink + packageId;
    zv::Log("Store link: \"" + packageId + "\" is not a package identifier");
    return {};
}

}  // namespace

bool OpenAddress(const std::string& address) {
    if (!IsOpenableAddress(address)) {
        zv::Log("Store link: refusing to open \"" + address + "\"");
        return false;
    }
    return zv::Application::OpenURL(address);
}

void Rate::OpenRateLink() {
    if (!HasInfo(_info, "Rate")) return;
    const std::string page = StorePage(*_info, zv::Application::identifier());
    if (!page.empty()) OpenAddress(page);
}

void MoreGames::ShowMoreApps() {
    if (HasInfo(_info, "More games"))
        OpenAddress(_info->storeSearchLink + PercentEncode(_info->PlaystoreName()));
}

void DownloadGame::Awake() {
    if (games.empty()) return;
    const int count = static_cast<int>(games.size());
    const int last = zv::PlayerPrefs::GetInt(LASTGAME, -1);
    // A value outside the list (it got shorter, or the setting is odd) starts again at the first.
    _selectedIndex = (last >= -1 && last < count - 1) ? last + 1 : 0;
    zv::PlayerPrefs::SetInt(LASTGAME, _selectedIndex);
    if (iconImage) iconImage->sprite = games[static_cast<std::size_t>(_selectedIndex)].icon;
    if (!buttonDownload) return;
    std::function<void()> open = [self = zv::Ref<DownloadGame>(this)] {
        if (self) self->OpenGameLink();
    };
    buttonDownload->onClick.Subscribe(this,
                                      gate ? Guarded(gate, std::move(open)) : std::move(open));
}

void DownloadGame::OpenGameLink() {
    if (games.empty() || !HasInfo(_info, "Advertised app")) return;
    const std::string page =
        StorePage(*_info, games[static_cast<std::size_t>(_selectedIndex)].packageNameId);
    if (!page.empty()) OpenAddress(page);
}

}  // namespace zorvani
