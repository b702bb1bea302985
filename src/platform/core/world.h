// The running game: open scene, persistent objects, lifecycle bookkeeping and the frame order.
// Input, drawing, tweens and physics plug in as phase hooks; the world knows none of them.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

namespace zv {

enum class FramePhase { Input, UIEvents, Tweens, Animators, Physics, Render, Count };

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // One frame, in the order everyone can read here.
    void RunFrame(float realDeltaSeconds);

    // Hooks run at their phase every frame, in registration order.
    int AddPhaseHook(FramePhase phase, std::function<void()> fn);
    // Removes a phase hook or a wake query.
    void RemovePhaseHook(int id);
    // A subsystem's answer to "seconds until you need a frame" (0: now; infinity: only
    // when something else wakes the world). Asked before the loop sleeps.
    int AddWakeQuery(std::function<float()> fn);

    // Seconds until anything needs a frame: 0 while a component updates, a routine waits for
    // frames, something is pending or a subsystem is busy; the nearest timed wait otherwise;
    // infinity when only input can change anything.
    float SecondsUntilNextFrame() const;
    // The frame being run (or the last one) had nothing due when it began: it runs no game
    // code beyond idle watchers, so nothing it shows can change and drawing may stand.
    // Only when the owner of the loop promised that nothing changes between frames (the
    // app's loop does; code that sets fields between frames, as tests do, must not).
    bool frameQuiet() const { return _frameQuiet; }
    void SetNothingChangesBetweenFrames(bool promise) { _changesOnlyInFrames = promise; }

    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return _persistent; }
    Scheduler& scheduler() { return _scheduler; }

    // Lifecycle waits until the outermost guard ends, so builders can set fields first.
    class BuildGuard {
      public:
        explicit BuildGuard(World& w) : _w(w) { ++_w._buildDepth; }
        ~BuildGuard() { _w.EndBuild(); }
        BuildGuard(const BuildGuard&) = delete;
        BuildGuard& operator=(const BuildGuard&) = delete;

      private:
        World& _w;
    };

    // Scene loading (see SceneManager for the public face).
    void RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> async);
    bool loadPending() const { return _pendingLoad.has_value(); }
    // Loads a scene now; only safe outside the frame (start-up and tests).
    void LoadNow(const std::string& name);

    void QueueDestroy(GameObject* obj);
    void QueueDestroy(Component* c);
    void DestroyNow(GameObject* obj);
    void FlushDestroys();

    // Called by components as their state changes.
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void ComponentGone(Component* c);

    std::vector<GameObject*> AllRoots() const;
    // Tells every active component that the app is closing, once.
    void NotifyQuit();
    // Tears down every object, persistent ones included, and every routine.
    void Clear();
    std::size_t updaterCount() const { return _updaters.size() - _updaterHoles; }

  private:
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> async;
        int frameRequested;
    };
    void EndBuild();
    void EnableNow(Component* c);
    void ReleaseUpdateSlot(Component* c);
    void RunStarts();
    void RunUpdates(bool late);
    void CompactUpdaters();
    void ApplyPendingLoad();
    void UnloadScene(Scene& scene);
    void RunHooks(FramePhase phase);

    std::unique_ptr<Scene> _active;
    Scene _persistent{"DontDestroyOnLoad"};
    Scheduler _scheduler;
    std::vector<Component*> _updaters;
    std::vector<Component*> _newUpdaters;
    std::size_t _updaterHoles = 0;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Component>> _pendingActivation;
    std::vector<Ref<Object>> _destroyQueue;
    std::optional<PendingLoad> _pendingLoad;
    int _buildDepth = 0;
    bool _quitNotified = false;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::array<std::vector<Hook>, static_cast<std::size_t>(FramePhase::Count)> _hooks;
    struct WakeQuery {
        int id;
        std::function<float()> fn;
    };
    std::vector<WakeQuery> _wakeQueries;
    bool _frameQuiet = false;
    bool _changesOnlyInFrames = false;
    int _nextHook = 0;
    World* _previous = nullptr;
};

// The first component of type T on an active object, open scene first, then the persistent
// objects; hierarchy order. A walk, meant for set-up rather than every frame.
template <class T>
T* FindObjectOfType() {
    for (GameObject* root : World::Current().AllRoots())
        if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
}

// Every component of type T on active objects, in the same order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (GameObject* root : World::Current().AllRoots()) {
        std::vector<T*> part = root->GetComponentsInChildren<T>();
        found.insert(found.end(), part.begin(), part.end());
    }
    return found;
}

}  // namespace zv
