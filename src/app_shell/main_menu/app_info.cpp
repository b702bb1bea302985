/*
 * Reads the AppInfo asset, refusing it as a whole when a required value is bad, and builds store
 * addresses from it. The configured links are prefixes: a package identifier or the encoded
 * publisher name is appended to them. The same checks serve the loading here and callers who are
 * about to open an address.
 */
#include "app_shell/main_menu/app_info.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/services/json_resources.h"

namespace zorvani {
namespace {

constexpr std::size_t MAX_PUBLISHER_NAME = 100;

// Plain ASCII ranges, so the result does not depend on the locale and bytes of accented letters do
// not count.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Address(const nlohmann::json& j, const char* key) {
    std::string address = j.at(key).get<std::string>();
    // Checks the prefix alone. A package identifier or percent-encoded text added later brings in
    // no space or control character, so the full address passes the same check.
    if (!IsOpenableAddress(address))
        throw std::runtime_error(std::string(key) + " is not an address");
    return address;
}

GameLink ReadGameLink(const nlohmann::json& j) {
    GameLink link;
    link.packageNameId = j.at("packageNameId").get<std::string>();
    if (!IsPackageIdentifier(link.packageNameId))
        throw std::runtime_error("advertised app \"" + link.packageNameId +
                                 "\" is not a package identifier");
    // The picture is not checked, so an app without one stays in the list.
    link.icon = zv::Resources::Load<zv::Sprite>(j.at("icon").get<std::string>());
    return link;
}

}  // namespace

void from_json(const nlohmann::json& j, AppInfo& out) {
    out._playstoreName = j.at("PlaystoreName").get<std::string>();
    if (out._playstoreName.empty() || out._playstoreName.size() > MAX_PUBLISHER_NAME)
        throw std::runtime_error("PlaystoreName must have 1 to 100 characters");
    out.PRIVACY_POLICY_LINK = Address(j, "PrivacyPolicyLink");
    out.storeDetailsLink = Address(j, "StoreDetailsLink");
    out.storeSearchLink = Address(j, "StoreSearchLink");
    out.storePageLink = Address(j, "StorePageLink");
    out.storeDeveloperLink = Address(j, "StoreDeveloperLink");
    // Emptied first so that reading into a used object does not append to old apps.
    out.advertisedApps.clear();
    // The list is optional; one bad app in it still throws and rejects the asset.
    for (const nlohmann::json& app : j.value("AdvertisedApps", nlohmann::json::array()))
        out.advertisedApps.push_back(ReadGameLink(app));
}

std::string AppStoreAddress(const AppInfo& info, std::string_view packageId, bool mobile) {
    // The identifier is appended as it is, so callers check it with IsPackageIdentifier first.
    return (mobile ? info.storeDetailsLink : info.storePageLink) + std::string(packageId);
}

std::string PublisherStoreAddress(const AppInfo& info, bool mobile) {
    return (mobile ? info.storeSearchLink : info.storeDeveloperLink) +
           PercentEncode(info.PlaystoreName());
}

std::shared_ptr<const AppInfo> LoadAppInfo() {
    return zv::Resources::Load<AppInfo>(APP_INFO_PATH);
}

bool IsOpenableAddress(std::string_view address) {
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://", "market://"}) {
        // At most one scheme can match, since none is the start of another. The comparison is
        // case-sensitive.
        if (address.starts_with(scheme)) rest = address.substr(scheme.size());
    }
    if (rest.empty()) return false;
    for (char c : rest) {
        // Where char is signed, bytes from 0x80 up are negative and would fail the <= 0x20 test as
        // control characters; unsigned, they pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool IsPackageIdentifier(std::string_view id) {
    bool segmentStart = true;
    bool dotted = false;
    for (char c : id) {
        if (c == '.') {
            if (segmentStart) return false;
            segmentStart = true;
            dotted = true;
            continue;
        }
        // The first character of a segment must be a letter: "com.a1" passes, "com.1a" does not.
        if (segmentStart ? !IsLetter(c) : !(IsLetter(c) || IsDigit(c) || c == '_')) return false;
        segmentStart = false;
    }
    // Requires a dot and a finished last segment, which rules out "game", "com." and the empty
    // text.
    return dotted && !segmentStart;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (IsLetter(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        out += '%';
        // The high four bits come first: a space (0x20) becomes %20. Text is encoded byte by byte,
        // so a UTF-8 "é" becomes %C3%A9.
        out += HEX[u >> 4];
        out += HEX[u & 0x0f];
    }
    return out;
}

}  // namespace zorvani
