// Scene objects, their components and transforms: the lifecycle every game component lives by.
// Rendering, UI layout and physics add their own components elsewhere; this is only the model.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace zv {

class GameObject;
class Transform;
class World;
class Routine;
void DontDestroyOnLoad(GameObject* obj);
struct RoutineHandle;

// Base of every component. Lifecycle hooks are called by the engine in this order:
// Awake (once, when the object is first active), OnEnable, Start (before the first
// Update), Update, LateUpdate, OnDisable, OnDestroy. Overrides never call a base.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    // Active object and enabled component: the component receives updates.
    bool isActiveAndEnabled() const { return _enabledState; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Routines are bound to this component and stop when it is disabled or destroyed; delayed
    // calls stop only when it is destroyed, so a call scheduled before hiding still comes.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    void Invoke(std::function<void()> fn, float delaySeconds);
    void Invoke(std::string name, std::function<void()> fn, float delaySeconds);
    void InvokeRealtime(std::function<void()> fn, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The bases only note that they were not overridden: the world then stops calling them.
    virtual void Update() { _baseUpdate = true; }
    virtual void LateUpdate() { _baseLateUpdate = true; }
    // True while Update and LateUpdate would change nothing (a watcher whose watched state
    // stands still), so the frame loop may sleep until input or a deadline wakes it.
    virtual bool Idle() const { return false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app is closing (window closed, end of a headless run); called on active components.
    virtual void OnApplicationQuit() {}
    // Components without an enabled switch (transforms) report true.
    virtual bool enabledSelf() const { return true; }

  private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;

    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _waking = false;  // inside Awake: routines may start
    bool _started = false;
    bool _enabledState = false;
    bool _queuedActivation = false;
    bool _destroyQueued = false;
    bool _baseUpdate = false;
    bool _baseLateUpdate = false;
    int _updateSlot = -1;
};

// A component that can be switched on and off.
class Behaviour : public Component {
  public:
    bool enabled() const { return _enabled; }
    void set_enabled(bool value);

  protected:
    bool enabledSelf() const override { return _enabled; }

  private:
    bool _enabled = true;
};

class Transform : public Component {
  public:
    Vector3 localPosition() const { return _localPosition; }
    void set_localPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void set_localRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void set_localScale(Vector3 s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) { set_localRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    void Translate(Vector3 delta) { set_position(position() + delta); }
    void Rotate(Vector3 eulerDelta) {
        set_localRotation(_localRotation * Quaternion::Euler(eulerDelta));
    }

    // Hierarchy, as seen from the transform.
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;

    // Bumped on every change of this transform or an ancestor; renderers compare it to
    // know whether anything moved.
    uint64_t version() const { return _version; }

  protected:
    friend class GameObject;
    // Lets a layout rectangle keep its anchored position in step with a moved local position.
    virtual void LocalPositionMoved(Vector3) {}
    void MarkDirty();

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    mutable Matrix4x4 _world;
    mutable bool _worldDirty = true;
    uint64_t _version = 1;
};

// A named node in a scene: it owns its components and its children.
class GameObject : public Object {
  public:
    // Creates an object under `parent` (or at the root of the open scene). `rect` gives it a
    // layout rectangle instead of a plain transform, for UI.
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool rect = false);
    static GameObject* CreateUI(std::string name, Transform* parent) {
        return Create(std::move(name), parent, true);
    }
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void set_name(std::string n) { _name = std::move(n); }
    const std::string& tag() const { return _tag; }
    void set_tag(std::string t) { _tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return _tag == t; }
    int layer = 0;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    Transform* transform() const { return _transform; }
    GameObject* parentObject() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // The scene this object belongs to (its root's scene).
    class Scene* scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->_parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }

    // Finds an active object by name anywhere in the loaded scenes.
    static GameObject* Find(std::string_view name);

  private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend void DontDestroyOnLoad(GameObject* obj);

    GameObject(std::string name, bool rect);
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : _children) ch->CollectInChildren<T>(out, includeInactive);
    }
    std::vector<std::unique_ptr<GameObject>>& siblingList();

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    GameObject* _parent = nullptr;
    class Scene* _scene = nullptr;  // set on roots only
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

// Destruction is deferred to the end of the frame; children go with their parent.
void Destroy(GameObject* obj);
void Destroy(Component* component);
void Destroy(GameObject* obj, float delaySeconds);
void DestroyImmediate(GameObject* obj);

// A template object: builds a fresh object tree under a parent.
using Prefab = std::function<GameObject*(Transform* parent)>;
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace zv
