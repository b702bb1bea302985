// A headless world with tweens and animators, test scenes registered by name, and a record of
// every scene load, for the scene-flow and splash tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/scene.h"
#include "platform/services/application.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/world_fixture.h"
#include "scene_flow/fade_effect.h"
#include "scene_flow/fade_overlay.h"
#include "scene_flow/itimeable.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {

// Counts the play-time timer's calls.
class FakeTimer : public zv::Behaviour, public ITimeable {
  public:
    void StartTimer() override { ++starts; }
    void StopTimer() override {
        ++stops;
        if (onStop) onStop();
    }
    int starts = 0;
    int stops = 0;
    std::function<void()> onStop;
};

struct ControllerSetup {
    std::string next;
    std::string back;
    bool turnAtStart = true;
    bool withTimer = false;
};

class FlowTest : public zv::test::WorldTest {
  protected:
    FlowTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::PlayerPrefs::OpenInMemory();
        _loadToken = zv::SceneManager::sceneLoaded.Subscribe(
            [this](const std::string& name) { loads.push_back(name); });
    }
    ~FlowTest() override {
        zv::SceneManager::sceneLoaded.Unsubscribe(_loadToken);
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
    }

    // A scene holding one controller (and a timer when asked) plus whatever `extra` builds.
    void RegisterScene(const std::string& name, ControllerSetup setup = {},
                       std::function<void()> extra = {}) {
        zv::SceneManager::Register(name, [setup, extra] {
            zv::GameObject* go = zv::GameObject::Create("SceneManager");
            if (setup.withTimer) go->AddComponent<FakeTimer>();
            auto* controller = go->AddComponent<SceneManagerController>();
            controller->_nextScene = setup.next;
            controller->_backScene = setup.back;
            controller->_turnAtStart = setup.turnAtStart;
            if (extra) extra();
        });
    }

    // The overlay as the splash creates it.
    void CreateOverlay() { zv::Instantiate(FadeOverlayTemplate()); }

    SceneManagerController& Controller() { return *SceneManagerController::Instance; }
    FakeTimer* Timer() { return Controller().GetComponent<FakeTimer>(); }
    float OverlayAlpha() {
        auto* image = FadeEffect::Instance->GetComponentInChildren<zv::Image>(true);
        return image ? image->color.a : -1.f;
    }
    bool OverlayActive() { return FadeEffect::Instance->gameObject()->activeSelf(); }

    std::vector<std::string> loads;

  private:
    zv::EventToken _loadToken = 0;
};

}  // namespace zorvani::testing
