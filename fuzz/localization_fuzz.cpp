// The localization service starting on odd data: a stored language, a device language, the
// language list and a dictionary all come from the input. The service must start, step
// through its languages and answer lookups; pictures named by the dictionary must never be
// read from outside the asset folder.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "localization/localization_manager.h"
#include "platform/core/world.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"

namespace {

namespace fs = std::filesystem;
using zorvani::LocalizationManager;
using zv::fuzz::Require;

constexpr std::size_t MAX_DICTIONARIES = 4;

// A picture inside the asset folder is 2x2; the one beside the folder is 3x5, so a sprite of
// that size can only have been read from outside.
void WritePicture(const fs::path& file, int width, int height) {
    zv::Texture2D texture(width, height);
    texture.Fill({10, 200, 30, 255});
    std::vector<uint8_t> png = texture.EncodeToPNG();
    zv::fuzz::WriteBytes(file, {reinterpret_cast<const char*>(png.data()), png.size()});
}

// The dictionary goes under every plain name the list gives, so the service finds it
// whichever language it settles on.
void WriteDictionaries(const fs::path& root, const std::string& languages,
                       const std::string& dictionary) {
    nlohmann::json list = nlohmann::json::parse(languages, nullptr, false);
    if (!list.is_object() || !list.contains("Languages") || !list["Languages"].is_array()) return;
    std::size_t written = 0;
    for (const nlohmann::json& name : list["Languages"]) {
        if (!name.is_string() || !zorvani::IsPlainLanguageName(name.get<std::string>())) continue;
        zv::fuzz::WriteBytes(
            root / LocalizationManager::LOCALIZATIONS_PATH / (name.get<std::string>() + ".json"),
            dictionary);
        if (++written == MAX_DICTIONARIES) return;
    }
}

void CheckService(const LocalizationManager& service) {
    for (const auto& [id, sprite] : service.CurrentImageDictionary()) {
        Require(sprite && sprite->texture, "a picture in the dictionary has a texture");
        Require(!(sprite->texture->width() == 3 && sprite->texture->height() == 5),
                "no picture is read from outside the asset folder");
    }
    for (const auto& [id, text] : service.CurrentDictionary())
        Require(service.FindTextForId(id) == text, "a text id finds its text");
    Require(service.FindTextForId("\x01 no such id") == LocalizationManager::NOT_FOUND_TRANSLATION,
            "an unknown id gives the not-found text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv::fuzz::QuietLogs();
    WritePicture(zv::fuzz::ScratchDir::Path() / "outside.png", 3, 5);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static zv::World world;
    FuzzedDataProvider in(data, size);
    std::string stored = in.ConsumeRandomLengthString(24);
    std::string device = in.ConsumeRandomLengthString(24);
    std::string languages = in.ConsumeRandomLengthString(512);
    std::string dictionary = in.ConsumeRemainingBytesAsString();

    fs::path root = zv::fuzz::ScratchDir::Fresh("root");
    zv::fuzz::WriteBytes(root / (std::string(LocalizationManager::LANGUAGES_PATH) + ".json"),
                         languages);
    WriteDictionaries(root, languages, dictionary);
    WritePicture(root / "pic.png", 2, 2);
    zv::Resources::Clear();
    zv::Resources::SetRoot(root);
    zv::ApplicationConfig config;
    config.systemLanguage = device;
    zv::Application::Configure(config);
    zv::PlayerPrefs::OpenInMemory();
    if (!stored.empty())
        zv::PlayerPrefs::SetString(LocalizationManager::LANGUAGE_PLAYERPREF, stored);

    zv::Ref<LocalizationManager> service;
    {
        zv::World::BuildGuard guard(world);
        service =
            zv::GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    }
    Require(static_cast<bool>(service), "the service starts on any data");
    CheckService(*service);
    for (std::size_t i = 0; i < service->Languages().size() && i < 3; ++i) {
        service->ChangeToNextLanguage();
        Require(LocalizationManager::GetCurrentLanguage() ==
                    service->Languages()[static_cast<std::size_t>(service->GetCurrentIndex())],
                "the next language is one of the list");
        CheckService(*service);
    }
    world.Clear();
    zv::Resources::Clear();
    return 0;
}
