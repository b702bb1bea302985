/*
 * Holds the current language and its dictionaries, and pushes changes out to the widgets. Awake
 * claims the single Instance, loads the language list, settles on a stored, device or first listed
 * language, then loads that dictionary and refreshes the widgets. A later change goes through
 * ApplyChange, which stores the choice, reloads and refreshes in that order. Text is copied into a
 * map at load time, while pictures are kept as paths and loaded on first lookup.
 */
#include "localization/localization_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/application.h"
#include "platform/services/json_resources.h"
#include "platform/services/settings.h"

namespace zorvani {
namespace {

constexpr std::size_t MAX_LANGUAGE_NAME = 64;

// A static list lets Languages() return a reference even when no language list could be loaded.
const std::vector<std::string>& NoLanguages() {
    static const std::vector<std::string> none;
    return none;
}

// Stored values can be anything; keep the diagnostic line short and printable.
std::string Printable(std::string_view text) {
    std::string out;
    // Works byte by byte, so a two-byte UTF-8 letter comes out as two question marks.
    for (char c : text.substr(0, 32)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > 32) out += "...";
    return out;
}

}  // namespace

void from_json(const nlohmann::json& j, LanguagesAvailables& out) {
    // at() throws when the key is missing, so a list without Languages is an error and does not
    // pass as an empty one.
    out.Languages = j.at("Languages").get<std::vector<std::string>>();
}
void from_json(const nlohmann::json& j, Translation& out) {
    out.id = j.at("id").get<std::string>();
    out.value = j.at("value").get<std::string>();
}
void from_json(const nlohmann::json& j, TranslationSprites& out) {
    out.id = j.at("id").get<std::string>();
    out.value = j.at("value").get<std::string>();
}
void from_json(const nlohmann::json& j, LocalizationScriptable& out) {
    // Either section may be absent and then counts as empty, but an entry inside it must carry
    // both id and value.
    out.Localizations = j.value("Localizations", std::vector<Translation>{});
    out.LocalizationsSprites = j.value("LocalizationsSprites", std::vector<TranslationSprites>{});
}

bool IsPlainLanguageName(std::string_view name) {
    if (name.empty() || name.size() > MAX_LANGUAGE_NAME) return false;
    // The name becomes part of a resource path, so separators and dots must not get through.
    // Explicit ranges keep the answer independent of the locale, which isalpha would not.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

void LocalizationManager::Awake() {
    // A second copy leaves before it touches Instance or loads anything.
    if (Instance && Instance.get() != this) {
        zv::DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    zv::DontDestroyOnLoad(gameObject());
    // Must precede the language choice: both DeviceLanguageOrFirst and IndexOf search this list.
    languagesList = zv::Resources::Load<LanguagesAvailables>(LANGUAGES_PATH);
    CurrentLanguage = StoredLanguage();
    const std::string& device = zv::Application::systemLanguage();
    if (CurrentLanguage.empty())
        CurrentLanguage = DeviceLanguageOrFirst();
    else if (CurrentLanguage != device)
        // The child's own pick outlives the device setting (and --lang); say so, or a run asked
        // for in one language that opens in another looks broken.
        zv::Log("Language: the stored choice " + CurrentLanguage +
                " wins over the device language " + Printable(device));
    // A stored name that is plain but not listed gives -1; the next ChangeToNextLanguage then
    // steps to 0, the first language.
    indexCurrentLanguage = IndexOf(CurrentLanguage);
    LoadDictionaries();
    // Widgets woken before the service existed showed nothing; give them their resource now.
    RefreshLocalizedWidgets();
}

void LocalizationManager::OnDestroy() {
    // A duplicate destroyed in Awake also ends up here and must not clear the reference to the
    // live service.
    if (Instance.get() == this) Instance.reset();
}

std::string LocalizationManager::StoredLanguage() const {
    std::string stored = zv::PlayerPrefs::GetString(LANGUAGE_PLAYERPREF);
    // Empty means that no choice was stored, which is normal and not logged. Whether the name is
    // in the list is not checked here.
    if (stored.empty() || IsPlainLanguageName(stored)) return stored;
    zv::Log("Stored language ignored, not a plain language name: " + Printable(stored));
    return {};
}

std::string LocalizationManager::DeviceLanguageOrFirst() const {
    const std::string& device = zv::Application::systemLanguage();
    // The match is exact, including case; anything else falls back to the first listed language.
    if (IndexOf(device) >= 0) return device;
    if (Languages().empty()) {
        zv::Log("No languages in the language list");
        return {};
    }
    std::string known;
    for (const std::string& name : Languages()) known += (known.empty() ? "" : ", ") + name;
    zv::Log("Language " + Printable(device) + " is not known (known: " + known + "); using " +
            Languages().front());
    return Languages().front();
}

const std::vector<std::string>& LocalizationManager::Languages() const {
    return languagesList ? languagesList->Languages : NoLanguages();
}

int LocalizationManager::IndexOf(std::string_view lang) const {
    const auto& list = Languages();
    auto it = std::find(list.begin(), list.end(), lang);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void LocalizationManager::LoadDictionaries() {
    std::shared_ptr<const LocalizationScriptable> asset;
    if (IsPlainLanguageName(CurrentLanguage))
        asset = zv::Resources::Load<LocalizationScriptable>(std::string(LOCALIZATIONS_PATH) +
                                                            CurrentLanguage);
    // Returning here keeps the previous dictionaries in use, so after a failed load lookups still
    // answer in the former language.
    if (!asset) {
        zv::Log("localization fail");
        return;
    }
    TextDictionary texts;
    // emplace does not overwrite, so the first entry for an id wins and later ones are just
    // logged.
    for (const Translation& t : asset->Localizations)
        if (!texts.emplace(t.id, t.value).second)
            zv::Log("Duplicate localization id ignored: " + t.id);
    TextDictionary imagePaths;
    for (const TranslationSprites& s : asset->LocalizationsSprites)
        if (!imagePaths.emplace(s.id, s.value).second)
            zv::Log("Duplicate localization id ignored: " + s.id);
    // Both maps are complete before they replace the old ones.
    _currentDictionary = std::move(texts);
    _currentImagePaths = std::move(imagePaths);
    // The cache is keyed by id alone, so without this FlagImage would go on showing the previous
    // language's picture.
    _currentImageDictionary.clear();
}

std::string LocalizationManager::FindTextForId(std::string_view id) const {
    auto it = _currentDictionary.find(id);
    return it == _currentDictionary.end() ? std::string(NOT_FOUND_TRANSLATION) : it->second;
}

std::shared_ptr<const zv::Sprite> LocalizationManager::FindImageForId(std::string_view id) const {
    auto it = _currentImageDictionary.find(id);
    // On a cache miss the id is resolved to its path and loaded. An id without a path is not
    // cached, so it takes this route again on the next lookup.
    if (it == _currentImageDictionary.end()) {
        auto path = _currentImagePaths.find(id);
        if (path == _currentImagePaths.end()) {
            zv::Log(NOT_FOUND_TRANSLATION);
            return nullptr;
        }
        // A picture that cannot load is remembered as missing, so it is reported once.
        it = _currentImageDictionary
                 .emplace(path->first, zv::Resources::Load<zv::Sprite>(path->second))
                 .first;
    }
    if (!it->second) zv::Log(NOT_FOUND_TRANSLATION);
    return it->second;
}

std::string LocalizationManager::GetCurrentLanguage() {
    return Instance ? Instance->CurrentLanguage : std::string();
}

void LocalizationManager::ChangeToNextLanguage() {
    const auto& list = Languages();
    if (list.empty()) {
        zv::Log("No languages in the language list");
        return;
    }
    ++indexCurrentLanguage;
    // With three languages, index 2 goes to 3 and wraps to 0.
    if (indexCurrentLanguage >= static_cast<int>(list.size())) indexCurrentLanguage = 0;
    CurrentLanguage = list[static_cast<std::size_t>(indexCurrentLanguage)];
    ApplyChange();
    // Raised last, so listeners find the new dictionary in place and the widgets already
    // refreshed.
    OnUpdateLanguage.Raise();
}

void LocalizationManager::ChangeLanguage(std::string_view lang) {
    if (IndexOf(lang) < 0) return;
    CurrentLanguage = std::string(lang);
    ApplyChange();
}

void LocalizationManager::ApplyChange() {
    // Stored before loading, so the choice persists even if its dictionary turns out not to load.
    zv::PlayerPrefs::SetString(LANGUAGE_PLAYERPREF, CurrentLanguage);
    zv::PlayerPrefs::Save();
    LoadDictionaries();
    RefreshLocalizedWidgets();
}

void RefreshLocalizedWidgets() {
    // Widgets are found through the ILocalized interface and need no registration. The
    // dictionaries must be current before this runs, because each widget looks its resource up at
    // once.
    for (zv::GameObject* root : zv::World::Current().AllRoots())
        for (ILocalized* widget : root->GetComponentsInChildren<ILocalized>())
            widget->SetLocalizedResource();
}

}  // namespace zorvani
