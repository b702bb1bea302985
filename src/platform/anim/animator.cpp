/*
 * Plays keyframe state machines on game objects. A builder gathers states and transitions, and
 * Build resolves their names into indices and lays the tracks of all clips end to end, so one
 * immutable controller can serve many animators, each keeping its own parameters, clock and
 * bindings. InstallAnimators must run before a world's animators are enabled. Each frame the
 * system then steps every live animator: take at most one transition, advance the clock, write
 * changed track values, fire the events passed. Setters and events may call back into the
 * animator, so the steps compare an entry counter and stop once it has moved.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// ---- the per-world update ----

// Enabled animators of one world. Leaving empties a slot and the next update compacts, so
// animators may come and go while the list is walked.
class AnimatorSystem {
  public:
    static AnimatorSystem* Current();

    // The slot is taken before the append, so it equals the index the new entry gets. Remove
    // relies on it to find the entry without a search.
    void Add(Animator* a) {
        a->_slot = static_cast<int>(_entries.size());
        _entries.emplace_back(a);
    }
    // Clears the entry but leaves the list's length alone, so the other animators' slots and a
    // running Update's indices stay valid. An animator that holds no slot is ignored.
    void Remove(Animator* a) {
        auto slot = static_cast<std::size_t>(a->_slot);
        if (a->_slot < 0 || slot >= _entries.size()) return;
        _entries[slot].reset();
        a->_slot = -1;
        ++_holes;
    }
    // Compacting happens only here, before the walk, because moving entries during it would skip
    // some or step them twice. The walk uses indices, not iterators, since an animator enabled by
    // a callback can make the vector reallocate.
    void Update() {
        Compact();
        float dt = Time::deltaTime, realDt = Time::unscaledDeltaTime;
        // Animators enabled during the walk wait for the next frame.
        std::size_t n = _entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            Animator* a = _entries[i].get();
            if (a) a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? realDt : dt);
        }
    }

    bool Busy() const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [](const Ref<Animator>& a) { return a && !a->Settled(); });
    }

  private:
    // Slides live entries down in order and renumbers them: with A, a hole and C, A keeps slot 0,
    // C moves from 2 to 1, and the list shrinks to two. The write index never passes the read
    // index, so no entry is overwritten before it is read.
    void Compact() {
        if (_holes == 0) return;
        std::size_t out = 0;
        for (auto& e : _entries) {
            Animator* a = e.get();
            if (!a) continue;
            a->_slot = static_cast<int>(out);
            _entries[out++] = e;
        }
        _entries.resize(out);
        _holes = 0;
    }

    std::vector<Ref<Animator>> _entries;
    std::size_t _holes = 0;
};

namespace {
// The system is held weakly, so an entry cannot keep it alive past its world, and an expired entry
// marks a world that is gone.
struct Installed {
    World* world;
    std::weak_ptr<AnimatorSystem> system;
};
std::vector<Installed>& Registry() {
    static std::vector<Installed> r;
    return r;
}

using Values = std::array<float, 4>;
// The Pack overloads put every track type into four floats, so sampling and change detection need
// one code path. Unused places are always zero and so never make two equal values differ.
Values Pack(float v) {
    return {v, 0, 0, 0};
}
Values Pack(bool v) {
    return {v ? 1.f : 0.f, 0, 0, 0};
}
Values Pack(Vector2 v) {
    return {v.x, v.y, 0, 0};
}
Values Pack(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
Values Pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Gives currentStateName something lasting to return a reference to when no state is playing.
const std::string NO_STATE;
}  // namespace

AnimatorSystem* AnimatorSystem::Current() {
    if (!World::Exists()) return nullptr;
    World* w = &World::Current();
    for (auto& e : Registry())
        if (e.world == w)
            if (auto s = e.system.lock()) return s.get();
    return nullptr;
}

void InstallAnimators(World& world) {
    auto& reg = Registry();
    // Dead entries go first because a new world may sit at the address of a destroyed one. Left in
    // place, such an entry would match below and the new world would get no system.
    std::erase_if(reg, [](const Installed& e) { return e.system.expired(); });
    for (auto& e : reg)
        if (e.world == &world) return;
    // The world's hook owns the system, so it goes when the world goes.
    auto system = std::make_shared<AnimatorSystem>();
    world.AddPhaseHook(FramePhase::Animators, [system] { system->Update(); });
    // Answers 0 while some animator still has work and infinity once all have settled, so
    // animators at rest ask for no frames.
    world.AddWakeQuery(
        [system] { return system->Busy() ? 0.f : std::numeric_limits<float>::infinity(); });
    reg.push_back({&world, system});
}

// ---- clips ----

template <class T>
AnimationClip& AnimationClip::Curve(std::string path, std::type_identity_t<Setter<T>> set,
                                    std::vector<Key<std::type_identity_t<T>>> keys) {
    // Refusing empty key lists is what lets length() and Sample take the first and last key of any
    // track without a check.
    if (!set || keys.empty()) {
        Log("AnimationClip '" + _name + "': a track needs a setter and at least one key");
        return *this;
    }
    // Sampling does a binary search over the times and needs them ascending. The stable sort keeps
    // keys at the same time in the order given, which makes an instant jump possible: of two keys
    // at 1.0, the earlier ends the ramp and the later starts the next one.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key<T>& a, const Key<T>& b) { return a.time < b.time; });
    Track t;
    t.path = std::move(path);
    if constexpr (std::is_same_v<T, float>) t.kind = Kind::Float;
    if constexpr (std::is_same_v<T, Vector2>) t.kind = Kind::Vector2;
    if constexpr (std::is_same_v<T, Vector3>) t.kind = Kind::Vector3;
    if constexpr (std::is_same_v<T, Color>) t.kind = Kind::Color;
    if constexpr (std::is_same_v<T, bool>) t.kind = Kind::Bool;
    for (auto& k : keys) {
        t.times.push_back(k.time);
        t.values.push_back(Pack(k.value));
    }
    // The alternative is chosen by type here but read by position in ApplyFrame, so the order of
    // the variant's types and the numbers in that switch must change together.
    t.set.template emplace<Setter<T>>(std::move(set));
    _tracks.push_back(std::move(t));
    return *this;
}
// The template's body lives in this source file, so other files can link only against the types
// instantiated here. A new track type needs an instantiation, a Kind, a Pack overload and a case
// in ApplyFrame.
template AnimationClip& AnimationClip::Curve<float>(std::string, Setter<float>,
                                                    std::vector<Key<float>>);
template AnimationClip& AnimationClip::Curve<Vector2>(std::string, Setter<Vector2>,
                                                      std::vector<Key<Vector2>>);
template AnimationClip& AnimationClip::Curve<Vector3>(std::string, Setter<Vector3>,
                                                      std::vector<Key<Vector3>>);
template AnimationClip& AnimationClip::Curve<Color>(std::string, Setter<Color>,
                                                    std::vector<Key<Color>>);
template AnimationClip& AnimationClip::Curve<bool>(std::string, Setter<bool>,
                                                   std::vector<Key<bool>>);

AnimationClip& AnimationClip::LocalPosition(std::string path, std::vector<Key<Vector3>> keys) {
    return Curve<Vector3>(
        std::move(path), [](GameObject& go, Vector3 v) { go.transform()->set_localPosition(v); },
        std::move(keys));
}

AnimationClip& AnimationClip::LocalScale(std::string path, std::vector<Key<Vector3>> keys) {
    return Curve<Vector3>(
        std::move(path), [](GameObject& go, Vector3 v) { go.transform()->set_localScale(v); },
        std::move(keys));
}

// The angles are interpolated axis by axis as plain numbers, not along the shortest turn: halfway
// between keys of 350 and 10 is 180. Write the second key as 370 to pass through 360.
AnimationClip& AnimationClip::LocalEulerAngles(std::string path, std::vector<Key<Vector3>> keys) {
    return Curve<Vector3>(
        std::move(path), [](GameObject& go, Vector3 v) { go.transform()->set_localEulerAngles(v); },
        std::move(keys));
}

AnimationClip& AnimationClip::AnchoredPosition(std::string path, std::vector<Key<Vector2>> keys) {
    return Curve<Vector2>(
        std::move(path),
        [](GameObject& go, Vector2 v) {
            // An object with a plain Transform is passed over without a message.
            if (auto* rt = dynamic_cast<RectTransform*>(go.transform()))
                rt->set_anchoredPosition(v);
        },
        std::move(keys));
}

AnimationClip& AnimationClip::SizeDelta(std::string path, std::vector<Key<Vector2>> keys) {
    return Curve<Vector2>(
        std::move(path),
        [](GameObject& go, Vector2 v) {
            if (auto* rt = dynamic_cast<RectTransform*>(go.transform())) rt->set_sizeDelta(v);
        },
        std::move(keys));
}

AnimationClip& AnimationClip::Active(std::string path, std::vector<Key<bool>> keys) {
    return Curve<bool>(
        std::move(path), [](GameObject& go, bool on) { go.SetActive(on); }, std::move(keys));
}

AnimationClip& AnimationClip::Event(float time, std::string name) {
    _events.push_back({std::max(time, 0.f), false, std::move(name), nullptr});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void(Animator&)> fn) {
    _events.push_back({std::max(time, 0.f), false, {}, std::move(fn)});
    return *this;
}

AnimationClip& AnimationClip::EventAtEnd(std::string name) {
    _events.push_back({0.f, true, std::move(name), nullptr});
    return *this;
}

AnimationClip& AnimationClip::EventAtEnd(std::function<void(Animator&)> fn) {
    _events.push_back({0.f, true, {}, std::move(fn)});
    return *this;
}

AnimationClip& AnimationClip::OnEnter(std::function<Tween(Animator&)> startTween) {
    _onEnter = std::move(startTween);
    return *this;
}

// An explicit length of zero or more wins, even over later keys. Otherwise the last key or timed
// event decides: keys up to 1.2 and an event at 1.5 give 1.5. End events are left out because
// their own time is derived from this result.
float AnimationClip::length() const {
    if (_length >= 0.f) return _length;
    float end = 0.f;
    for (auto& t : _tracks) end = std::max(end, t.times.back());
    for (auto& e : _events)
        if (!e.atEnd) end = std::max(end, e.time);
    return end;
}

// ---- controllers ----

int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::ParamIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _params.size(); ++i)
        if (_params[i].name == name) return static_cast<int>(i);
    return -1;
}

// Returns the index of an existing parameter of the same kind, or adds a new one. A clash of kinds
// gives -1, and the first declaration stands. `initial` counts only when the parameter is new.
int AnimatorController::DeclareParam(const std::string& name, ParamKind kind, bool initial) {
    int i = ParamIndex(name);
    if (i < 0) {
        _params.push_back({name, kind, initial});
        return static_cast<int>(_params.size()) - 1;
    }
    if (_params[static_cast<std::size_t>(i)].kind != kind) {
        Log("AnimatorController: parameter '" + name + "' is used both as a trigger and as a bool");
        return -1;
    }
    return i;
}

AnimatorController::Builder& AnimatorController::Builder::State(std::string name,
                                                                AnimationClip clip, float speed) {
    if (_c->StateIndex(name) >= 0) {
        Log("AnimatorController: state '" + name + "' is defined twice; the first one is kept");
        return *this;
    }
    _c->_states.push_back({std::move(name), std::move(clip), speed, 0});
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Default(std::string name) {
    _default = std::move(name);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Trigger(std::string name) {
    _c->DeclareParam(name, ParamKind::Trigger, false);
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Bool(std::string name, bool initial) {
    int i = _c->DeclareParam(name, ParamKind::Bool, initial);
    // The parameter may have been declared before with another start value; the latest call to
    // Bool decides.
    if (i >= 0) _c->_params[static_cast<std::size_t>(i)].initial = initial;
    return *this;
}

AnimatorController::Builder& AnimatorController::Builder::Transition(
    std::string from, std::string to, std::vector<Condition> conditions,
    std::optional<float> exitTime, bool canTransitionToSelf) {
    // Names are kept as text until Build, so a transition can be added before the states it joins.
    _transitions.push_back(
        {std::move(from), std::move(to), std::move(conditions), exitTime, canTransitionToSelf});
    return *this;
}

std::shared_ptr<const AnimatorController> AnimatorController::Builder::Build() {
    AnimatorController& c = *_c;
    if (c._states.empty()) Log("AnimatorController: no states");
    if (!_default.empty()) {
        // An unknown default name falls back to state 0, the first one added.
        c._defaultState = std::max(c.StateIndex(_default), 0);
        if (c.StateIndex(_default) < 0)
            Log("AnimatorController: no state '" + _default + "' to start in");
    }
    std::size_t tracks = 0;
    for (auto& s : c._states) {
        // Gives each state its own range in an animator's binding list. Clips with 2, 3 and 1
        // tracks start at 0, 2 and 5, and each animator then allocates 6 bindings.
        s.firstTrack = tracks;
        tracks += s.clip._tracks.size();
        float len = s.clip.length();
        // FireEvents walks the list front to back, so this order is the firing order within a
        // pass. End events are placed by the clip's length, and events at equal times keep the
        // order they were added in.
        std::stable_sort(s.clip._events.begin(), s.clip._events.end(),
                         [len](const auto& a, const auto& b) { return a.At(len) < b.At(len); });
    }
    c._trackCount = tracks;
    for (auto& p : _transitions) {
        std::string label = "'" + p.from + "' -> '" + p.to + "'";
        TransitionDef t{p.from == ANY_STATE ? -1 : c.StateIndex(p.from),
                        c.StateIndex(p.to),
                        {},
                        p.exitTime,
                        p.toSelf};
        // An index of -1 stands for any state but is also what a failed lookup returns, so the
        // name has to be compared as well.
        if ((t.from < 0 && p.from != ANY_STATE) || t.to < 0) {
            Log("AnimatorController: transition " + label + " names an unknown state; dropped");
            continue;
        }
        if (p.conditions.empty() && !p.exitTime) {
            Log("AnimatorController: transition " + label +
                " has no condition and no exit time; dropped");
            continue;
        }
        bool ok = true;
        for (auto& cond : p.conditions) {
            auto kind =
                cond.kind == Condition::Kind::Trigger ? ParamKind::Trigger : ParamKind::Bool;
            // Declared before `ok` is tested, so the remaining parameters of a transition that
            // gets dropped still exist for SetTrigger and SetBool.
            int param = c.DeclareParam(cond.param, kind, false);
            ok = ok && param >= 0;
            t.conditions.push_back({param, cond.kind});
        }
        if (ok) c._transitions.push_back(std::move(t));
    }
    // The finished controller is handed out as const and the builder moves on to a fresh one, so
    // later builder calls cannot alter a controller that animators are already running.
    auto built = std::move(_c);
    _c = std::make_shared<AnimatorController>();
    _transitions.clear();
    return built;
}

// ---- animators ----

Animator::~Animator() {
    if (_slot < 0) return;
    if (AnimatorSystem* s = AnimatorSystem::Current()) s->Remove(this);
}

// The bindings are rebuilt because their layout belongs to the old controller's tracks. On a
// disabled animator no state is entered here; Reset leaves -1, and OnEnable then enters the
// default state. Event handlers are kept, since they are found by name.
void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    _stateTween.Kill();
    _controller = std::move(controller);
    _bindings.assign(_controller ? _controller->_trackCount : 0, Binding{});
    Reset();
    if (_controller && isActiveAndEnabled() && _controller->stateCount() > 0)
        Enter(_controller->_defaultState, 0.f);
}

// Raising the counter tells any ApplyFrame or FireEvents still on the stack that its state is
// gone. The parameter list is refilled in the controller's order, so a parameter index is valid in
// both.
void Animator::Reset() {
    ++_entries;
    _state = -1;
    _time = 0.f;
    _fresh = false;
    _params.clear();
    if (!_controller) return;
    for (auto& p : _controller->_params) _params.push_back(p.initial ? 1 : 0);
}

void Animator::OnEnable() {
    if (AnimatorSystem* s = AnimatorSystem::Current())
        s->Add(this);
    else
        Log("Animators are not installed in this world; '" + name() + "' will not animate");
    if (!_controller || _controller->stateCount() == 0) return;
    // A state of -1 means a first enable or one after a reset. Any other value was kept through
    // the disable or set by Play meanwhile, so it carries on and only its tween is resumed.
    if (_state < 0) {
        Enter(_controller->_defaultState, 0.f);
        return;
    }
    _stateTween.Play();
}

// Without keepStateOnDisable the state, clock and parameters are all lost, including triggers not
// yet consumed. The animated objects are not touched.
void Animator::OnDisable() {
    if (AnimatorSystem* s = AnimatorSystem::Current()) s->Remove(this);
    if (keepStateOnDisable) {
        _stateTween.Pause();
        return;
    }
    _stateTween.Kill();
    _stateTween = Tween();
    Reset();
}

// Looks a parameter up by name and kind, so SetBool on a trigger is reported like an unknown name
// and has no effect.
int Animator::Param(std::string_view name, AnimatorController::ParamKind kind) const {
    if (!_controller) {
        Log("Animator is not playing an AnimatorController");
        return -1;
    }
    int i = _controller->ParamIndex(name);
    if (i < 0 || _controller->_params[static_cast<std::size_t>(i)].kind != kind) {
        Log("Parameter '" + std::string(name) + "' does not exist.");
        return -1;
    }
    return i;
}

// The trigger stays set until a transition that names it is taken, ResetTrigger clears it or the
// animator resets. It can therefore be set well before the state that waits for it is reached.
void Animator::SetTrigger(std::string_view name) {
    int i = Param(name, AnimatorController::ParamKind::Trigger);
    if (i >= 0) _params[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = Param(name, AnimatorController::ParamKind::Trigger);
    if (i >= 0) _params[static_cast<std::size_t>(i)] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = Param(name, AnimatorController::ParamKind::Bool);
    if (i >= 0) _params[static_cast<std::size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimatorController::ParamKind::Bool);
    return i >= 0 && _params[static_cast<std::size_t>(i)] != 0;
}

// The switch happens inside the call, checks no transitions and leaves set triggers alone. The
// first frame and events are applied by the next Advance.
void Animator::Play(std::string_view state, float normalizedTime) {
    int i = _controller ? _controller->StateIndex(state) : -1;
    if (i < 0) {
        Log("Animator.Play: state '" + std::string(state) + "' could not be found");
        return;
    }
    Enter(i, std::max(normalizedTime, 0.f));
}

const std::string& Animator::currentStateName() const {
    if (!_controller || _state < 0) return NO_STATE;
    return _controller->_states[static_cast<std::size_t>(_state)].name;
}

bool Animator::IsInState(std::string_view state) const {
    return _state >= 0 && currentStateName() == state;
}

float Animator::normalizedTime() const {
    const AnimationClip* c = clip();
    if (!c) return 0.f;
    float len = c->length();
    // A clip without length counts as fully played, so an exit time of 1 holds at once instead of
    // dividing by zero.
    return len > 0.f ? _time / len : 1.f;
}

void Animator::AddEventHandler(std::string name, Object* owner, std::function<void()> fn) {
    if (!fn) return;
    // Whether an owner was given is stored separately, because an empty reference alone cannot
    // tell a handler without an owner, which stays, from one whose owner was destroyed.
    _handlers[std::move(name)].push_back({Ref<Object>(owner), owner != nullptr,
                                          std::make_shared<std::function<void()>>(std::move(fn))});
}

const AnimationClip* Animator::clip() const {
    if (!_controller || _state < 0) return nullptr;
    return &_controller->_states[static_cast<std::size_t>(_state)].clip;
}

// The common way into a state, for transitions, Play and start-up. It ends the old state's tween,
// sets the clock and marks the state fresh, so the next step writes each bound track and includes
// events exactly at the start time. The caller must pass a valid index.
void Animator::Enter(int state, float normalizedTime) {
    _stateTween.Kill();
    _stateTween = Tween();
    _state = state;
    const auto& def = _controller->_states[static_cast<std::size_t>(state)];
    _time = normalizedTime * def.clip.length();
    _fresh = true;
    ++_entries;
    for (std::size_t i = 0; i < def.clip._tracks.size(); ++i) {
        Binding& b = _bindings[def.firstTrack + i];
        b.written = false;
        // A found object is cached across entries, so its path is not searched again. A missing
        // one is looked up at each entry, since it may have been created meanwhile, but is
        // reported once.
        if (b.object) continue;
        const std::string& path = def.clip._tracks[i].path;
        Transform* t = path.empty() ? transform() : transform()->Find(path);
        b.object = t ? t->gameObject() : nullptr;
        if (t || b.warned) continue;
        b.warned = true;
        Log("Animator on '" + name() + "': no object at '" + path + "' for clip '" +
            def.clip.name() + "'");
    }
    // Runs last, so the callback already sees the new state and clock.
    if (def.clip._onEnter) _stateTween = def.clip._onEnter(*this);
}

// Only tests and consumes nothing. Exit times compare with the unwrapped position, so 2.5 on a
// looping clip means halfway through its third pass.
bool Animator::Holds(const AnimatorController::TransitionDef& t) const {
    if (t.exitTime && normalizedTime() < *t.exitTime) return false;
    for (auto& c : t.conditions) {
        bool on = _params[static_cast<std::size_t>(c.param)] != 0;
        if (c.kind == Condition::Kind::IfNot ? on : !on) return false;
    }
    return true;
}

bool Animator::TryTransition() {
    // Any-state transitions first, then the playing state's, each in the order defined.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : _controller->_transitions) {
            if (t.from != (pass == 0 ? -1 : _state)) continue;
            // Without this, an any-state transition on a bool that stays true would restart its
            // own target every frame.
            if (t.from < 0 && !t.toSelf && t.to == _state) continue;
            if (!Holds(t)) continue;
            // Only the transition taken uses up its triggers; others stay set for later frames.
            // They are cleared before Enter, so an entry callback can set the same trigger again
            // without losing it.
            for (auto& c : t.conditions)
                if (c.kind == Condition::Kind::Trigger)
                    _params[static_cast<std::size_t>(c.param)] = 0;
            Enter(t.to, 0.f);
            return true;
        }
    }
    return false;
}

bool Animator::Settled() const {
    if (!_controller || _state < 0) return true;
    // A state just entered still has its first frame and events to deliver, even if its clip has
    // no length.
    if (_fresh) return false;
    const auto& def = _controller->_states[static_cast<std::size_t>(_state)];
    float len = def.clip.length();
    if (_time < len || (def.clip.loop() && len > 0.f)) return false;
    // Applies the same filters as TryTransition but leaves out the exit time. A transition with no
    // conditions passes all_of, so a state left by exit time alone keeps the animator busy until
    // it goes.
    for (auto& t : _controller->_transitions) {
        if (t.from != -1 && t.from != _state) continue;
        if (t.from < 0 && !t.toSelf && t.to == _state) continue;
        // Conditions only change in busy frames; an exit time still ahead is reached by time.
        bool conditions = std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) {
            bool on = _params[static_cast<std::size_t>(c.param)] != 0;
            return c.kind == Condition::Kind::IfNot ? !on : on;
        });
        if (conditions) return false;
    }
    return true;
}

void Animator::Advance(float dt) {
    if (!_controller || _state < 0) return;
    auto keep = _controller;  // a callback may swap the controller out from under us
    TryTransition();
    if (_state < 0) return;
    const auto& def = keep->_states[static_cast<std::size_t>(_state)];
    int entries = _entries;
    float from = _time;
    // A state entered by the transition above already moves by this frame's time. The product may
    // be negative and run the clip backwards, but the clock stops at zero.
    _time = std::max(_time + dt * speed * def.speed, 0.f);
    bool fresh = _fresh;
    _fresh = false;
    // The frame goes on first, so an event that switches the animator off leaves it showing.
    ApplyFrame(def, fresh);
    if (_entries != entries) return;
    FireEvents(def.clip, from, _time, fresh);
    if (_entries != entries) return;
    // Keep a long-looping clock small; whole passes change nothing.
    float len = def.clip.length();
    // Leaves between one and two passes on the clock: with a length of 2, a time of 2001 drops by
    // 999 passes to 3, the same point in the loop. Keeping one full pass means an exit time of 1
    // still holds.
    if (def.clip.loop() && len > 0.f && _time > 1000.f * len)
        _time -= std::floor(_time / len - 1.f) * len;
}

namespace {
// Times outside the keys hold the nearest end value. Otherwise `hi` is the first key after t, so a
// key always lies on either side: keys of 10 at time 0 and 20 at time 2, read at 0.5, give a
// fraction of 0.25 and a value of 12.5. With `step` the earlier key's value is held.
Values Sample(const std::vector<float>& times, const std::vector<Values>& values, float t,
              bool step) {
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    auto hi =
        static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    if (step) return values[hi - 1];
    float a = times[hi - 1], b = times[hi];
    float f = b > a ? (t - a) / (b - a) : 1.f;
    Values out;
    for (std::size_t k = 0; k < 4; ++k)
        out[k] = values[hi - 1][k] + (values[hi][k] - values[hi - 1][k]) * f;
    return out;
}
}  // namespace

void Animator::ApplyFrame(const AnimatorController::StateDef& def, bool force) {
    const AnimationClip& c = def.clip;
    int entries = _entries;
    if (c._tracks.empty()) return;
    float len = c.length();
    // At time 5 in a clip of length 2, a loop shows 1 while a clip that plays once holds at 2.
    float t = len <= 0.f ? 0.f : (c.loop() ? std::fmod(_time, len) : std::min(_time, len));
    for (std::size_t i = 0; i < c._tracks.size(); ++i) {
        const auto& track = c._tracks[i];
        Binding& b = _bindings[def.firstTrack + i];
        GameObject* go = b.object.get();
        if (!go) continue;
        Values v = Sample(track.times, track.values, t, track.kind == AnimationClip::Kind::Bool);
        // Unchanged values are skipped, so other code may move the property while the clip holds
        // still. Entering a state forces a write, because the previous state may have left
        // something else there.
        if (!force && b.written && v == b.last) continue;
        // Recorded before the setter runs, because the setter can re-enter the animator and change
        // the bindings.
        b.last = v;
        b.written = true;
        switch (track.kind) {
            case AnimationClip::Kind::Float:
                std::get<0>(track.set)(*go, v[0]);
                break;
            case AnimationClip::Kind::Vector2:
                std::get<1>(track.set)(*go, Vector2{v[0], v[1]});
                break;
            case AnimationClip::Kind::Vector3:
                std::get<2>(track.set)(*go, Vector3{v[0], v[1], v[2]});
                break;
            case AnimationClip::Kind::Color:
                std::get<3>(track.set)(*go, Color{v[0], v[1], v[2], v[3]});
                break;
            case AnimationClip::Kind::Bool:
                std::get<4>(track.set)(*go, v[0] > 0.5f);
                break;
        }
        if (_entries != entries) return;  // a setter switched the animator off
    }
}

void Animator::FireEvents(const AnimationClip& c, float from, float to, bool fromEntry) {
    if (c._events.empty()) return;
    float len = c.length();
    int entries = _entries;
    Ref<Animator> self(this);
    // An event may switch state, disable or destroy the animator: then the rest are not due.
    auto stillHere = [&] { return self && _entries == entries && isActiveAndEnabled(); };
    // The span excludes its start and includes its end, so an event landing exactly on a frame
    // fires once: steps of 0.1 to 0.2 and 0.2 to 0.3 fire an event at 0.2 in the first only. On
    // entry no earlier step covered the start, so it is included. A clock running backwards makes
    // nothing due.
    auto due = [&](float at, bool firstPass) {
        return (fromEntry && firstPass ? at >= from : at > from) && at <= to;
    };
    if (len <= 0.f || !c.loop()) {
        float end = len <= 0.f ? 0.f : len;
        // All events of a clip without length fire together, in the step that follows entry.
        if (len <= 0.f && !fromEntry) return;
        for (auto& e : c._events) {
            // An event set later than an explicit length is pulled back to the end: one at 3 in a
            // clip of length 2 fires at 2.
            float at = std::min(e.At(end), end);
            if (len > 0.f && !due(at, true)) continue;
            Fire(e, c);
            if (!stillHere()) return;
        }
        return;
    }
    // A loop fires each event once per pass it crosses; a huge step is capped at a few passes.
    auto first = static_cast<long>(std::floor(from / len));
    auto last = std::min(static_cast<long>(std::floor(to / len)), first + 8);
    for (long pass = first; pass <= last; ++pass)
        for (auto& e : c._events) {
            if (!due(static_cast<float>(pass) * len + e.At(len), pass == first)) continue;
            Fire(e, c);
            if (!stillHere()) return;
        }
}

// Calls the event's function, or every live handler under its name. Advance's hold on the
// controller keeps `e` and `clip` valid even if a callback replaces it.
void Animator::Fire(const AnimationClip::ClipEvent& e, const AnimationClip& clip) {
    if (e.fn) e.fn(*this);
    if (e.name.empty()) return;
    auto it = _handlers.find(e.name);
    bool heard = false;
    if (it != _handlers.end()) {
        auto& list = it->second;
        std::erase_if(list, [](const Handler& h) { return h.owned && !h.owner; });
        // Index loop: a handler may add handlers while we call it.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].owned && !list[i].owner) continue;
            heard = true;
            auto fn = list[i].fn;
            (*fn)();
        }
    }
    // A name without a receiver is reported once per animator, whichever clip it comes from, so a
    // looping clip does not flood the log.
    if (heard ||
        std::find(_warnedEvents.begin(), _warnedEvents.end(), e.name) != _warnedEvents.end())
        return;
    _warnedEvents.push_back(e.name);
    Log("AnimationEvent '" + e.name + "' on clip '" + clip.name() + "' has no receiver");
}

}  // namespace zv
