// Scenes by name: a registry of builder functions, loads at the frame's safe point, and the
// persistent root that survives loads. Scene contents are code (builders), not files.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zv {

void DontDestroyOnLoad(GameObject* obj);

class Scene {
  public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    bool isLoaded() const { return _loaded; }

  private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* obj);
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    bool _loaded = false;
};

// Builds a scene's objects. Lifecycle calls wait until the builder returns, so fields it sets
// after AddComponent are in place before Awake.
using SceneBuilder = std::function<void()>;

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.f;
};

class SceneManager {
  public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static void ClearRegistry();

    // Replaces the open scene at the end of this frame; a later request in the same frame
    // wins. An unknown name is a diagnostic line and no change.
    static void LoadScene(const std::string& name);
    // Completes on a later frame; the returned operation reports when it is done.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static void ReloadActiveScene();
    static Scene& GetActiveScene();
    static const std::string& ActiveSceneName() { return GetActiveScene().name(); }
    static bool IsLoadPending();

    // Raised after a scene's builder ran and its objects were woken.
    static inline Event<const std::string&> sceneLoaded;
    // Raised before the open scene's objects are torn down.
    static inline Event<const std::string&> sceneUnloading;
};

void DontDestroyOnLoad(GameObject* obj);

}  // namespace zv
