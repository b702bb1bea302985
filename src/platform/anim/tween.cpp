/*
 * Animates values over time. The DO functions wrap accessors in a core and register it with the
 * manager of the current world, which steps its running root tweens from a frame hook. A step goes
 * through TweenCore::Goto, which settles delay, loops and callbacks and leaves the actual value to
 * the core's Evaluate. A tween adopted by a sequence leaves the manager and is moved by the
 * sequence through the same Goto. User callbacks may kill a tween at almost any point, so killed
 * is checked again after they run. InstallTweens has to come before tweens are made in a world.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/gameobject.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace zv {
namespace detail {
namespace {

// ---- the per-world update ----

class TweenManager {
  public:
    void Add(std::shared_ptr<TweenCore> core) { _pending.push_back(std::move(core)); }

    void Update() {
        // Joining comes first, so a tween made last frame takes its first step now, with this
        // frame's delta.
        JoinPending(Time::frameCount);
        float dt = Time::deltaTime, realDt = Time::unscaledDeltaTime;
        // New tweens go to _pending, so this list does not grow while we walk it.
        for (std::size_t i = 0; i < _active.size(); ++i) {
            // A raw pointer is enough: entries leave _active only in the erase below, after the
            // walk, even when a callback kills the tween.
            TweenCore* c = _active[i].get();
            if (c->killed || c->nested || !c->playing || c->complete) continue;
            c->Step(c->realtime ? realDt : dt);
        }
        // Paused and finished tweens stay listed so that they can be played or restarted. Nested
        // ones go, because their sequence holds its own reference and moves them from now on;
        // stepping them here too would advance them twice.
        std::erase_if(_active,
                      [](const std::shared_ptr<TweenCore>& c) { return c->killed || c->nested; });
    }

    // Tweens waiting to join or still running need frames; paused and finished ones do not.
    bool Busy() const {
        // Even a paused or killed tween counts while it waits, since it takes an Update to move it
        // on or drop it.
        if (!_pending.empty()) return true;
        return std::any_of(_active.begin(), _active.end(), [](const std::shared_ptr<TweenCore>& c) {
            return !c->killed && !c->nested && c->playing && !c->complete;
        });
    }

    // Visits every root tween, waiting or running; `fn` may make or kill tweens.
    template <class Fn>
    void ForEachRoot(Fn&& fn) {
        for (auto* list : {&_active, &_pending})
            for (std::size_t i = 0; i < list->size(); ++i) {
                // The copy keeps the tween alive during fn, and the index with a fresh size check
                // each round survives _pending growing and reallocating when fn makes a tween.
                std::shared_ptr<TweenCore> c = (*list)[i];
                if (!c->killed && !c->nested) fn(c);
            }
    }

  private:
    // Tweens made during an earlier frame join now; those made this frame wait for the next.
    void JoinPending(int frame) {
        // Compacts in place and keeps the order: with frames 4, 5, 4 waiting at frame 5, the first
        // and third join and the second moves to slot 0.
        std::size_t keep = 0;
        for (auto& c : _pending) {
            if (c->createdFrame < frame)
                _active.push_back(std::move(c));
            else
                _pending[keep++] = std::move(c);
        }
        _pending.resize(keep);
    }

    std::vector<std::shared_ptr<TweenCore>> _active;
    std::vector<std::shared_ptr<TweenCore>> _pending;
};

// The world pointer serves as a key for comparison and is not followed. The weak reference lets a
// manager die with its world while its entry stays behind until the next InstallTweens.
struct Installed {
    World* world;
    std::weak_ptr<TweenManager> manager;
};
std::vector<Installed>& Registry() {
    static std::vector<Installed> r;
    return r;
}

TweenManager* CurrentManager() {
    if (!World::Exists()) return nullptr;
    World* w = &World::Current();
    for (auto& e : Registry())
        if (e.world == w)
            if (auto m = e.manager.lock()) return m.get();
    return nullptr;
}

void Register(const std::shared_ptr<TweenCore>& core) {
    // JoinPending compares this stamp with the current frame, so it has to be set before the tween
    // is added.
    core->createdFrame = Time::frameCount;
    if (TweenManager* m = CurrentManager()) {
        m->Add(core);
        return;
    }
    Log("Tweens are not installed in this world; a tween was made that will not run");
}

// ---- value arithmetic ----

template <class T>
T Minus(T a, T b) {
    return a - b;
}
// Chosen over the template for Color, so the difference is taken channel by channel, alpha
// included, and may be negative.
Color Minus(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

// ---- single-value tweens ----

// A tween of one value read and written through accessors.
template <TweenValue T>
class ValueTweener : public TweenCore {
  public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T to{};

    bool MakeFrom(bool relativeFrom) override {
        // Once started, the ends are fixed and can no longer be swapped.
        if (startupDone || !TargetsAlive()) return false;
        T current = getter();
        // The given value becomes the start and the current one the end. With the value at 10 and
        // to = 4, the tween runs from 4 to 10, or from 14 to 10 when relative.
        start = relativeFrom ? current + to : to;
        SetEnds(start, current);
        // Makes Goto skip Startup, which would read the value again and overwrite these ends.
        startupDone = true;
        // Applied at once, so the target does not show its old value until the first step or
        // through a delay.
        setter(start);
        return true;
    }

  protected:
    bool Startup() override {
        if (!TargetsAlive()) return false;
        // Read when the tween really begins, after its delay, so changes made to the value before
        // then are respected.
        T current = getter();
        SetEnds(current, relative ? current + to : to);
        return true;
    }
    void Evaluate(int loop, float local) override {
        float e = EaseAt(Progress(loop, local));
        // An incremental tween adds the whole change once per finished loop: start 0, change 5,
        // loop 2 and e = 0.4 give 0 + 5 * 2.4 = 12.
        int lap = loopType == LoopType::Incremental ? loop : 0;
        // Sets the exact end, since start + change * 1 can differ from it by rounding.
        if (lap == 0 && e == 1.f) return setter(end);
        if (lap == 0 && e == 0.f) return setter(start);
        setter(start + change * (e + static_cast<float>(lap)));
    }

  private:
    void SetEnds(T from, T target) {
        start = from;
        end = target;
        change = Minus(end, start);
    }
    T start{}, end{}, change{};
};

// Rotations tween euler angles and land exactly on the start or end orientation.
class RotationTweener : public TweenCore {
  public:
    std::function<Quaternion()> getRotation;
    std::function<void(Quaternion)> setRotation;
    Vector3 toEuler;
    RotateMode mode = RotateMode::Fast;

    bool MakeFrom(bool relativeFrom) override {
        if (startupDone || !TargetsAlive()) return false;
        // Keeps the orientation itself, so the tween ends on what was read and not on a round trip
        // through euler angles.
        _endQ = getRotation();
        Vector3 current = _endQ.eulerAngles();
        _start = relativeFrom ? current + toEuler : toEuler;
        // Fast mode picks angles for the current orientation that lie the short way round from the
        // new start.
        _end = mode == RotateMode::Fast ? Shortest(_start, current) : current;
        _startQ = Quaternion::Euler(_start);
        startupDone = true;
        setRotation(_startQ);
        return true;
    }

  protected:
    bool Startup() override {
        if (!TargetsAlive()) return false;
        _startQ = getRotation();
        _start = _startQ.eulerAngles();
        if (relative)
            _end = _start + toEuler;
        else
            _end = mode == RotateMode::Fast ? Shortest(_start, toEuler) : toEuler;
        // Land on the orientation asked for, not on its equivalent a turn away.
        _endQ = Quaternion::Euler(mode == RotateMode::Fast && !relative ? toEuler : _end);
        return true;
    }
    void Evaluate(int loop, float local) override {
        float e = EaseAt(Progress(loop, local));
        int lap = loopType == LoopType::Incremental ? loop : 0;
        if (lap == 0 && e == 1.f) return setRotation(_endQ);
        if (lap == 0 && e == 0.f) return setRotation(_startQ);
        // Blends the angles and not the quaternions, because a quaternion blend could not show a
        // turn of 720 degrees.
        setRotation(Quaternion::Euler(_start + (_end - _start) * (e + static_cast<float>(lap))));
    }

  private:
    static Vector3 Shortest(Vector3 from, Vector3 to) {
        return {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
                from.z + Mathf::DeltaAngle(from.z, to.z)};
    }
    Vector3 _start, _end;
    Quaternion _startQ, _endQ;
};

// Offsets composed onto a captured start value.
Vector3 Compose(Vector3 start, Vector3 offset) {
    return start + offset;
}
Vector2 Compose(Vector2 start, Vector3 offset) {
    return start + Vector2(offset);
}
// Quaternion products do not commute, so the start has to stay on the left for the offset to be
// applied relative to it.
Quaternion Compose(Quaternion start, Vector3 offset) {
    return start * Quaternion::Euler(offset);
}

// A punch: a chain of swings of decaying strength, each eased on its own, the last one back
// to a zero offset, so the value ends exactly where it started.
template <class S>
class PunchTweener : public TweenCore {
  public:
    std::function<S()> getter;
    std::function<void(S)> setter;

    // Call once, after duration is set: the number of swings depends on it, and the lists are
    // appended to without being cleared.
    void Build(Vector3 punch, int vibrato, float elasticity) {
        elasticity = Mathf::Clamp01(elasticity);
        float strength = punch.magnitude();
        // Vibrato counts swings per second. Vibrato 10 over 0.5 seconds gives 5; the minimum of 2
        // leaves one swing out and one back.
        int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
        // For a punch of length 10 in 5 swings the strength falls by 2 each time: offsets of 10, 8
        // backwards, 6, 4 backwards, then 0, with the backward ones scaled by elasticity.
        float decay = strength / static_cast<float>(swings);
        float weightSum = 0.f;
        for (int i = 0; i < swings; ++i) weightSum += static_cast<float>(i + 1);
        float elapsed = 0.f;
        for (int i = 0; i < swings; ++i) {
            // Later swings are smaller and slower: each lasts in proportion to its index.
            elapsed += static_cast<float>(i + 1) / weightSum;
            // The last end is set to 1 outright, so a rounded sum cannot leave a gap after it.
            // Five swings end at 1/15, 3/15, 6/15, 10/15 and 1.
            _ends.push_back(i == swings - 1 ? 1.f : elapsed);
            if (i == swings - 1)
                _offsets.push_back(Vector3::zero());
            else if (i == 0)
                _offsets.push_back(punch);
            else if (i % 2 != 0)
                _offsets.push_back(-ClampMagnitude(punch, strength * elasticity));
            else
                _offsets.push_back(ClampMagnitude(punch, strength));
            strength -= decay;
        }
    }

  protected:
    bool Startup() override {
        if (!TargetsAlive()) return false;
        _start = getter();
        return true;
    }
    void Evaluate(int loop, float local) override {
        Vector3 offset = OffsetAt(Progress(loop, local));
        // Writes the captured start itself, so composing with a zero offset cannot add rounding.
        if (offset == Vector3::zero()) return setter(_start);
        setter(Compose(_start, offset));
    }

  private:
    static Vector3 ClampMagnitude(Vector3 v, float max) {
        float m = v.magnitude();
        // Shortens only; a vector already within the limit is returned unchanged. The second test
        // guards the division.
        return m > max && m > 0.f ? v * (max / m) : v;
    }
    Vector3 OffsetAt(float p) const {
        if (p <= 0.f || p >= 1.f) return Vector3::zero();
        float segStart = 0.f;
        for (std::size_t i = 0; i < _ends.size(); ++i) {
            if (p < _ends[i]) {
                // A swing sets out from where the previous one ended, and the first from no offset
                // at all.
                Vector3 from = i == 0 ? Vector3::zero() : _offsets[i - 1];
                // The divisor is positive, because p lies at or after segStart and before this
                // end.
                float e = EaseAt((p - segStart) / (_ends[i] - segStart));
                return from + (_offsets[i] - from) * e;
            }
            segStart = _ends[i];
        }
        return Vector3::zero();
    }
    std::vector<float> _ends;  // normalised end time of each swing
    std::vector<Vector3> _offsets;
    S _start{};
};

}  // namespace

// ---- the shared timing of every tween ----

float TweenCore::EaseAt(float t) const {
    // A custom curve gets a clamped t, but its result is used as it comes, including at both ends.
    if (customEase) return customEase(Mathf::Clamp01(t));
    return Ease(ease, t, easeParams);
}

bool TweenCore::MakeFrom(bool) {
    // The default for cores without a single value to swap, such as punches and sequences; From()
    // then logs.
    return false;
}

float TweenCore::Progress(int loop, float local) const {
    // Without a duration the tween counts as being at its end, which avoids dividing by zero.
    float p = duration > 0.f ? local / duration : 1.f;
    // Odd yoyo loops run backwards, so a tween with 2 loops finishes on its start value.
    return loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.f - p : p;
}

bool TweenCore::Fire(const std::function<void()>& fn) {
    if (fn) fn();
    // False means the callback killed the tween and the caller must stop touching it.
    return !killed;
}

void TweenCore::Step(float dt) {
    if (!TargetsAlive()) {
        // A lost target kills the tween without completing it: onKill runs, onComplete does not.
        Kill();
        return;
    }
    Goto(position + dt);
}

// Moves the tween to an absolute time that counts from the start of its delay, firing what lies
// between. The manager gets here through Step, sequences call it directly, and Complete uses it to
// jump to the end.
void TweenCore::Goto(float pos) {
    if (killed) return;
    bool infinite = Infinite();
    float span = Span();
    pos = std::max(pos, 0.f);
    if (!infinite) pos = std::min(pos, span);
    // A sequence keeps sending its finished children past their end; this stops them from firing
    // their callbacks again.
    if (complete && !infinite && pos >= span) return;
    float prev = position;
    // Stored before any callback runs, so callbacks see the new position.
    position = pos;
    if (pos < delay) {
        // Only a rewinding parent sends a tween back into its delay.
        if (startupDone && prev > pos) {
            complete = false;
            Evaluate(0, 0.f);
        }
        return;
    }
    if (!startupDone) {
        // Start values are read only once the delay is over. The flag is set after success, so a
        // failed startup never leaves half-read ends in use.
        if (!Startup()) return Kill();
        startupDone = true;
    }
    if (!startFired) {
        // Set before the callback and not cleared by Rewind, so onStart fires once, even across
        // restarts.
        startFired = true;
        if (!Fire(onStart)) return;
    }
    bool done = !infinite && pos >= span;
    int lastLoop = infinite ? INT_MAX : std::max(loops, 1) - 1;
    // Stays this way for a zero duration, where time cannot be divided into loops: when done, the
    // loops are crossed in one go.
    int loop = done ? lastLoop : 0, prevLoop = 0;
    float local = 0.f;
    if (duration > 0.f) {
        auto loopAt = [&](float t) {
            return static_cast<int>(
                std::min(std::floor(t / duration), static_cast<float>(lastLoop)));
        };
        float t = pos - delay;
        // With delay 0.5, duration 1 and 3 loops, moving from 1.4 to 2.7 gives t = 2.2, loop 2 and
        // local 0.2, while prevLoop is 0, so loops 0 and 1 are crossed.
        loop = done ? lastLoop : loopAt(t);
        prevLoop = loopAt(std::max(prev - delay, 0.f));
        // When done, the exact duration is used, so that progress is exactly 1 and the curve lands
        // on its end.
        local = done ? duration : t - static_cast<float>(loop) * duration;
    }
    // Only forward moves cross loops; going back fires no step callbacks.
    if (loop > prevLoop) {
        CrossLoops(prevLoop, loop);
        if (killed) return;
    }
    // Cleared before Evaluate because a parent may be taking a finished tween back into its range.
    complete = false;
    Evaluate(loop, local);
    // Evaluate can run user code through a setter or a child of a sequence, so killed is checked
    // before onUpdate as well.
    if (killed || !Fire(onUpdate)) return;
    if (done) return Finish();
    // Keep an endless tween's clock small; an even number of laps keeps yoyo direction.
    if (infinite && loop >= 2 && loopType != LoopType::Incremental)
        position -= static_cast<float>(loop / 2 * 2) * duration;
}

void TweenCore::CrossLoops(int fromLoop, int toLoop) {
    for (int l = fromLoop; l < toLoop; ++l) {
        // Each loop passed is played to its end even if one long frame skips several, so a
        // sequence still fires the callbacks in it. The last loop is not handled here; Finish
        // reports it.
        Evaluate(l, duration);
        if (killed) return;
        completedLoops = l + 1;
        if (!Fire(onStepComplete)) return;
        // Comes after the step callback, as a sequence resets its children here for the next loop.
        BeginLoop(l + 1);
        if (killed) return;
    }
}

void TweenCore::Finish() {
    // Set before the callbacks, so code they call already sees the tween as finished.
    complete = true;
    completedLoops = std::max(loops, 1);
    if (task) task->done = true;
    if (!Fire(onStepComplete) || !Fire(onComplete)) return;
    // A nested tween is kept even with autoKill, since its sequence may rewind it for another
    // loop.
    if (!nested && autoKill) Kill();
}

void TweenCore::Kill() {
    if (killed) return;
    // The flag goes up before any callback, so a Kill from within onKill or from a child returns
    // at once.
    killed = true;
    playing = false;
    KillChildren();
    // Also done for a killed tween, so that code waiting on the task is not left waiting.
    if (task) task->done = true;
    if (!onKill) return;
    // Moving the callback out lets go of what it captured once it has run, which may include a
    // handle to this very tween.
    auto fn = std::move(onKill);
    fn();
}

void TweenCore::Complete() {
    // An endless tween has no end to jump to, so it is left as it is.
    if (killed || Infinite() || complete) return;
    Goto(Span());
}

void TweenCore::Rewind() {
    // Before startup no start value has been read, so there would be nothing to restore.
    if (startupDone) RewindValues();
    position = 0.f;
    complete = false;
    completedLoops = 0;
    // A task already done cannot serve a second run; the next AsTask makes a new one. A task still
    // pending is kept, and its waiters wait for the restarted run.
    if (task && task->done) task.reset();
}

void TweenCore::RewindValues() {
    Evaluate(0, 0.f);
}

// ---- sequences ----

class SequenceCore : public TweenCore {
  public:
    // Holds either a tween or a callback; Run tests callback first and otherwise uses tween.
    struct Item {
        float start;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    SequenceCore() {
        // Linear keeps the timeline itself unwarped, so children show just their own curves.
        ease = EaseType::Linear;
        easeParams = DefaultEaseParams(EaseType::Linear);
    }
    bool IsSequence() const override { return true; }
    bool TargetsAlive() const override {
        if (!TweenCore::TargetsAlive()) return false;
        // One child with a lost target is enough to end the whole sequence at its next step.
        return std::all_of(items.begin(), items.end(),
                           [](const Item& i) { return !i.tween || i.tween->TargetsAlive(); });
    }
    bool Contains(const TweenCore* other) const {
        for (auto& i : items)
            if (i.tween &&
                (i.tween.get() == other ||
                 (i.tween->IsSequence() && static_cast<SequenceCore&>(*i.tween).Contains(other))))
                return true;
        return false;
    }

    // Keeps items ordered by start time; equal starts keep the order they were added in.
    void Place(float at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
        auto it = std::upper_bound(items.begin(), items.end(), at,
                                   [](float a, const Item& i) { return a < i.start; });
        items.insert(it, Item{at, std::move(tween), std::move(callback)});
    }
    void Shift(float by) {
        for (auto& i : items) i.start += by;
        // Moves along too, so a later Join still lines up with the same item.
        lastInsert += by;
        duration += by;
    }

    std::vector<Item> items;
    float lastInsert = 0.f;

  protected:
    bool Startup() override { return TargetsAlive(); }
    void Evaluate(int loop, float local) override {
        float p = loopType == LoopType::Yoyo && loop % 2 == 1 ? duration - local : local;
        if (duration > 0.f && (ease != EaseType::Linear || customEase))
            p = EaseAt(p / duration) * duration;
        Run(_cursor, p);
        _cursor = p;
    }
    void BeginLoop(int) override {
        // A yoyo loop walks back from where it stands, so its children must keep their state.
        if (loopType != LoopType::Yoyo) RewindValues();
    }
    void RewindValues() override {
        // Latest first: when two steps move the same value, the earlier one restores its start
        // last and the value ends up where the sequence found it. Children that never started are
        // skipped, having no start to restore.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->tween && it->tween->startupDone) it->tween->Rewind();
        _cursor = -1.f;
    }
    void KillChildren() override {
        // The children are not in the manager's list, so nothing else would end them with their
        // sequence.
        for (auto& i : items)
            if (i.tween) i.tween->Kill();
    }

  private:
    // Moves the timeline from `from` to `to`; callbacks fire when passed, in time order.
    void Run(float from, float to) {
        if (to >= from) {
            for (std::size_t n = 0; n < items.size(); ++n) {
                Item& i = items[n];
                // Items are sorted by start, so no later one can be due either.
                if (i.start > to) break;
                if (i.callback) {
                    // Strictly before, so a callback at the cursor does not fire twice. One at
                    // time 0 still fires in a fresh loop, because the cursor then stands at -1.
                    if (from < i.start) i.callback();
                } else {
                    // Past its end (the same sum that placed it) a step is told so outright,
                    // so rounding in `to - start` never leaves it a hair short.
                    bool past = to >= duration || to >= i.start + i.tween->Span();
                    // The child clamps the huge value to its own span, and ignores it if already
                    // complete.
                    i.tween->Goto(past ? std::numeric_limits<float>::max() : to - i.start);
                }
                // Any child or callback may have killed this sequence.
                if (killed) return;
            }
            return;
        }
        // Going backwards, later items are undone first.
        for (std::size_t n = items.size(); n-- > 0;) {
            Item& i = items[n];
            if (i.start > from) continue;
            if (i.callback) {
                // The start itself counts but the cursor does not, so on a yoyo turn a callback at
                // the very end fires once and not again on the way back.
                if (to <= i.start && i.start < from) i.callback();
            } else {
                // Negative for a step not yet reached on the way back; Goto clamps it to 0, which
                // puts the child on its start value.
                i.tween->Goto(to - i.start);
            }
            if (killed) return;
        }
    }

    float _cursor = -1.f;  // timeline time reached in this loop; below 0 before it began
};

Tween NullTarget(const char* helper) {
    Log(std::string(helper) + ": no target to tween");
    return Tween();
}

namespace {

template <class Core>
std::shared_ptr<Core> Make(float duration) {
    auto c = std::make_shared<Core>();
    // A negative duration is treated as instant.
    c->duration = std::max(duration, 0.f);
    return c;
}

Tween Start(const std::shared_ptr<TweenCore>& core, Object* target) {
    if (target) {
        core->target = Ref<Object>(target);
        // Targets checks this first, so a tween without a target is not matched by KillTweensOf or
        // IsTweening.
        core->hasTarget = true;
    }
    Register(core);
    return Tween(core);
}

template <TweenValue T>
Tween Value(Object* target, std::function<T()> getter, std::function<void(T)> setter, T to,
            float duration) {
    auto c = Make<ValueTweener<T>>(duration);
    c->getter = std::move(getter);
    c->setter = std::move(setter);
    c->to = to;
    return Start(c, target);
}

Tween Rotation(Transform* t, bool local, Vector3 euler, float duration, RotateMode mode) {
    if (!t) return NullTarget(local ? "DOLocalRotate" : "DORotate");
    Ref<Transform> r(t);
    auto c = Make<RotationTweener>(duration);
    if (local) {
        c->getRotation = [r] { return r->localRotation(); };
        c->setRotation = [r](Quaternion q) { r->set_localRotation(q); };
    } else {
        c->getRotation = [r] { return r->rotation(); };
        c->setRotation = [r](Quaternion q) { r->set_rotation(q); };
    }
    c->toEuler = euler;
    c->mode = mode;
    return Start(c, t);
}

template <class S>
Tween Punch(Object* target, std::function<S()> getter, std::function<void(S)> setter, Vector3 punch,
            float duration, int vibrato, float elasticity) {
    auto c = Make<PunchTweener<S>>(duration);
    c->getter = std::move(getter);
    c->setter = std::move(setter);
    // Has to follow Make, which sets the duration that Build reads.
    c->Build(punch, vibrato, elasticity);
    return Start(c, target);
}

}  // namespace
}  // namespace detail

// ---- handles ----

float TweenHandle::Duration(bool includeLoops) const {
    if (!_core) return 0.f;
    if (!includeLoops) return _core->duration;
    if (_core->Infinite()) return std::numeric_limits<float>::infinity();
    // Counts the loops but not the delay.
    return _core->duration * static_cast<float>(std::max(_core->loops, 1));
}

namespace {
// The common gate for handles: an empty or killed tween is ignored quietly, a nested one is
// refused with a log, as moving it alone would put it out of step with its sequence.
bool Controllable(const std::shared_ptr<detail::TweenCore>& c) {
    if (!c || c->killed) return false;
    if (!c->nested) return true;
    Log("A tween inside a sequence is controlled through its sequence");
    return false;
}
}  // namespace

void TweenHandle::Kill(bool complete) const {
    auto c = _core;  // a callback may drop this handle's reference
    if (!Controllable(c)) return;
    if (complete) c->Complete();
    // Does nothing if completing already killed the tween through autoKill.
    c->Kill();
}

void TweenHandle::Complete() const {
    auto c = _core;
    if (Controllable(c)) c->Complete();
}

void TweenHandle::Pause() const {
    if (Controllable(_core)) _core->playing = false;
}

void TweenHandle::Play() const {
    // Does not revive a finished tween: the manager skips it while complete is set, so that takes
    // Restart.
    if (Controllable(_core)) _core->playing = true;
}

void TweenHandle::Restart() const {
    auto c = _core;
    if (!Controllable(c)) return;
    c->Rewind();
    c->playing = true;
}

Task<> TweenHandle::AsTask() const {
    if (!_core) {
        auto done = std::make_shared<TaskState<void>>();
        // With no tween there is nothing to wait for, so the task is done from the start.
        done->done = true;
        return Task<>(done);
    }
    if (!_core->task) {
        _core->task = std::make_shared<TaskState<void>>();
        // A tween that has already finished must hand out a finished task, as nothing would mark
        // it later.
        _core->task->done = _core->Finished();
    }
    return Task<>(_core->task);
}

Tween& Tween::From(bool relative) {
    if (_core && !_core->MakeFrom(relative)) Log("From() needs a value tween that has not started");
    return *this;
}

// ---- sequences ----

Sequence Sequence::Create(Object* owner) {
    auto c = std::make_shared<detail::SequenceCore>();
    // The sequence waits until a later frame to join, which leaves the caller the rest of this
    // frame to add steps.
    detail::Register(c);
    return Sequence(c).SetTarget(owner);
}

detail::SequenceCore* Sequence::seq() const {
    // A killed sequence counts as absent, so the building calls on it do nothing.
    if (!_core || _core->killed) return nullptr;
    return static_cast<detail::SequenceCore*>(_core.get());
}

namespace {
// A tween can join a sequence once, before it has started, and never inside itself.
bool Adoptable(detail::SequenceCore* s, const TweenHandle& t) {
    // More than a test: success also marks the tween as nested, so the caller has to place it.
    const auto& c = t.core();
    if (!s || !c) return false;
    const char* problem = nullptr;
    if (c->killed)
        problem = "it was killed";
    else if (c->nested)
        problem = "it is already in a sequence";
    else if (c->startFired || c->position > 0.f)
        problem = "it has already started";
    else if (c.get() == s ||
             (c->IsSequence() && static_cast<detail::SequenceCore&>(*c).Contains(s)))
        problem = "a sequence cannot contain itself";
    if (!problem) {
        c->nested = true;
        return true;
    }
    Log(std::string("A tween could not be added to a sequence: ") + problem);
    return false;
}
}  // namespace

Sequence& Sequence::Append(const TweenHandle& tween) {
    detail::SequenceCore* s = seq();
    if (!Adoptable(s, tween)) return *this;
    // After a 1 second step joined by a 2 second one, the duration is 2, and the next Append
    // starts there.
    float at = s->duration;
    s->Place(at, tween.core(), nullptr);
    s->lastInsert = at;
    // The span is read now, so give the child its delay and loops before adding it.
    s->duration = std::max(s->duration, at + tween.core()->Span());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    detail::SequenceCore* s = seq();
    if (!Adoptable(s, tween)) return *this;
    // Leaves lastInsert alone, so several joins in a row all start together.
    s->Place(s->lastInsert, tween.core(), nullptr);
    s->duration = std::max(s->duration, s->lastInsert + tween.core()->Span());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
    detail::SequenceCore* s = seq();
    if (!Adoptable(s, tween)) return *this;
    atTime = std::max(atTime, 0.f);
    // May lie beyond the current end, which leaves a gap before the step.
    s->Place(atTime, tween.core(), nullptr);
    s->lastInsert = atTime;
    s->duration = std::max(s->duration, atTime + tween.core()->Span());
    return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
    detail::SequenceCore* s = seq();
    if (!Adoptable(s, tween)) return *this;
    // Make room first: shifting after placing would move the new tween as well.
    s->Shift(tween.core()->Span());
    s->Place(0.f, tween.core(), nullptr);
    s->lastInsert = 0.f;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (detail::SequenceCore* s = seq()) {
        // A following Join starts at the beginning of the gap, while a following Append waits
        // until it is over.
        s->lastInsert = s->duration;
        s->duration += std::max(seconds, 0.f);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (detail::SequenceCore* s = seq()) s->Shift(std::max(seconds, 0.f));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (detail::SequenceCore* s = seq(); s && fn) {
        s->Place(s->duration, nullptr, std::move(fn));
        s->lastInsert = s->duration;
    }
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> fn) {
    if (detail::SequenceCore* s = seq(); s && fn) s->Place(s->lastInsert, nullptr, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (detail::SequenceCore* s = seq(); s && fn) {
        atTime = std::max(atTime, 0.f);
        s->Place(atTime, nullptr, std::move(fn));
        // Without this, a callback past the end would never be reached. Unlike Insert, lastInsert
        // stays where it was.
        s->duration = std::max(s->duration, atTime);
    }
    return *this;
}

// ---- value tweens ----

template <TweenValue T>
Tween DOTo(std::type_identity_t<std::function<T()>> getter,
           std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    // type_identity_t keeps the accessors out of deduction, so T comes from the target value alone
    // and plain lambdas can be passed.
    if (!getter || !setter) {
        Log("DOTo: a getter and a setter are needed");
        return Tween();
    }
    return detail::Value<T>(nullptr, std::move(getter), std::move(setter), to, duration);
}
// The body lives here, so other sources can link only against these four types.
template Tween DOTo<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween DOTo<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                             float);
template Tween DOTo<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                             float);
template Tween DOTo<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

Tween DOVirtualFloat(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) return detail::NullTarget("DOVirtualFloat");
    // The getter returns a constant, so the tween starts at from and only reports values to the
    // callback.
    return detail::Value<float>(
        nullptr, [from] { return from; }, std::move(onValue), to, duration);
}

Tween DOMove(Transform* t, Vector3 to, float duration) {
    if (!t) return detail::NullTarget("DOMove");
    Ref<Transform> r(t);
    return detail::Value<Vector3>(
        t, [r] { return r->position(); }, [r](Vector3 v) { r->set_position(v); }, to, duration);
}

Tween DOMoveX(Transform* t, float to, float duration) {
    if (!t) return detail::NullTarget("DOMoveX");
    Ref<Transform> r(t);
    return detail::Value<float>(
        t, [r] { return r->position().x; },
        [r](float x) {
            // The other axes are read afresh on each write, so an X and a Y tween can run on one
            // transform together.
            Vector3 p = r->position();
            r->set_position({x, p.y, p.z});
        },
        to, duration);
}

Tween DOMoveY(Transform* t, float to, float duration) {
    if (!t) return detail::NullTarget("DOMoveY");
    Ref<Transform> r(t);
    return detail::Value<float>(
        t, [r] { return r->position().y; },
        [r](float y) {
            Vector3 p = r->position();
            r->set_position({p.x, y, p.z});
        },
        to, duration);
}

Tween DOLocalMove(Transform* t, Vector3 to, float duration) {
    if (!t) return detail::NullTarget("DOLocalMove");
    Ref<Transform> r(t);
    return detail::Value<Vector3>(
        t, [r] { return r->localPosition(); }, [r](Vector3 v) { r->set_localPosition(v); }, to,
        duration);
}

Tween DOLocalMoveX(Transform* t, float to, float duration) {
    if (!t) return detail::NullTarget("DOLocalMoveX");
    Ref<Transform> r(t);
    return detail::Value<float>(
        t, [r] { return r->localPosition().x; },
        [r](float x) {
            Vector3 p = r->localPosition();
            r->set_localPosition({x, p.y, p.z});
        },
        to, duration);
}

Tween DOLocalMoveY(Transform* t, float to, float duration) {
    if (!t) return detail::NullTarget("DOLocalMoveY");
    Ref<Transform> r(t);
    return detail::Value<float>(
        t, [r] { return r->localPosition().y; },
        [r](float y) {
            Vector3 p = r->localPosition();
            r->set_localPosition({p.x, y, p.z});
        },
        to, duration);
}

Tween DOScale(Transform* t, float to, float duration) {
    return DOScale(t, Vector3{to, to, to}, duration);
}

Tween DOScale(Transform* t, Vector3 to, float duration) {
    if (!t) return detail::NullTarget("DOScale");
    Ref<Transform> r(t);
    return detail::Value<Vector3>(
        t, [r] { return r->localScale(); }, [r](Vector3 v) { r->set_localScale(v); }, to, duration);
}

Tween DORotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return detail::Rotation(t, false, euler, duration, mode);
}

Tween DOLocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode) {
    return detail::Rotation(t, true, euler, duration, mode);
}

Tween DOAnchorPos(RectTransform* t, Vector2 to, float duration) {
    if (!t) return detail::NullTarget("DOAnchorPos");
    Ref<RectTransform> r(t);
    return detail::Value<Vector2>(
        t, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->set_anchoredPosition(v); },
        to, duration);
}

Tween DOAnchorPosX(RectTransform* t, float to, float duration) {
    if (!t) return detail::NullTarget("DOAnchorPosX");
    Ref<RectTransform> r(t);
    return detail::Value<float>(
        t, [r] { return r->anchoredPosition().x; },
        [r](float x) {
            r->set_anchoredPosition({x, r->anchoredPosition().y});
        },
        to, duration);
}

Tween DOAnchorPosY(RectTransform* t, float to, float duration) {
    if (!t) return detail::NullTarget("DOAnchorPosY");
    Ref<RectTransform> r(t);
    return detail::Value<float>(
        t, [r] { return r->anchoredPosition().y; },
        [r](float y) {
            r->set_anchoredPosition({r->anchoredPosition().x, y});
        },
        to, duration);
}

Tween DOSizeDelta(RectTransform* t, Vector2 to, float duration) {
    if (!t) return detail::NullTarget("DOSizeDelta");
    Ref<RectTransform> r(t);
    return detail::Value<Vector2>(
        t, [r] { return r->sizeDelta(); }, [r](Vector2 v) { r->set_sizeDelta(v); }, to, duration);
}

Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return detail::NullTarget("DOPunchPosition");
    Ref<Transform> r(t);
    return detail::Punch<Vector3>(
        t, [r] { return r->localPosition(); }, [r](Vector3 v) { r->set_localPosition(v); }, punch,
        duration, vibrato, elasticity);
}

Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return detail::NullTarget("DOPunchScale");
    Ref<Transform> r(t);
    return detail::Punch<Vector3>(
        t, [r] { return r->localScale(); }, [r](Vector3 v) { r->set_localScale(v); }, punch,
        duration, vibrato, elasticity);
}

Tween DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return detail::NullTarget("DOPunchRotation");
    Ref<Transform> r(t);
    return detail::Punch<Quaternion>(
        t, [r] { return r->localRotation(); }, [r](Quaternion q) { r->set_localRotation(q); },
        punch, duration, vibrato, elasticity);
}

Tween DOPunchAnchorPos(RectTransform* t, Vector2 punch, float duration, int vibrato,
                       float elasticity) {
    if (!t) return detail::NullTarget("DOPunchAnchorPos");
    Ref<RectTransform> r(t);
    // Swings are worked out in three dimensions, so the punch is widened here and Compose narrows
    // it again.
    return detail::Punch<Vector2>(
        t, [r] { return r->anchoredPosition(); }, [r](Vector2 v) { r->set_anchoredPosition(v); },
        Vector3(punch), duration, vibrato, elasticity);
}

// ---- by target ----

namespace {
bool Targets(const detail::TweenCore& c, const Object* target) {
    // Compares identity by slot and generation, so a new object in a reused slot does not match,
    // and the tween's own target need not be alive.
    return c.hasTarget && c.target.index() == target->objectIndex() &&
           c.target.generation() == target->objectGeneration();
}
}  // namespace

int KillTweensOf(const Object* target, bool complete) {
    detail::TweenManager* m = detail::CurrentManager();
    if (!m || !target) return 0;
    int killed = 0;
    // Covers root tweens only. A step inside a sequence is not looked at, even if it moves this
    // target; the sequence's own target decides.
    m->ForEachRoot([&](const std::shared_ptr<detail::TweenCore>& c) {
        if (!Targets(*c, target)) return;
        // Has no effect on an endless tween, which is then just killed where it stands.
        if (complete) c->Complete();
        c->Kill();
        ++killed;
    });
    return killed;
}

bool IsTweening(const Object* target) {
    detail::TweenManager* m = detail::CurrentManager();
    if (!m || !target) return false;
    bool found = false;
    m->ForEachRoot([&](const std::shared_ptr<detail::TweenCore>& c) {
        // Paused and finished tweens do not count, but one still waiting to join or sitting in its
        // delay does.
        if (Targets(*c, target) && c->playing && !c->complete) found = true;
    });
    return found;
}

int ActiveTweenCount() {
    detail::TweenManager* m = detail::CurrentManager();
    if (!m) return 0;
    int n = 0;
    // Counts paused and finished tweens too, as long as they have not been killed.
    m->ForEachRoot([&](const std::shared_ptr<detail::TweenCore>&) { ++n; });
    return n;
}

void KillAllTweens() {
    if (detail::TweenManager* m = detail::CurrentManager())
        m->ForEachRoot([](const std::shared_ptr<detail::TweenCore>& c) { c->Kill(); });
}

void InstallTweens(World& world) {
    auto& reg = detail::Registry();
    // Must come before the search: a new world can take the address of a destroyed one and would
    // otherwise look installed already.
    std::erase_if(reg, [](const detail::Installed& e) { return e.manager.expired(); });
    for (auto& e : reg)
        if (e.world == &world) return;
    // The world's hook owns the manager, so tweens go when the world goes.
    auto manager = std::make_shared<detail::TweenManager>();
    world.AddPhaseHook(FramePhase::Tweens, [manager] { manager->Update(); });
    // Zero asks for a frame at once and infinity for none, so a world with only paused or finished
    // tweens is not kept awake.
    world.AddWakeQuery(
        [manager] { return manager->Busy() ? 0.f : std::numeric_limits<float>::infinity(); });
    reg.push_back({&world, manager});
}

}  // namespace zv
