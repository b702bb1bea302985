// Tweens: property animations over time, punch tweens, sequences, loops and awaiting them.
// No paths, shakes or speed-based durations; one update per frame in the tween phase.
#pragma once

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/anim/easing.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace zv {

class Transform;
class RectTransform;
class World;

enum class LoopType { Restart, Yoyo, Incremental };
// Fast turns each euler axis the short way; FastBeyond360 goes exactly as the numbers say.
enum class RotateMode { Fast, FastBeyond360 };

namespace detail {

// Shared state behind a tween handle. One frame's update moves `position` (seconds since the
// tween began, delay included) and applies the tween there; sequences move their children
// the same way, so leftover time flows from one step to the next without drift.
class TweenCore {
  public:
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0.f;
    float duration = 0.f;
    int loops = 1;  // -1: forever (once when nested)
    LoopType loopType = LoopType::Restart;
    EaseType ease = EaseType::OutQuad;
    EaseParams easeParams = DefaultEaseParams(EaseType::OutQuad);
    std::function<float(float)> customEase;
    bool realtime = false;
    bool relative = false;
    bool autoKill = true;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    float position = 0.f;
    int createdFrame = 0;
    bool playing = true;
    bool startupDone = false;
    bool startFired = false;
    bool complete = false;
    bool killed = false;
    bool nested = false;
    int completedLoops = 0;
    std::shared_ptr<TaskState<void>> task;

    bool Finished() const { return complete || killed; }
    bool Infinite() const { return loops < 0 && !nested; }
    // Delay plus every loop; only meaningful when not infinite.
    float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
    float EaseAt(float t) const;

    void Goto(float pos);
    void Step(float dt);
    void Kill();
    void Complete();
    void Rewind();
    virtual bool TargetsAlive() const { return !hasTarget || static_cast<bool>(target); }
    virtual bool MakeFrom(bool relativeFrom);
    virtual bool IsSequence() const { return false; }

  protected:
    // Captures start values; false when the target is gone.
    virtual bool Startup() = 0;
    // Applies the tween at `local` seconds into loop number `loop`.
    virtual void Evaluate(int loop, float local) = 0;
    virtual void BeginLoop(int) {}
    virtual void RewindValues();
    virtual void KillChildren() {}
    // Fraction of the loop for `local` seconds, running backwards on the way back of a yoyo.
    float Progress(int loop, float local) const;

  private:
    void CrossLoops(int fromLoop, int toLoop);
    bool Fire(const std::function<void()>& fn);
    void Finish();
};

class SequenceCore;

}  // namespace detail

// Handle to a tween or sequence; copies share the same tween. An empty handle ignores every
// call, so a helper that refused its arguments (null target) never needs a check.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    explicit operator bool() const { return static_cast<bool>(_core); }
    // Not killed (a completed tween that is kept alive with SetAutoKill(false) is active).
    bool IsActive() const { return _core && !_core->killed; }
    bool IsPlaying() const { return IsActive() && _core->playing && !_core->complete; }
    bool IsComplete() const { return _core && _core->complete; }
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return _core ? _core->position : 0.f; }

    // Kill stops at once (OnKill, no OnComplete); with `complete` it first jumps to the end.
    void Kill(bool complete = false) const;
    // Jumps to the end, firing what lies on the way; no effect on infinite loops.
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start values and playing again, delay included.
    void Restart() const;

    // Done when the tween completes or is killed.
    Task<> AsTask() const;
    struct Awaiter {
        std::shared_ptr<detail::TweenCore> core;
        bool await_ready() const { return !core || core->Finished(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            WaitCondition w;
            w.kind = WaitCondition::Kind::Predicate;
            w.predicate = [c = core] { return c->Finished(); };
            detail::Suspend(h, std::move(w));
        }
        void await_resume() const {}
    };
    Awaiter operator co_await() const { return Awaiter{_core}; }

    const std::shared_ptr<detail::TweenCore>& core() const { return _core; }

  protected:
    std::shared_ptr<detail::TweenCore> _core;
};

// Chainable settings shared by single tweens and sequences.
template <class Self>
class TweenSettings : public TweenHandle {
  public:
    using TweenHandle::TweenHandle;

    Self& SetEase(EaseType type) { return SetEase(type, DefaultEaseParams(type)); }
    Self& SetEase(EaseType type, float overshoot) {
        EaseParams p = DefaultEaseParams(type);
        p.overshoot = overshoot;
        return SetEase(type, p);
    }
    Self& SetEase(EaseType type, float amplitude, float period) {
        return SetEase(type, EaseParams{amplitude, period});
    }
    Self& SetEase(EaseType type, EaseParams params) {
        if (_core) {
            _core->ease = type;
            _core->easeParams = params;
            _core->customEase = nullptr;
        }
        return self();
    }
    // Any curve over [0, 1]; it should start at 0 and end at 1.
    Self& SetEase(std::function<float(float)> curve) {
        if (_core) _core->customEase = std::move(curve);
        return self();
    }
    Self& SetDelay(float seconds) {
        return Set(&detail::TweenCore::delay, seconds < 0.f ? 0.f : seconds);
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (_core) {
            _core->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
            _core->loopType = type;
        }
        return self();
    }
    // Real time: ignores the game time scale.
    Self& SetUpdate(bool realtime) { return Set(&detail::TweenCore::realtime, realtime); }
    // The target value becomes an offset from the start value.
    Self& SetRelative(bool relative = true) { return Set(&detail::TweenCore::relative, relative); }
    // Kept alive after completing (for Restart) when false.
    Self& SetAutoKill(bool autoKill) { return Set(&detail::TweenCore::autoKill, autoKill); }
    // Binds the tween to an object: it dies with it and KillTweensOf finds it by it.
    Self& SetTarget(Object* target) {
        if (_core) {
            _core->target = Ref<Object>(target);
            _core->hasTarget = target != nullptr;
        }
        return self();
    }
    Self& SetLink(Object* owner) { return SetTarget(owner); }
    Self& OnStart(std::function<void()> fn) {
        return Set(&detail::TweenCore::onStart, std::move(fn));
    }
    Self& OnUpdate(std::function<void()> fn) {
        return Set(&detail::TweenCore::onUpdate, std::move(fn));
    }
    Self& OnStepComplete(std::function<void()> fn) {
        return Set(&detail::TweenCore::onStepComplete, std::move(fn));
    }
    Self& OnComplete(std::function<void()> fn) {
        return Set(&detail::TweenCore::onComplete, std::move(fn));
    }
    Self& OnKill(std::function<void()> fn) {
        return Set(&detail::TweenCore::onKill, std::move(fn));
    }

  protected:
    Self& self() { return static_cast<Self&>(*this); }
    template <class V, class A>
    Self& Set(V detail::TweenCore::*field, A&& value) {
        if (_core) (*_core).*field = std::forward<A>(value);
        return self();
    }
};

class Tween : public TweenSettings<Tween> {
  public:
    using TweenSettings::TweenSettings;
    // Turns "to" into "from": the target jumps to the given value now and tweens back to where
    // it was. With `relative` the given value is an offset from where it is.
    Tween& From(bool relative = false);
};

// A timeline of tweens and callbacks. Append places after everything so far, Join at the
// same time as the last one placed, Insert at an absolute time.
class Sequence : public TweenSettings<Sequence> {
  public:
    using TweenSettings::TweenSettings;
    // A new, empty sequence; it starts with the next tween update like any tween. Give it the
    // component that runs it as `owner`, so its callbacks never outlive that component.
    static Sequence Create(Object* owner = nullptr);
    operator Tween() const { return Tween(_core); }  // NOLINT: a sequence is a tween

    Sequence& Append(const TweenHandle& tween);
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atTime, const TweenHandle& tween);
    Sequence& Prepend(const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& JoinCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

  private:
    detail::SequenceCore* seq() const;
};

// Values a tween can interpolate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// The generic core: any value read by `getter` and written by `setter`. Give it a target with
// SetTarget so it dies with what it animates.
template <TweenValue T>
Tween DOTo(std::type_identity_t<std::function<T()>> getter,
           std::type_identity_t<std::function<void(T)>> setter, T to, float duration);
// Calls `onValue` with a value going from `from` to `to`; touches nothing else.
Tween DOVirtualFloat(float from, float to, float duration, std::function<void(float)> onValue);

// Transform tweens; the target is the transform.
Tween DOMove(Transform* t, Vector3 to, float duration);
Tween DOMoveX(Transform* t, float to, float duration);
Tween DOMoveY(Transform* t, float to, float duration);
Tween DOLocalMove(Transform* t, Vector3 to, float duration);
Tween DOLocalMoveX(Transform* t, float to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOScale(Transform* t, float to, float duration);
Tween DOScale(Transform* t, Vector3 to, float duration);
Tween DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 euler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DOAnchorPos(RectTransform* t, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform* t, float to, float duration);
Tween DOAnchorPosY(RectTransform* t, float to, float duration);
Tween DOSizeDelta(RectTransform* t, Vector2 to, float duration);

// Punches swing from the start value towards start + punch and back, `vibrato` swings per
// second, each return swing `elasticity` (0..1) as far as the outward one, and end exactly
// on the start value. Position and scale are local; rotation punches about local axes.
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.f);
Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);
Tween DOPunchAnchorPos(RectTransform* t, Vector2 punch, float duration, int vibrato = 10,
                       float elasticity = 1.f);

// Colour and opacity of components: UI graphics (Image, Text: a `color` field), sprite
// renderers (color()/set_color), canvas groups (an `alpha` field). The target is the component.
template <class C>
concept HasColorAccessors = std::derived_from<C, Object> && requires(C& c, Color v) {
    { c.color() } -> std::convertible_to<Color>;
    c.set_color(v);
};
template <class C>
concept HasColorField = std::derived_from<C, Object> && requires(C& c) {
    { c.color } -> std::same_as<Color&>;
};
template <class C>
concept HasAlphaAccessors = std::derived_from<C, Object> && requires(C& c, float v) {
    { c.alpha() } -> std::convertible_to<float>;
    c.set_alpha(v);
};
template <class C>
concept HasAlphaField = std::derived_from<C, Object> && requires(C& c) {
    { c.alpha } -> std::same_as<float&>;
};
template <class C>
concept Colored = HasColorAccessors<C> || HasColorField<C>;
// Has an opacity of its own, or a colour whose alpha is the opacity.
template <class C>
concept Fadable = HasAlphaAccessors<C> || HasAlphaField<C> || Colored<C>;
// A material-like store of named floats, held by shared pointer.
template <class C>
concept HasFloatProperties = requires(C& c, const std::string& n, float v) {
    { c.GetFloat(n) } -> std::convertible_to<float>;
    c.SetFloat(n, v);
};

namespace detail {
Tween NullTarget(const char* helper);

template <Colored C>
Color GetColor(C& c) {
    if constexpr (HasColorField<C>)
        return c.color;
    else
        return Color(c.color());
}
template <Colored C>
void SetColor(C& c, Color v) {
    if constexpr (HasColorField<C>)
        c.color = v;
    else
        c.set_color(v);
}
template <Fadable C>
float GetAlpha(C& c) {
    if constexpr (HasAlphaField<C>)
        return c.alpha;
    else if constexpr (HasAlphaAccessors<C>)
        return static_cast<float>(c.alpha());
    else
        return GetColor(c).a;
}
template <Fadable C>
void SetAlpha(C& c, float a) {
    if constexpr (HasAlphaField<C>)
        c.alpha = a;
    else if constexpr (HasAlphaAccessors<C>)
        c.set_alpha(a);
    else
        SetColor(c, GetColor(c).WithAlpha(a));
}
}  // namespace detail

template <Colored C>
Tween DOColor(C* target, Color to, float duration) {
    if (!target) return detail::NullTarget("DOColor");
    Ref<C> r(target);
    return DOTo<Color>([r] { return detail::GetColor(*r); },
                       [r](Color c) { detail::SetColor(*r, c); }, to, duration)
        .SetTarget(target);
}

template <Fadable C>
Tween DOFade(C* target, float to, float duration) {
    if (!target) return detail::NullTarget("DOFade");
    Ref<C> r(target);
    return DOTo<float>([r] { return detail::GetAlpha(*r); },
                       [r](float a) { detail::SetAlpha(*r, a); }, to, duration)
        .SetTarget(target);
}

// A named float of a shared material. Materials are not scene objects: the tween stops writing
// once the material is gone, and SetTarget binds it to the component that shows it.
template <HasFloatProperties C>
Tween DOFloat(const std::shared_ptr<C>& material, std::string property, float to, float duration) {
    if (!material) return detail::NullTarget("DOFloat");
    std::weak_ptr<C> w = material;
    auto name = std::make_shared<const std::string>(std::move(property));
    return DOTo<float>(
        [w, name] {
            auto m = w.lock();
            return m ? static_cast<float>(m->GetFloat(*name)) : 0.f;
        },
        [w, name](float v) {
            if (auto m = w.lock()) m->SetFloat(*name, v);
        },
        to, duration);
}

// Kills the running tweens whose target is `target` (not tweens nested in sequences); returns
// how many. With `complete` they jump to their end first.
int KillTweensOf(const Object* target, bool complete = false);
// Whether a running (not paused, not finished) tween has `target` as its target.
bool IsTweening(const Object* target);
// Tweens the update will visit: running, paused and waiting to start.
int ActiveTweenCount();
void KillAllTweens();

// Registers the tween update with the world's tween phase. A tween made during a frame first
// moves in the next frame's update. Tweens made before this, or in a world without it, never run.
void InstallTweens(World& world);

}  // namespace zv
