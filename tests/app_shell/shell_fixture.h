// A flow world with input, fresh data and cache folders, the packaged data assets and doubles
// for the address opener, share sheet and clipboard. Leaves out any real program start.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app_shell/sharing/share_sheet.h"
#include "platform/core/input.h"
#include "platform/render/screen.h"
#include "platform/services/application.h"
#include "platform/services/clipboard.h"
#include "platform/services/resources.h"
#include "platform/test_support.h"
#include "platform/ui/event_system.h"
#include "scene_flow/flow_fixture.h"

namespace zorvani::testing {

// The path starts at the tests' source folder and goes one level up, so it does not depend on the
// folder the tests are run from.
inline std::filesystem::path PackagedData() {
    return std::filesystem::path(ZV_TEST_SOURCE_DIR) / ".." / "assets" / "data";
}

class ShellTest : public FlowTest {
  protected:
    // Members are initialised before this body runs, so the folders and doubles already exist when
    // they are handed to the global services.
    ShellTest() {
        zv::Screen::SetSize(1280, 720);
        zv::InstallInput(world);
        zv::InstallUI(world);
        zv::ApplicationConfig config;
        config.persistentDataPath = data.path().string();
        config.temporaryCachePath = cache.path().string();
        zv::Application::Configure(config);
        zv::Resources::SetRoot(PackagedData());
        zv::Application::SetUrlOpener(opener);
        ShareSheet::SetBackend(sheet);
        zv::Clipboard::SetBackend(clipboard);
    }
    // The services are global and would carry this test's doubles and paths into the next one.
    // This body runs before the members are destroyed, so the configuration lets go of the
    // temporary folders before they are removed.
    ~ShellTest() override {
        zv::Application::SetUrlOpener(nullptr);
        ShareSheet::SetBackend(nullptr);
        zv::Clipboard::SetBackend(nullptr);
        zv::Application::Configure({});
        zv::Input::Reset();
    }

    zv::test::TempDir data;
    zv::test::TempDir cache;
    // Shared pointers, so the service and the test hold the same double and the test can read what
    // was recorded.
    std::shared_ptr<zv::RecordingUrlOpener> opener = std::make_shared<zv::RecordingUrlOpener>();
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<zv::RecordingClipboard> clipboard = std::make_shared<zv::RecordingClipboard>();
};

}  // namespace zorvani::testing
