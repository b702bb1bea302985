// A headless world with a throw-away asset folder, settings file and device language, for the
// localization service and its widgets.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "localization/localization_manager.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/test_support.h"
#include "platform/world_fixture.h"

namespace zorvani::testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

class LocalizationTest : public zv::test::WorldTest {
  protected:
    LocalizationTest() {
        zv::Resources::Clear();
        zv::Resources::SetRoot(assets.path());
        SetDeviceLanguage("French");
        zv::PlayerPrefs::Open(SettingsFile());
        WriteLanguages({"English", "Spanish"});
        WriteDictionary("English", {{"Good_Job", "Good job!"}, {"Welcome", "Welcome!"}},
                        {{"FlagImage", "Flags/English"}});
        WriteDictionary("Spanish", {{"Good_Job", "¡Buen trabajo!"}},
                        {{"FlagImage", "Flags/Spanish"}});
        WritePicture("Flags/English");
        WritePicture("Flags/Spanish");
    }
    ~LocalizationTest() override {
        zv::PlayerPrefs::Close();
        zv::Resources::Clear();
        zv::Application::Configure({});
    }

    std::filesystem::path SettingsFile() const { return data.path() / "settings.db"; }

    void SetDeviceLanguage(const std::string& language) {
        zv::ApplicationConfig config;
        config.systemLanguage = language;
        zv::Application::Configure(config);
    }

    void WriteJson(const std::string& path, const nlohmann::json& j) {
        std::filesystem::path file = assets.path() / (path + ".json");
        zv::CreateDirectories(file.parent_path());
        ASSERT_TRUE(zv::WriteFileAtomic(file, j.dump()));
    }
    void WriteLanguages(const std::vector<std::string>& languages) {
        WriteJson("Localization/Languages", {{"Languages", languages}});
        zv::Resources::Clear();
        zv::Resources::SetRoot(assets.path());
    }
    void WriteDictionary(const std::string& language, const Entries& texts,
                         const Entries& pictures) {
        nlohmann::json j = {{"Localizations", nlohmann::json::array()},
                            {"LocalizationsSprites", nlohmann::json::array()}};
        for (auto& [id, value] : texts)
            j["Localizations"].push_back({{"id", id}, {"value", value}});
        for (auto& [id, value] : pictures)
            j["LocalizationsSprites"].push_back({{"id", id}, {"value", value}});
        WriteJson("Localization/Dictionaries/" + language, j);
    }
    void WritePicture(const std::string& path) {
        zv::Texture2D texture(4, 2);
        texture.Fill({255, 0, 0, 255});
        std::filesystem::path file = assets.path() / (path + ".png");
        zv::CreateDirectories(file.parent_path());
        ASSERT_TRUE(zv::WriteFileAtomic(file, texture.EncodeToPNG()));
    }

    // A service as the splash makes it: one root object carrying the manager.
    // Built under a guard, as Instantiate does, so the handle is taken before the copy wakes
    // (and, if it is a second copy, removes itself).
    zv::Ref<LocalizationManager> StartService() {
        zv::Ref<LocalizationManager> service;
        zv::World::BuildGuard guard(world);
        zv::GameObject* go = zv::GameObject::Create("LocalizationManager");
        service = go->AddComponent<LocalizationManager>();
        return service;
    }
    // A new run of the app: fresh objects, the settings file read again.
    void Restart() {
        world.Clear();
        zv::PlayerPrefs::Close();
        zv::PlayerPrefs::Open(SettingsFile());
    }

    zv::test::TempDir assets;
    zv::test::TempDir data;
};

}  // namespace zorvani::testing
