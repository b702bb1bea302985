/*
 * Implements the object tree, its transforms and the switching on and off of components. Ownership
 * runs down through unique_ptr: a scene holds its roots and an object holds its components and
 * children, so reparenting moves one pointer between sibling lists. A change of activity updates
 * the flags first, then passes each component to the World, whose callbacks may alter the tree.
 * World matrices are cached and rebuilt on demand after MarkDirty has flagged the subtree.
 * Routines, timers and queued destruction belong to the current World, which must exist for those
 * calls.
 */
#include "platform/core/gameobject.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// ---- Component ----

Component::~Component() {
    // Components can outlive the World during shutdown, hence the test before Current().
    if (World::Exists()) World::Current().ComponentGone(this);
}

Transform* Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::name() const {
    return _gameObject->name();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    auto h = routine.Release();
    if (!h) return {};
    // Taken before Start receives the coroutine, so the returned handle does not depend on the
    // frame still existing.
    auto state = h.promise().stateBase;
    // The second half lets Awake start routines, provided the component's own switch is on.
    if (!isActiveAndEnabled() && !(_waking && enabledSelf())) {
        // Like the engines we mirror: an inactive component cannot start a routine.
        Log("Coroutine couldn't be started because the the game object '" + name() +
            "' is inactive!");
        // Release gave up ownership, so the frame would leak if it were not destroyed here.
        h.destroy();
        return {};
    }
    h.promise().owner = Ref<Object>(this);
    World::Current().scheduler().Start(h, h.promise());
    return {state};
}

void Component::StopRoutine(const RoutineHandle& handle) {
    World::Current().scheduler().StopState(handle.state);
}
void Component::StopAllRoutines() {
    World::Current().scheduler().StopOwner(this);
}

void Component::Invoke(std::function<void()> fn, float delay) {
    World::Current().scheduler().AddTimer(this, {}, std::move(fn), delay, false);
}
void Component::Invoke(std::string n, std::function<void()> fn, float delay) {
    World::Current().scheduler().AddTimer(this, std::move(n), std::move(fn), delay, false);
}
void Component::InvokeRealtime(std::function<void()> fn, float delay) {
    World::Current().scheduler().AddTimer(this, {}, std::move(fn), delay, true);
}
void Component::CancelInvoke() {
    World::Current().scheduler().CancelTimers(this, nullptr);
}
void Component::CancelInvoke(std::string_view n) {
    std::string s(n);
    World::Current().scheduler().CancelTimers(this, &s);
}
bool Component::IsInvoking(std::string_view n) const {
    return World::Current().scheduler().HasTimer(this, n);
}

// The flag is stored before the World is called, so enabledSelf already gives the new value. On an
// inactive object nothing else happens until PropagateActive reaches the component.
void Behaviour::set_enabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy()) return;
    if (value)
        World::Current().ActivateComponent(this);
    else
        World::Current().DeactivateComponent(this);
}

// ---- Transform ----

void Transform::set_localPosition(Vector3 p) {
    // The hook gets the difference, so it must run before the field is overwritten: moving from x
    // 5 to x 8 passes 3.
    LocalPositionMoved(p - _localPosition);
    _localPosition = p;
    MarkDirty();
}
void Transform::set_localRotation(Quaternion q) {
    _localRotation = q;
    MarkDirty();
}
void Transform::set_localScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

// Walks the whole subtree even if it is already dirty, because each descendant's version must rise
// too.
void Transform::MarkDirty() {
    _worldDirty = true;
    ++_version;
    GameObject* go = gameObject();
    if (!go) return;
    for (auto& ch : go->children()) ch->transform()->MarkDirty();
}

// A clean cache can be trusted because MarkDirty on an ancestor also flags this transform. The
// parent's matrix goes on the left: with a parent at x 10 and no rotation or scale, local x 2
// gives world x 12.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (!_worldDirty) return _world;
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    Transform* p = parent();
    _world = p ? p->localToWorldMatrix() * local : local;
    _worldDirty = false;
    return _world;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().MultiplyPoint({0, 0, 0});
}

void Transform::set_position(Vector3 p) {
    Transform* par = parent();
    set_localPosition(par ? par->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * _localRotation : _localRotation;
}

// World rotation is parent * local, so the local part is the parent's inverse times q, in that
// order.
void Transform::set_rotation(Quaternion q) {
    Transform* p = parent();
    set_localRotation(p ? p->rotation().inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

Transform* Transform::parent() const {
    GameObject* p = gameObject() ? gameObject()->parentObject() : nullptr;
    return p ? p->transform() : nullptr;
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
    auto& ch = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
    return ch[static_cast<std::size_t>(index)]->transform();
}

// Matches direct children one path segment at a time, inactive ones included. For "a/b", if the
// first "a" has no "b", a later sibling named "a" is still tried.
Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& ch : gameObject()->children()) {
        if (ch->name() != head) continue;
        if (slash == std::string_view::npos) return ch->transform();
        if (Transform* t = ch->transform()->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& list = gameObject()->siblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

// The index is the final position: moving A to 2 in A B C D first leaves B C D, then gives B C A
// D.
void Transform::SetSiblingIndex(int index) {
    auto& list = gameObject()->siblingList();
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (cur == index) return;
    auto owned = std::move(list[static_cast<std::size_t>(cur)]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(owned));
    MarkDirty();  // draw order changed
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(gameObject()->siblingList().size()) - 1);
}

// A transform counts as its own child here, which also stops SetParent from making an object its
// own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log("Cannot make an object a child of its own descendant: " + go->name());
        return;
    }
    // Pose, activity and scene all derive from the old parent chain, so they must be read before
    // the object is unlinked.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = go->activeInHierarchy();
    Scene* home = go->scene();

    auto& from = go->siblingList();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == go; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);

    if (newParent) {
        GameObject* np = newParent->gameObject();
        owned->_parent = np;
        owned->_scene = nullptr;
        np->_children.push_back(std::move(owned));
    } else {
        // A child leaving a persistent tree stays persistent.
        Scene& scene = home ? *home : World::Current().activeScene();
        owned->_parent = nullptr;
        owned->_scene = &scene;
        scene._roots.push_back(std::move(owned));
    }
    // Solves for local values that reproduce the saved pose: world scale 6 under parent scale 2
    // becomes 3. A parent scale near zero cannot be divided by, so the world value is kept. Fields
    // are written directly, leaving a single MarkDirty for the end.
    if (worldPositionStays) {
        Transform* p = parent();
        Vector3 ps = p ? p->lossyScale() : Vector3::one();
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-6f ? a : a / b; };
        _localRotation = p ? p->rotation().inverse() * worldRot : worldRot;
        _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
        Vector3 lp = p ? p->InverseTransformPoint(worldPos) : worldPos;
        LocalPositionMoved(lp - _localPosition);
        _localPosition = lp;
    }
    if (auto* rt = dynamic_cast<RectTransform*>(this); rt && !worldPositionStays) rt->Relayout();
    MarkDirty();
    // The cached flag still reflects the old parent, so the state is worked out anew. Callbacks
    // run last, once the links and pose are complete.
    bool nowActive = go->_activeSelf && (!go->_parent || go->_parent->activeInHierarchy());
    if (nowActive != wasActive) go->PropagateActive(nowActive);
}

// ---- GameObject ----

GameObject::GameObject(std::string name, bool rect) : _name(std::move(name)) {
    // The transform goes in as the first component, so the destructor, popping from the back,
    // removes it after the others. It is not activated here because the object has no place in the
    // tree yet.
    std::unique_ptr<Transform> t =
        rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of creation.
    while (!_children.empty()) _children.pop_back();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    World& world = World::Current();
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), rect));
    GameObject* go = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        go->_parent = p;
        p->_children.push_back(std::move(owned));
        go->_activeInHierarchy = p->activeInHierarchy();
        if (auto* rt = dynamic_cast<RectTransform*>(go->_transform)) rt->Relayout();
    } else {
        Scene& scene = world.activeScene();
        go->_scene = &scene;
        scene._roots.push_back(std::move(owned));
        go->_activeInHierarchy = true;
    }
    // The transform is woken like any component, so it is part of the lifecycle too.
    if (go->_activeInHierarchy) world.ActivateComponent(go->_transform);
    return go;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->_parent) g = g->_parent;
    return g->_scene;
}

// The object must already be linked: a root needs its _scene set.
std::vector<std::unique_ptr<GameObject>>& GameObject::siblingList() {
    if (_parent) return _parent->_children;
    return _scene->_roots;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    if (_activeInHierarchy) World::Current().ActivateComponent(raw);
}

// Under an inactive parent just the flag changes; it takes effect when the parent's
// PropagateActive reaches this child.
void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    bool parentActive = !_parent || _parent->activeInHierarchy();
    if (parentActive) PropagateActive(value);
}

// Handles the object's own components before its children. If a callback flips the state back, the
// nested call does the full walk and the outer loops skip the rest, since the flag no longer
// matches nowActive. The self handle is tested before any member is read, as a callback may
// destroy this object.
void GameObject::PropagateActive(bool nowActive) {
    if (_activeInHierarchy == nowActive) return;
    _activeInHierarchy = nowActive;
    World& world = World::Current();
    Ref<GameObject> self(this);
    // Callbacks may add or remove components and children: walk handles, not the lists.
    std::vector<Ref<Component>> comps;
    comps.reserve(_components.size());
    for (auto& c : _components) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (!c || !self || _activeInHierarchy != nowActive) continue;
        if (nowActive)
            world.ActivateComponent(c.get());
        else
            world.DeactivateComponent(c.get());
    }
    if (!self) return;
    std::vector<Ref<GameObject>> kids;
    kids.reserve(_children.size());
    for (auto& ch : _children) kids.emplace_back(ch.get());
    for (auto& k : kids) {
        if (!k || !self || _activeInHierarchy != nowActive) continue;
        if (k->_activeSelf) k->PropagateActive(nowActive);
    }
}

// An inactive object hides its whole subtree. The stack is last in, first out, so with children A
// and B, B's children are searched before A's; this decides which of several equal names is found.
GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* root : World::Current().AllRoots()) {
        if (!root->activeInHierarchy()) continue;
        if (root->name() == name) return root;
        std::vector<Transform*> stack{root->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            for (auto& ch : t->gameObject()->children()) {
                if (!ch->activeInHierarchy()) continue;
                if (ch->name() == name) return ch.get();
                stack.push_back(ch->transform());
            }
        }
    }
    return nullptr;
}

// ---- destruction and templates ----

void Destroy(GameObject* obj) {
    if (obj) World::Current().QueueDestroy(obj);
}
void Destroy(Component* c) {
    if (!c) return;
    // The object hands out its transform as a raw pointer, which would dangle if the component
    // were destroyed alone.
    if (dynamic_cast<Transform*>(c) == c->transform()) {
        Log("Can't destroy Transform component of '" + c->name() +
            "'. Destroy the game object instead.");
        return;
    }
    World::Current().QueueDestroy(c);
}
void Destroy(GameObject* obj, float delaySeconds) {
    if (!obj) return;
    // The object may be gone before the timer fires; the handle then tests false and nothing is
    // queued.
    Ref<GameObject> ref(obj);
    World::Current().scheduler().AddTimer(
        nullptr, {},
        [ref] {
            if (ref) World::Current().QueueDestroy(ref.get());
        },
        delaySeconds, false);
}
void DestroyImmediate(GameObject* obj) {
    if (obj) World::Current().DestroyNow(obj);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    // Calling an empty std::function would throw, so callers get null instead and must expect it.
    if (!prefab) {
        Log("Instantiate: empty template");
        return nullptr;
    }
    // Stays in scope until the template has built its whole tree and returned.
    World::BuildGuard guard(World::Current());
    return prefab(parent);
}

}  // namespace zv
