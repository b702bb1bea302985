// The drawing studio's screens built from the generated assets in a headless world, with a fresh
// data folder, settings in memory and the screen read back as a pattern for captures.
// Leaves out the games menu: the studio's way back leads to an empty stand-in scene.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drawing_studio/draw_module.h"
#include "drawing_studio/drawing_fixture.h"
#include "drawing_studio/gallery_module.h"
#include "drawing_studio/scenes/drawing_scenes.h"
#include "drawing_studio/scenes/studio_scenes.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/services/application.h"
#include "platform/services/json_resources.h"
#include "platform/services/settings.h"
#include "platform/test_support.h"

namespace zorvani::testing {

// The screen as a flat colour, so a capture has pixels to copy.
class FlatScreen : public zv::RenderDevice {
  public:
    bool ReadPixels(const zv::RenderTexture*, zv::RectInt rect,
                    std::vector<zv::Color32>& out) override {
        ++reads;
        out.assign(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height),
                   {200, 120, 40, 255});
        return true;
    }
    bool DrawToTarget(const zv::RenderTexture&, const zv::DrawList&,
                      std::optional<zv::Color>) override {
        return true;
    }
    int reads = 0;
};

// The studio's shared state opened on an asset folder and put back after each test: fresh data
// folders, settings in memory, the resource cache, the scenes and the modules.
class StudioStateTest : public DrawingTest {
  protected:
    void OpenStudio(const std::filesystem::path& assets) {
        zv::Application::Configure({(dir / "data").string(), (dir / "cache").string()});
        zv::PlayerPrefs::OpenInMemory();
        zv::Resources::Clear();
        zv::Resources::SetRoot(assets);
        RegisterDrawingStudioScenes();
        zv::SceneManager::Register("GamesMenu", [] {});
        GalleryModule::Shared() = GalleryModule{};
    }
    void TearDown() override {
        DrawingTest::TearDown();
        DrawModule::Shared() = DrawModule{};
        GalleryModule::Shared() = GalleryModule{};
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
        zv::PlayerPrefs::Close();
        zv::RenderDevice::SetCurrent(nullptr);
        zv::Application::Configure({});
    }

    zv::test::TempDir dir;
};

class StudioTest : public StudioStateTest {
  protected:
    void SetUp() override {
        zv::InstallAnimators(world);
        const std::filesystem::path root = ZV_TEST_ASSET_DIR;
        if (!std::filesystem::is_regular_file(root / "Games/Drawing/Galleries/AnimalsGallery.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::RenderDevice::SetCurrent(&screen);
        OpenStudio(root);
        DrawModule::Shared().Draw.reset();
    }

    // The drawing `index` of `category`, as the gallery hands it on.
    static std::shared_ptr<DrawData> Drawing(CategoryIds category, int index) {
        auto gallery = zv::Resources::Load<GalleryData>(GalleryModule::GalleryPath(category));
        if (!gallery || index >= static_cast<int>(gallery->Draws.size())) return nullptr;
        return gallery->Draws[static_cast<std::size_t>(index)];
    }
    void Open(const char* scene, std::shared_ptr<DrawData> draw) {
        DrawModule::Shared().Draw = std::move(draw);
        world.LoadNow(scene);
        StepSeconds(0.5f);
    }
    static zv::Button* ButtonNamed(const char* name) {
        zv::GameObject* go = zv::GameObject::Find(name);
        return go ? go->GetComponent<zv::Button>() : nullptr;
    }
    std::filesystem::path Saved(const char* category, const std::string& file) const {
        return dir / "data" / category / file;
    }

    FlatScreen screen;
};

}  // namespace zorvani::testing
