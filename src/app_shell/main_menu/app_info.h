// This app's store and privacy settings from the AppInfo data asset, and checks on addresses.
// Leaves out opening them (store_links.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/render/texture.h"

namespace zorvani {

inline constexpr const char* APP_INFO_PATH = "AppInfo";

// One app of the same maker that the main menu advertises.
struct GameLink {
    std::shared_ptr<const zv::Sprite> icon;
    std::string packageNameId;
};

// {"PlaystoreName": "...", "PrivacyPolicyLink": "https://...", "StoreDetailsLink": "market://...=",
//  "StoreSearchLink": "market://...pub:", "StorePageLink": "https://...id=",
//  "StoreDeveloperLink": "https://...developer?id=",
//  "AdvertisedApps": [{"icon": "<sprite path>", "packageNameId": "com.example.app"}]}
struct AppInfo {
    std::string PRIVACY_POLICY_LINK;
    // Followed by a package identifier: the store app's page of that app.
    std::string storeDetailsLink;
    // Followed by the percent-encoded publisher name: the store's list of the maker's apps.
    std::string storeSearchLink;
    // Followed by a package identifier: the web page of an app, for messages sent to people
    // and for desktops, which have no handler for the store app's addresses.
    std::string storePageLink;
    // Followed by the percent-encoded publisher name: the web page of the maker's apps.
    std::string storeDeveloperLink;
    std::vector<GameLink> advertisedApps;

    const std::string& PlaystoreName() const { return _playstoreName; }

  private:
    friend void from_json(const nlohmann::json& j, AppInfo& out);
    std::string _playstoreName;
};

// A bad address, package identifier or publisher name makes the whole asset malformed, so no
// half-checked address ever reaches the system opener.
void from_json(const nlohmann::json& j, AppInfo& out);

// The store page of the app `packageId`, and the store's list of the publisher's apps: the
// store app's addresses on a phone, the store's web pages elsewhere.
std::string AppStoreAddress(const AppInfo& info, std::string_view packageId, bool mobile);
std::string PublisherStoreAddress(const AppInfo& info, bool mobile);

// The packaged asset; null after the loader's diagnostic line when missing or malformed.
std::shared_ptr<const AppInfo> LoadAppInfo();

// "https://", "http://" or "market://" followed by printable characters without spaces.
bool IsOpenableAddress(std::string_view address);
// Dot-separated segments of letters, digits and underscores, each starting with a letter.
bool IsPackageIdentifier(std::string_view id);
// Everything but letters, digits and "-._~" as %XX, for a value inside a query.
std::string PercentEncode(std::string_view text);

}  // namespace zorvani
