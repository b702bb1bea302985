/*
 * Drives a running game frame by frame: wakes components, starts and updates them, tears objects
 * down and swaps scenes. Changes asked for in mid-frame wait in queues that RunFrame drains at
 * fixed points, starts before updates and destroys before the scene load. Those queues hold Ref
 * handles, which read as null once their object is gone, while the updater lists hold raw
 * pointers, so a component has to give up its slot before it dies. Scene builders sit in one
 * registry shared by all worlds, and the current world is a global pointer that nested worlds save
 * and restore.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <map>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace zv {
namespace {
World* g_world = nullptr;

struct Registry {
    std::map<std::string, SceneBuilder> builders;
};
// Built on first use, so a scene registered from another file's static initialiser finds the map
// ready.
Registry& Scenes() {
    static Registry r;
    return r;
}
}  // namespace

World::World() : _active(std::make_unique<Scene>("")) {
    // The replaced world is kept so the destructor can make it current again; nested worlds
    // therefore have to end in the reverse order of their creation.
    _previous = g_world;
    g_world = this;
    Scheduler::SetCurrent(&_scheduler);
    _active->_loaded = true;
    _persistent._loaded = true;
}

World::~World() {
    // Runs while this world is still current, so OnDisable and OnDestroy code that asks for
    // World::Current() does not reach the outer one.
    Clear();
    g_world = _previous;
    Scheduler::SetCurrent(_previous ? &_previous->_scheduler : nullptr);
}

World& World::Current() {
    if (!g_world) {
        // A world must exist before any object is made; make one rather than crash. Never
        // destroyed: it must not outlive the object table at exit.
        Log("No world is running; objects go to a fallback world");
        static World* fallback = new World();
        return *fallback;
    }
    return *g_world;
}
bool World::Exists() {
    return g_world != nullptr;
}

// The frame, in order: input, UI events, Update, routines and delayed calls, tweens,
// animators, LateUpdate, physics, drawing, end-of-frame waits, destruction, scene load.
void World::RunFrame(float realDelta) {
    Time::Advance(realDelta);
    // Judged before any phase runs, because the phases empty the queues that SecondsUntilNextFrame
    // looks at.
    _frameQuiet = _changesOnlyInFrames && SecondsUntilNextFrame() > 0.f;
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::UIEvents);
    RunStarts();
    RunUpdates(false);
    _scheduler.Tick();
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Animators);
    RunUpdates(true);
    RunHooks(FramePhase::Physics);
    RunHooks(FramePhase::Render);
    _scheduler.TickEndOfFrame();
    FlushDestroys();
    ApplyPendingLoad();
}

int World::AddPhaseHook(FramePhase phase, std::function<void()> fn) {
    // One counter numbers hooks and wake queries alike, which lets RemovePhaseHook find either by
    // id alone.
    _hooks[static_cast<std::size_t>(phase)].push_back({++_nextHook, std::move(fn)});
    return _nextHook;
}

void World::RemovePhaseHook(int id) {
    for (auto& list : _hooks) std::erase_if(list, [id](const Hook& h) { return h.id == id; });
    std::erase_if(_wakeQueries, [id](const WakeQuery& q) { return q.id == id; });
}

int World::AddWakeQuery(std::function<float()> fn) {
    _wakeQueries.push_back({++_nextHook, std::move(fn)});
    return _nextHook;
}

float World::SecondsUntilNextFrame() const {
    if (!_pendingStart.empty() || !_pendingActivation.empty() || !_destroyQueue.empty() ||
        _pendingLoad)
        return 0.f;
    // Both flags must be set before a component counts as having no per-frame code; with one still
    // clear it keeps frames coming unless it reports Idle.
    auto busy = [](const Component* c) {
        return c && !(c->_baseUpdate && c->_baseLateUpdate) && !c->Idle();
    };
    if (std::any_of(_newUpdaters.begin(), _newUpdaters.end(), busy) ||
        std::any_of(_updaters.begin(), _updaters.end(), busy))
        return 0.f;
    float soonest = _scheduler.SecondsUntilDue();
    // The smallest answer wins: a timed wait of 2 s and queries saying 0.5 and infinity give 0.5.
    // A 0 ends the loop, since nothing can be sooner.
    for (const WakeQuery& q : _wakeQueries) {
        if (soonest <= 0.f) break;
        soonest = std::min(soonest, q.fn());
    }
    return std::max(soonest, 0.f);
}

void World::RunHooks(FramePhase phase) {
    auto& list = _hooks[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i].fn();
}

// ---- lifecycle ----

void World::EndBuild() {
    // With two nested guards the inner one takes the depth from 2 to 1 and returns; the outer one
    // reaches 0 and wakes what both queued.
    if (--_buildDepth > 0) return;
    // Wake in creation order. Objects made while waking (an Awake that instantiates) get a
    // guard of their own and are woken by it, so each batch sees only its own objects.
    std::vector<Ref<Component>> batch;
    batch.swap(_pendingActivation);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c) continue;
        c->_queuedActivation = false;
        if (c->gameObject()->activeInHierarchy()) EnableNow(c);
    }
}

void World::ActivateComponent(Component* c) {
    if (c->_destroyQueued) return;
    if (_buildDepth > 0) {
        // A component switched on several times during one build is queued once.
        if (!c->_queuedActivation) {
            c->_queuedActivation = true;
            _pendingActivation.emplace_back(c);
        }
        return;
    }
    EnableNow(c);
}

void World::EnableNow(Component* c) {
    Ref<Component> ref(c);
    // Set before the call, so Awake runs once even if it causes another activation.
    if (!c->_awoken) {
        c->_awoken = true;
        c->_waking = true;
        c->Awake();
        if (!ref) return;
        c->_waking = false;
    }
    // Awake may have switched the object or the component off again.
    if (c->_enabledState || !c->enabledSelf() || !c->gameObject()->activeInHierarchy()) {
        _scheduler.StopOwner(c);  // what Awake started does not outlive the switch
        return;
    }
    c->_enabledState = true;
    // The slot counts through _updaters and then _newUpdaters: with 5 and 2 entries the new slot
    // is 7, which ReleaseUpdateSlot turns back into _newUpdaters[7 - 5].
    c->_updateSlot = static_cast<int>(_updaters.size() + _newUpdaters.size());
    _newUpdaters.push_back(c);
    if (!c->_started) _pendingStart.emplace_back(c);
    c->OnEnable();
}

void World::DeactivateComponent(Component* c) {
    if (!c->_enabledState) return;
    // Cleared before OnDisable so that a nested call returns at once. OnDisable stays last because
    // it may destroy the component.
    c->_enabledState = false;
    ReleaseUpdateSlot(c);
    _scheduler.StopOwner(c);
    c->OnDisable();
}

void World::ReleaseUpdateSlot(Component* c) {
    std::size_t slot = static_cast<std::size_t>(c->_updateSlot);
    // Entries are nulled, since erasing would shift the slots behind them. Holes are counted for
    // _updaters alone; nulls in _newUpdaters drop out at the next merge.
    if (slot < _updaters.size()) {
        _updaters[slot] = nullptr;
        ++_updaterHoles;
    } else if (slot - _updaters.size() < _newUpdaters.size()) {
        _newUpdaters[slot - _updaters.size()] = nullptr;
    }
    c->_updateSlot = -1;
}

void World::ComponentGone(Component* c) {
    if (c->_enabledState) {
        // Torn down without the usual path (world shutdown): just drop the slot.
        c->_enabledState = false;
        ReleaseUpdateSlot(c);
    }
    _scheduler.StopOwner(c);
    _scheduler.CancelTimers(c, nullptr);
}

void World::RunStarts() {
    // Components enabled from here on start next frame.
    std::vector<Ref<Component>> batch;
    batch.swap(_pendingStart);
    for (auto& r : batch) {
        Component* c = r.get();
        // Switched off before starting: EnableNow queues it again when it comes back.
        if (!c || c->_started || !c->_enabledState) continue;
        // A component switched off and on again before its first Start is queued twice; this flag
        // makes the loop pass over the second entry.
        c->_started = true;
        c->Start();
    }
}

void World::RunUpdates(bool late) {
    if (!late) {
        CompactUpdaters();
        // New components join in the early pass only, so one enabled during an Update gets neither
        // Update nor LateUpdate until the next frame.
        for (Component* c : _newUpdaters) {
            if (!c) continue;
            c->_updateSlot = static_cast<int>(_updaters.size());
            _updaters.push_back(c);
        }
        _newUpdaters.clear();
    }
    // Index loop: entries are nulled, never erased, while we walk.
    std::size_t n = _updaters.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _updaters[i];
        // A component enabled by another one's Start is already merged this frame but not started,
        // so it is passed over until the next RunStarts.
        if (!c || !c->_started) continue;
        // Components without their own Update or LateUpdate are skipped once known.
        if (late) {
            if (!c->_baseLateUpdate) c->LateUpdate();
        } else if (!c->_baseUpdate) {
            c->Update();
        }
    }
}

void World::CompactUpdaters() {
    if (_updaterHoles == 0) return;
    // Closes the gaps in order and renumbers both lists: [A, null, B] with C new at slot 3 becomes
    // [A, B], with B at slot 1 and C at slot 2.
    std::size_t out = 0;
    for (Component* c : _updaters) {
        if (!c) continue;
        c->_updateSlot = static_cast<int>(out);
        _updaters[out++] = c;
    }
    _updaters.resize(out);
    _updaterHoles = 0;
    for (std::size_t i = 0; i < _newUpdaters.size(); ++i)
        if (_newUpdaters[i]) _newUpdaters[i]->_updateSlot = static_cast<int>(out + i);
}

// ---- destruction ----

void World::QueueDestroy(GameObject* obj) {
    if (obj->_destroyQueued) return;
    obj->_destroyQueued = true;
    _destroyQueue.emplace_back(obj);
}

void World::QueueDestroy(Component* c) {
    if (c->_destroyQueued) return;
    c->_destroyQueued = true;
    _destroyQueue.emplace_back(c);
}

namespace {
// Teardown runs in reverse: children before their parent, later components first. Callbacks
// may reparent, add or remove anything, so the walk holds handles, not the lists.
void DisableTree(World& w, GameObject* go) {
    Ref<GameObject> self(go);
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : go->children()) kids.emplace_back(ch.get());
    // A child that a callback has moved to another parent is left out of this teardown.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (*it && (*it)->parentObject() == go) DisableTree(w, it->get());
    if (!self) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    for (auto it = comps.rbegin(); it != comps.rend(); ++it)
        if (*it) w.DeactivateComponent(it->get());
}
// Only gathers handles; the calls come later in DestroyNow, so no callback can change the lists
// during this walk.
void DestroyCallbacks(GameObject* go, std::vector<Ref<Component>>& out) {
    for (auto& ch : go->children()) DestroyCallbacks(ch.get(), out);
    for (auto it = go->components().rbegin(); it != go->components().rend(); ++it)
        out.emplace_back(it->get());
}
}  // namespace

void World::DestroyNow(GameObject* obj) {
    Ref<GameObject> ref(obj);
    obj->_destroyQueued = true;
    DisableTree(*this, obj);
    if (!ref) return;
    // Teardown runs in reverse: children before parents, later components first.
    std::vector<Ref<Component>> comps;
    DestroyCallbacks(obj, comps);
    // The whole tree is disabled by now but still allocated, so an OnDestroy can reach its
    // neighbours. Components that never woke get no call.
    for (auto& c : comps)
        if (c && c->_awoken) c->OnDestroy();
    if (!ref) return;
    auto& list = obj->siblingList();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it == list.end()) return;
    // Taken out of the list before it is freed, so destructors run with the sibling list already
    // consistent.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void World::FlushDestroys() {
    // Destroying may queue more; keep going until the queue is empty.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(_destroyQueue);
        for (auto& r : batch) {
            // Null when an earlier entry took it along, as when a parent and its child are both
            // queued.
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(go);
                continue;
            }
            // The two QueueDestroy overloads accept game objects and components only, so what is
            // not the first is the second.
            auto* c = static_cast<Component*>(o);
            Ref<Component> cref(c);
            DeactivateComponent(c);
            if (cref && c->_awoken) c->OnDestroy();
            if (!cref) continue;
            auto& comps = c->gameObject()->_components;
            auto it =
                std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
            if (it != comps.end()) comps.erase(it);
        }
    }
}

// ---- scenes ----

void World::RequestLoad(const std::string& name, std::shared_ptr<AsyncOperation> async) {
    // An unknown name finishes the operation at once, so code waiting on isDone does not hang.
    if (!Scenes().builders.count(name)) {
        Log("Scene '" + name +
            "' couldn't be loaded because it has not been added to the build settings");
        if (async) async->isDone = true;
        return;
    }
    // The latest request wins; the operation it displaces is marked done for the same reason.
    if (_pendingLoad && _pendingLoad->async && _pendingLoad->async != async)
        _pendingLoad->async->isDone = true;
    _pendingLoad = PendingLoad{name, std::move(async), Time::frameCount};
}

void World::ApplyPendingLoad() {
    if (!_pendingLoad) return;
    // An asynchronous load completes on a later frame than the one that asked for it.
    if (_pendingLoad->async && _pendingLoad->frameRequested == Time::frameCount) {
        // Asked for in frame 10, the load stops here at the end of frame 10 and goes through at
        // the end of frame 11.
        _pendingLoad->async->progress = 0.9f;
        return;
    }
    // Moved out and reset first, so a load requested by the builder or a sceneLoaded listener is
    // kept for a later frame.
    PendingLoad load = std::move(*_pendingLoad);
    _pendingLoad.reset();
    LoadNow(load.name);
    if (load.async) {
        load.async->progress = 1.f;
        load.async->isDone = true;
    }
}

// The list is read afresh each turn, so roots that callbacks create during the teardown go too.
void World::UnloadScene(Scene& scene) {
    while (!scene._roots.empty()) DestroyNow(scene._roots.back().get());
}

void World::LoadNow(const std::string& name) {
    auto it = Scenes().builders.find(name);
    if (it == Scenes().builders.end()) {
        Log("Scene '" + name +
            "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    // Raised while the old scene is still whole. The persistent scene is not touched by a load.
    SceneManager::sceneUnloading.Raise(_active->name());
    UnloadScene(*_active);
    FlushDestroys();
    _active = std::make_unique<Scene>(name);
    SceneBuilder builder = it->second;  // the builder may re-register scenes
    {
        // Holds back Awake and OnEnable until the builder has returned; both have run before
        // _loaded is set and sceneLoaded is raised.
        BuildGuard guard(*this);
        builder();
    }
    _active->_loaded = true;
    SceneManager::sceneLoaded.Raise(name);
}

void World::NotifyQuit() {
    if (_quitNotified) return;
    _quitNotified = true;
    // Handles are gathered first because a quit handler may destroy objects, and each is checked
    // again before its call.
    std::vector<Ref<Component>> targets;
    for (GameObject* root : AllRoots())
        for (Component* c : root->GetComponentsInChildren<Component>()) targets.emplace_back(c);
    for (auto& c : targets)
        if (c && c->isActiveAndEnabled()) c->OnApplicationQuit();
}

void World::Clear() {
    UnloadScene(*_active);
    UnloadScene(_persistent);
    FlushDestroys();
    // Comes after the objects, so routines and loads started by teardown callbacks are dropped as
    // well.
    _scheduler.Clear();
    _pendingLoad.reset();
}

std::vector<GameObject*> World::AllRoots() const {
    std::vector<GameObject*> out;
    for (auto& r : _active->_roots) out.push_back(r.get());
    for (auto& r : _persistent._roots) out.push_back(r.get());
    return out;
}

// ---- SceneManager ----

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    Scenes().builders[name] = std::move(builder);
}
bool SceneManager::Has(const std::string& name) {
    return Scenes().builders.count(name) > 0;
}
std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& [n, _] : Scenes().builders) out.push_back(n);
    return out;
}
void SceneManager::ClearRegistry() {
    Scenes().builders.clear();
}
void SceneManager::LoadScene(const std::string& name) {
    World::Current().RequestLoad(name, nullptr);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    World::Current().RequestLoad(name, op);
    return op;
}
void SceneManager::ReloadActiveScene() {
    LoadScene(GetActiveScene().name());
}
Scene& SceneManager::GetActiveScene() {
    return World::Current().activeScene();
}
bool SceneManager::IsLoadPending() {
    return World::Current().loadPending();
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->parentObject()) {
        Log("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    World& w = World::Current();
    Scene* from = obj->scene();
    if (!from || from == &w.persistentScene()) return;
    auto& list = from->_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == obj; });
    if (it == list.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // Ownership moves between the root lists without the object being rebuilt, so pointers to it
    // stay valid and no lifecycle callbacks run.
    list.erase(it);
    owned->_scene = &w.persistentScene();
    w.persistentScene()._roots.push_back(std::move(owned));
}

}  // namespace zv
