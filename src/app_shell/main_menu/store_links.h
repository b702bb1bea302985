// The buttons that leave the app for the store: rate, the maker's apps, the advertised app.
// Leaves out the parental gate in front of them and the store addresses (app_info.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app_shell/main_menu/app_info.h"
#include "platform/core/gameobject.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

class ParentalGuardedAction;

// Hands `address` to the system opener as one argument; refuses anything but a store or web
// address, with a diagnostic line. True when the opener took it.
bool OpenAddress(const std::string& address);

// The gentle answer of a button whose page could not be opened: a short wobble, no error.
void ShakeNotOpened(zv::Transform* button);

// Each opening below is true when the page was handed to the system; false when nothing
// opened, so the caller counts nothing as done.
class Rate : public zv::Behaviour {
  public:
    std::shared_ptr<const AppInfo> _info;

    // This app's page in the store.
    bool OpenRateLink();
};

class MoreGames : public zv::Behaviour {
  public:
    std::shared_ptr<const AppInfo> _info;

    // The store's list of the publisher's apps.
    bool ShowMoreApps();
};

// The advertised-app button: each opening shows the next app of the list, wrapping around; a
// press that opens nothing wobbles the button.
class DownloadGame : public zv::Behaviour {
  public:
    static constexpr const char* LASTGAME = "LastGameShowed";

    zv::Ref<zv::Button> buttonDownload;
    zv::Ref<zv::Image> iconImage;
    std::vector<GameLink> games;
    std::shared_ptr<const AppInfo> _info;
    // Scene data: when set, a press opens the gate and the store only after a pass.
    zv::Ref<ParentalGuardedAction> gate;

    bool OpenGameLink();
    int selectedIndex() const { return _selectedIndex; }

  protected:
    void Awake() override;

  private:
    int _selectedIndex = 0;
};

}  // namespace zorvani
