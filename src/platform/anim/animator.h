// Animation state machines: clips of keyframe tracks and timed events, switched by triggers
// and bools. No blending between states, no curves beyond linear keys, no humanoid rigs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {

class Animator;
class World;

template <class T>
struct Key {
    float time;
    T value;
};

// A clip: keyframe tracks on objects found by path from the animator's object ("" is the
// object itself, "Hand/Finger" a grandchild), events at times, and optionally tweens started
// when its state is entered (killed when the state is left). Values between keys are linear;
// bool tracks hold the last key's value.
class AnimationClip {
  public:
    template <class T>
    using Setter = std::function<void(GameObject&, T)>;

    // A negative length means: as long as its last key or timed event.
    explicit AnimationClip(std::string name = {}, float length = -1.f)
        : _name(std::move(name)), _length(length) {}

    AnimationClip& Length(float seconds) {
        _length = seconds;
        return *this;
    }
    AnimationClip& Loop(bool loop = true) {
        _loop = loop;
        return *this;
    }

    // T is float, Vector2, Vector3, Color or bool, named at the call: Curve<float>(...).
    template <class T>
    AnimationClip& Curve(std::string path, std::type_identity_t<Setter<T>> set,
                         std::vector<Key<std::type_identity_t<T>>> keys);

    // Tracks for the usual properties.
    AnimationClip& LocalPosition(std::string path, std::vector<Key<Vector3>> keys);
    AnimationClip& LocalScale(std::string path, std::vector<Key<Vector3>> keys);
    AnimationClip& LocalEulerAngles(std::string path, std::vector<Key<Vector3>> keys);
    AnimationClip& AnchoredPosition(std::string path, std::vector<Key<Vector2>> keys);
    AnimationClip& SizeDelta(std::string path, std::vector<Key<Vector2>> keys);
    AnimationClip& Active(std::string path, std::vector<Key<bool>> keys);
    // Colour or opacity of the first component C on the object (Image, CanvasGroup, ...).
    template <Colored C>
    AnimationClip& ColorOf(std::string path, std::vector<Key<Color>> keys) {
        return Curve<Color>(
            std::move(path),
            [](GameObject& go, Color c) {
                if (C* comp = go.GetComponent<C>()) detail::SetColor(*comp, c);
            },
            std::move(keys));
    }
    template <Fadable C>
    AnimationClip& AlphaOf(std::string path, std::vector<Key<float>> keys) {
        return Curve<float>(
            std::move(path),
            [](GameObject& go, float a) {
                if (C* comp = go.GetComponent<C>()) detail::SetAlpha(*comp, a);
            },
            std::move(keys));
    }

    // A named event goes to the handlers registered on the animator under that name; a
    // function event gets the animator itself. Events fire once per pass through the clip.
    AnimationClip& Event(float time, std::string name);
    AnimationClip& Event(float time, std::function<void(Animator&)> fn);
    AnimationClip& EventAtEnd(std::string name);
    AnimationClip& EventAtEnd(std::function<void(Animator&)> fn);

    AnimationClip& OnEnter(std::function<Tween(Animator&)> startTween);

    const std::string& name() const { return _name; }
    float length() const;
    bool loop() const { return _loop; }

  private:
    friend class Animator;
    friend class AnimatorController;
    enum class Kind { Float, Vector2, Vector3, Color, Bool };
    struct Track {
        std::string path;
        Kind kind;
        std::vector<float> times;
        std::vector<std::array<float, 4>> values;
        std::variant<Setter<float>, Setter<Vector2>, Setter<Vector3>, Setter<Color>, Setter<bool>>
            set;
    };
    struct ClipEvent {
        float time;
        bool atEnd;
        std::string name;
        std::function<void(Animator&)> fn;
        float At(float length) const { return atEnd ? length : time; }
    };

    std::string _name;
    float _length;
    bool _loop = false;
    std::vector<Track> _tracks;
    std::vector<ClipEvent> _events;
    std::function<Tween(Animator&)> _onEnter;
};

// A condition on a parameter: a trigger that is set, or a bool that is true / false.
struct Condition {
    enum class Kind { Trigger, If, IfNot };
    Kind kind;
    std::string param;
    static Condition Trigger(std::string name) { return {Kind::Trigger, std::move(name)}; }
    static Condition If(std::string name) { return {Kind::If, std::move(name)}; }
    static Condition IfNot(std::string name) { return {Kind::IfNot, std::move(name)}; }
};

// The shared definition of a state machine; many animators can run one controller.
class AnimatorController {
  public:
    // Transitions from ANY_STATE are checked first, whatever state is playing.
    static inline const std::string ANY_STATE = "*";

    class Builder {
      public:
        // The first state added is the default one unless Default names another.
        Builder& State(std::string name, AnimationClip clip, float speed = 1.f);
        Builder& Default(std::string name);
        Builder& Trigger(std::string name);
        Builder& Bool(std::string name, bool initial = false);
        // All conditions must hold, and with an exit time the state must have played that
        // fraction of its clip (1 = its end). Parameters named here are declared on the way.
        Builder& Transition(std::string from, std::string to, std::vector<Condition> conditions,
                            std::optional<float> exitTime = std::nullopt,
                            bool canTransitionToSelf = true);
        Builder& OnTrigger(std::string trigger, std::string from, std::string to) {
            return Transition(std::move(from), std::move(to),
                              {Condition::Trigger(std::move(trigger))});
        }
        Builder& OnBool(std::string param, bool value, std::string from, std::string to) {
            Condition c =
                value ? Condition::If(std::move(param)) : Condition::IfNot(std::move(param));
            return Transition(std::move(from), std::move(to), {std::move(c)});
        }
        // Leaves `from` once its clip has played to the end (or `exitTime` of it).
        Builder& AtEnd(std::string from, std::string to, float exitTime = 1.f) {
            return Transition(std::move(from), std::move(to), {}, exitTime);
        }
        // Unknown state names in transitions are diagnostic lines and the transition is dropped.
        std::shared_ptr<const AnimatorController> Build();

      private:
        std::shared_ptr<AnimatorController> _c = std::make_shared<AnimatorController>();
        std::string _default;
        struct PendingTransition {
            std::string from, to;
            std::vector<Condition> conditions;
            std::optional<float> exitTime;
            bool toSelf;
        };
        std::vector<PendingTransition> _transitions;
    };

    int StateIndex(std::string_view name) const;
    int ParamIndex(std::string_view name) const;
    std::size_t stateCount() const { return _states.size(); }

  private:
    friend class Animator;
    struct StateDef {
        std::string name;
        AnimationClip clip;
        float speed;
        std::size_t firstTrack = 0;  // where its clip's bindings start on each animator
    };
    enum class ParamKind { Trigger, Bool };
    struct Param {
        std::string name;
        ParamKind kind;
        bool initial;
    };
    struct Cond {
        int param;
        Condition::Kind kind;
    };
    struct TransitionDef {
        int from;  // -1: any state
        int to;
        std::vector<Cond> conditions;
        std::optional<float> exitTime;
        bool toSelf;
    };
    int DeclareParam(const std::string& name, ParamKind kind, bool initial);

    std::vector<StateDef> _states;
    std::vector<Param> _params;
    std::vector<TransitionDef> _transitions;
    int _defaultState = 0;
    std::size_t _trackCount = 0;
};

// Runs a controller on its object in the animator phase. A disabled animator writes nothing,
// so the object keeps its last frame; enabling it again starts from the default state with
// the default parameters unless keepStateOnDisable is set. A property is written when its
// clip value changes or a state is entered, so a value held at a clip's end does not fight a
// tween started afterwards.
class Animator : public Behaviour {
    friend class AnimatorSystem;

  public:
    enum class UpdateMode { Normal, UnscaledTime };

    ~Animator() override;

    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    float speed = 1.f;
    UpdateMode updateMode = UpdateMode::Normal;
    bool keepStateOnDisable = false;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Switches to the state at once; its clip plays from `normalizedTime`.
    void Play(std::string_view state, float normalizedTime = 0.f);

    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const;
    // Seconds of the current clip played, over its length (past 1 for loops and held ends).
    float normalizedTime() const;

    // Handlers for named clip events; dropped once `owner` is destroyed.
    void AddEventHandler(std::string name, Object* owner, std::function<void()> fn);

    // One step of the state machine; the animator phase calls it with the frame's time.
    void Advance(float dt);
    // True while a step would change nothing: the clip has played out and does not loop,
    // and no transition out of the state holds or waits for its exit time.
    bool Settled() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Binding {
        Ref<GameObject> object;
        bool warned = false;
        bool written = false;
        std::array<float, 4> last{};
    };
    struct Handler {
        Ref<Object> owner;
        bool owned;
        std::shared_ptr<std::function<void()>> fn;  // shared, so a call survives the list growing
    };
    void Reset();
    void Enter(int state, float normalizedTime);
    bool TryTransition();
    bool Holds(const AnimatorController::TransitionDef& t) const;
    void ApplyFrame(const AnimatorController::StateDef& def, bool force);
    void FireEvents(const AnimationClip& clip, float from, float to, bool fromEntry);
    void Fire(const AnimationClip::ClipEvent& e, const AnimationClip& clip);
    const AnimationClip* clip() const;
    int Param(std::string_view name, AnimatorController::ParamKind kind) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<uint8_t> _params;
    std::vector<Binding> _bindings;  // one per track of the controller's clips, in order
    std::map<std::string, std::vector<Handler>, std::less<>> _handlers;
    std::vector<std::string> _warnedEvents;
    int _state = -1;
    float _time = 0.f;
    bool _fresh = false;  // the state was just entered: events at its start are due
    int _entries =
        0;  // counts entries and resets, so a callback that switches state stops the rest
    Tween _stateTween;
    int _slot = -1;
};

// Registers the animator update with the world's animator phase. Animators in a world without
// it never advance.
void InstallAnimators(World& world);

}  // namespace zv
