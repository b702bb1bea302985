// The localization service: picks the language, loads its dictionaries, answers lookups by id
// and refreshes the localized widgets on a change. Leaves out the widgets and the id lists.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/render/texture.h"

namespace zorvani {

// The ordered language names; each is also the file name of its dictionary.
struct LanguagesAvailables {
    std::vector<std::string> Languages;
};

struct Translation {
    std::string id;
    std::string value;
};

// `value` is the resource path of the picture, loaded when the dictionary is made current.
struct TranslationSprites {
    std::string id;
    std::string value;
};

// One language's dictionary asset.
struct LocalizationScriptable {
    std::vector<Translation> Localizations;
    std::vector<TranslationSprites> LocalizationsSprites;
};

void from_json(const nlohmann::json& j, LanguagesAvailables& out);
void from_json(const nlohmann::json& j, Translation& out);
void from_json(const nlohmann::json& j, TranslationSprites& out);
void from_json(const nlohmann::json& j, LocalizationScriptable& out);

// Every localized widget; the service calls it after a language change.
class ILocalized {
  public:
    virtual ~ILocalized() = default;
    virtual void SetLocalizedResource() = 0;
};

// A language name that may go into a resource path: ASCII letters only, at most 64 of them.
bool IsPlainLanguageName(std::string_view name);

using TextDictionary = std::map<std::string, std::string, std::less<>>;
using ImageDictionary = std::map<std::string, std::shared_ptr<const zv::Sprite>, std::less<>>;

// App-lifetime: the first copy becomes Instance and survives scene loads; later copies are
// destroyed as soon as they wake.
class LocalizationManager : public zv::Behaviour {
  public:
    static constexpr std::string_view LANGUAGE_PLAYERPREF = "CURRENTLANG";
    static constexpr std::string_view LOCALIZATIONS_PATH = "Localization/Dictionaries/";
    static constexpr std::string_view LANGUAGES_PATH = "Localization/Languages";
    static constexpr std::string_view NOT_FOUND_TRANSLATION = "Not found translation";

    static inline zv::Ref<LocalizationManager> Instance;

    // The text for `id`, or "Not found translation".
    std::string FindTextForId(std::string_view id) const;
    // The picture for `id`, or null with the line "Not found translation".
    std::shared_ptr<const zv::Sprite> FindImageForId(std::string_view id) const;

    // The current language of the live service; empty when there is none.
    static std::string GetCurrentLanguage();
    int GetCurrentIndex() const { return indexCurrentLanguage; }
    const std::vector<std::string>& Languages() const;
    const TextDictionary& CurrentDictionary() const { return _currentDictionary; }
    // The pictures of the current language looked up so far: each is decoded on its first
    // lookup (null when it could not load), so a screen pays only for the pictures it shows.
    const ImageDictionary& CurrentImageDictionary() const { return _currentImageDictionary; }

    // Steps to the next language of the list (wrapping), stores it and raises OnUpdateLanguage.
    void ChangeToNextLanguage();
    // Switches to `lang` when the list has it; the index and OnUpdateLanguage stay untouched.
    void ChangeLanguage(std::string_view lang);

    // Raised after each ChangeToNextLanguage.
    zv::Event<> OnUpdateLanguage;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::string StoredLanguage() const;
    std::string DeviceLanguageOrFirst() const;
    int IndexOf(std::string_view lang) const;
    void LoadDictionaries();
    void ApplyChange();

    std::string CurrentLanguage;
    std::shared_ptr<const LanguagesAvailables> languagesList;
    int indexCurrentLanguage = -1;
    TextDictionary _currentDictionary;
    // Asset path of every picture id of the current language.
    TextDictionary _currentImagePaths;
    mutable ImageDictionary _currentImageDictionary;
};

// Calls SetLocalizedResource on every localized widget of the active objects.
void RefreshLocalizedWidgets();

}  // namespace zorvani
