/*
 * Runs each registered scene twice and compares the dumped object trees: one run changes size
 * early, the other has the final size from the start. Shown resets the shared world, preferences,
 * random state, clock and screen before each load, so both runs get the same inputs apart from
 * size. The test then compares the dumps line by line, which points a failure at single objects.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app_shell/app_scenes.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/screen.h"
#include "platform/runner/automation.h"
#include "platform/services/settings.h"
#include "shell_fixture.h"

namespace zorvani::testing {
namespace {

struct Size {
    int width, height;
};

class ResizeTest : public ShellTest {
  protected:
    ResizeTest() { RegisterAppScenes(); }
    // The screen size is static and outlives the fixture, so it goes back to 1280 x 720 for
    // whichever test runs next.
    ~ResizeTest() override { zv::Screen::SetSize(1280, 720); }

    // The object tree (every active object's rectangle on screen) of `scene` opened at `start`
    // and shown at `end` from frame `resizeAt` on, `frames` frames after the load, on a fresh
    // run of the app.
    std::string Shown(const std::string& scene, Size start, Size end, int resizeAt, int frames) {
        world.Clear();
        zv::PlayerPrefs::OpenInMemory();
        zv::PlayerPrefs::SetInt("AcceptTerms", 1);
        zv::Random::InitState(7);
        zv::Time::Reset();
        zv::Screen::SetSize(start.width, start.height);
        world.LoadNow(scene);
        for (int i = 0; i < frames; ++i) {
            // The change comes before the step: with resizeAt 2, frames 0 and 1 run at the start
            // size and the other 88 of 90 at the end size.
            if (i == resizeAt) zv::Screen::SetSize(end.width, end.height);
            Step();
        }
        return zv::DumpTree();
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(ResizeTest, AResizedScreenLooksAsIfItHadStartedAtThatSize) {
    const Size starts[] = {{1280, 720}, {800, 600}, {2400, 1080}};
    const Size ends[] = {{800, 600}, {600, 700}, {1280, 720}, {2048, 1536}};
    for (const std::string& scene : zv::SceneManager::Names()) {
        for (Size a : starts) {
            for (Size b : ends) {
                if (a.width == b.width && a.height == b.height) continue;
                SCOPED_TRACE(scene + " " + std::to_string(a.width) + "x" +
                             std::to_string(a.height) + " -> " + std::to_string(b.width) + "x" +
                             std::to_string(b.height));
                const std::vector<std::string> resized = Lines(Shown(scene, a, b, 2, 90));
                const std::vector<std::string> fresh = Lines(Shown(scene, b, b, 0, 90));
                // Must be an ASSERT: the loop below indexes both lists by the length of fresh.
                ASSERT_EQ(resized.size(), fresh.size());
                for (std::size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(resized[i], fresh[i]);
            }
        }
    }
}

}  // namespace
}  // namespace zorvani::testing
