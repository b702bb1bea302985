/*
 * Polls suspended coroutines and delayed calls and runs those that are due. Start and Park add an
 * entry pointing at the promise inside the coroutine frame; Tick runs due timers, then resumes
 * entries whose wait is met, and TickEndOfFrame resumes those waiting for the end of the frame.
 * Resumed code can start or stop other routines, so loops go by index, cancelled entries keep
 * their place with an empty handle, and Compact removes them later. Cancelling destroys the frame,
 * marks an unfinished state cancelled and stops an awaited child.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <limits>

#include "platform/core/time.h"

namespace zv {
namespace {
Scheduler* g_current = nullptr;

WaitAwaiter Make(WaitCondition::Kind kind, double until = 0.0) {
    WaitCondition w;
    w.kind = kind;
    w.until = until;
    // A NextFrame wait made in frame 7 is ready from frame 8, even if the same Tick reaches its
    // entry again in frame 7.
    w.frame = Time::frameCount;
    return WaitAwaiter{std::move(w)};
}
}  // namespace

Scheduler& Scheduler::Current() {
    static Scheduler fallback;
    return g_current ? *g_current : fallback;
}
void Scheduler::SetCurrent(Scheduler* s) {
    g_current = s;
}

WaitAwaiter Seconds(float s) {
    return Make(WaitCondition::Kind::Scaled, Time::time + s);
}
WaitAwaiter SecondsRealtime(float s) {
    return Make(WaitCondition::Kind::Realtime, Time::unscaledTime + s);
}
WaitAwaiter NextFrame() {
    return Make(WaitCondition::Kind::NextFrame);
}
WaitAwaiter EndOfFrame() {
    return Make(WaitCondition::Kind::EndOfFrame);
}
WaitAwaiter Until(std::function<bool()> pred) {
    auto a = Make(WaitCondition::Kind::Predicate);
    a.wait.predicate = std::move(pred);
    return a;
}
WaitAwaiter While(std::function<bool()> pred) {
    return Until([p = std::move(pred)] { return !p(); });
}

bool Routine::Awaiter::await_ready() {
    if (!child) return true;
    Scheduler::Current().Start(child, child.promise());
    // Start may already have destroyed the child's frame, so only the shared state is read; true
    // lets the awaiting routine go on without suspending.
    return state->done || state->cancelled;
}

void Scheduler::Start(std::coroutine_handle<> h, PromiseBase& p) {
    if (!h) return;
    _entries.push_back({h, &p, static_cast<bool>(p.owner)});
    p.parked = true;
    Resume(_entries.size() - 1);
}

void Scheduler::Park(std::coroutine_handle<> h, PromiseBase& p) {
    // A frame keeps one entry for its lifetime; later waits only replace the promise's wait, which
    // Suspend does before calling here.
    if (p.parked) return;
    p.parked = true;
    _entries.push_back({h, &p, static_cast<bool>(p.owner)});
}

// Copies the handle and looks the entry up again afterwards, because the coroutine may start
// others and so reallocate _entries.
void Scheduler::Resume(std::size_t index) {
    std::coroutine_handle<> h = _entries[index].handle;
    _running.push_back(h);
    h.resume();
    _running.pop_back();
    // The entry may have been cancelled while it ran: it is suspended now, so free it.
    Entry& e = _entries[index];
    if (e.handle && (h.done() || e.promise->cancelRequested)) Cancel(index);
}

bool Scheduler::Ready(const Entry& e, bool endOfFrame) const {
    const WaitCondition& w = e.promise->wait;
    using K = WaitCondition::Kind;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    switch (w.kind) {
        case K::None:
            return true;
        case K::NextFrame:
            return Time::frameCount > w.frame;
        case K::EndOfFrame:
            return false;
        case K::Scaled:
            return Time::time >= w.until;
        case K::Realtime:
            return Time::unscaledTime >= w.until;
        case K::Predicate:
            return !w.predicate || w.predicate();
    }
    return false;
}

void Scheduler::Cancel(std::size_t index) {
    Entry& e = _entries[index];
    if (!e.handle) return;
    // A frame that is executing cannot be destroyed, so the request is only noted and Resume
    // cancels once control returns.
    if (std::find(_running.begin(), _running.end(), e.handle) != _running.end()) {
        e.promise->cancelRequested = true;
        return;
    }
    // Emptied before destroy, since destructors of the coroutine's locals may call back into the
    // scheduler. State and child are copied out first because the promise dies with the frame.
    std::coroutine_handle<> h = std::exchange(e.handle, {});
    auto state = e.promise->stateBase;
    auto child = e.promise->wait.child;
    if (state && !state->done) state->cancelled = true;
    h.destroy();
    if (child && !child->done) StopState(child);
}

void Scheduler::Tick() {
    // Timers run first, so a wait whose condition they fulfil can resume in the same tick.
    RunTimers();
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.handle) continue;
        // A dead owner is caught before the wait's callbacks are polled, as those may refer to it.
        if ((e.hasOwner && !e.promise->owner) || e.promise->cancelRequested) {
            Cancel(i);
            continue;
        }
        const WaitCondition& w = e.promise->wait;
        if (w.cancelled && w.cancelled()) {
            Cancel(i);
            continue;
        }
        if (Ready(e, false)) Resume(i);
    }
    Compact();
}

void Scheduler::TickEndOfFrame() {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.handle || !Ready(e, true)) continue;
        if ((e.hasOwner && !e.promise->owner) || e.promise->cancelRequested) {
            Cancel(i);
            continue;
        }
        Resume(i);
    }
    Compact();
}

void Scheduler::StopOwner(const Object* owner) {
    if (!owner) return;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.handle || !e.hasOwner) continue;
        const Ref<Object>& o = e.promise->owner;
        if (o.index() == owner->objectIndex() && o.generation() == owner->objectGeneration())
            Cancel(i);
    }
}

void Scheduler::StopState(const std::shared_ptr<TaskStateBase>& state) {
    if (!state) return;
    for (std::size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].handle && _entries[i].promise->stateBase == state) Cancel(i);
}

void Scheduler::Clear() {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].handle) continue;
        std::exchange(_entries[i].handle, {}).destroy();
    }
    _entries.clear();
    _timers.clear();
}

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(_entries.begin(), _entries.end(),
                                                  [](const Entry& e) { return bool(e.handle); }));
}

void Scheduler::Compact() {
    // An outer Resume still holds an index into _entries, and erasing would shift it.
    if (!_running.empty()) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
}

void Scheduler::AddTimer(const Object* owner, std::string name, std::function<void()> fn,
                         float delay, bool realtime) {
    double now = realtime ? Time::unscaledTime : Time::time;
    // A null owner leaves this empty; hasOwner then tells a timer that never had an owner from one
    // whose owner died.
    Ref<Object> ref(const_cast<Object*>(owner));
    _timers.push_back(
        {ref, owner != nullptr, std::move(name), std::move(fn), now + delay, realtime});
}

void Scheduler::CancelTimers(const Object* owner, const std::string* name) {
    for (auto& t : _timers) {
        if (!t.hasOwner || t.owner.get() != owner) continue;
        // Only marked here: erasing would shift the entries RunTimers may be walking.
        if (!name || t.name == *name) t.live = false;
    }
}

bool Scheduler::HasTimer(const Object* owner, std::string_view name) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const Timer& t) {
        return t.live && t.hasOwner && t.owner.get() == owner && (name.empty() || t.name == name);
    });
}

namespace {
// Turns a due clock value into real seconds: due 12 at time 10 with scale 0.5 gives 4. At scale 0
// or below a scaled wait cannot come due, hence infinity.
float Until(float due, bool realtime) {
    if (realtime) return due - Time::unscaledTime;
    if (Time::timeScale <= 0.f) return std::numeric_limits<float>::infinity();
    return (due - Time::time) / Time::timeScale;
}
}  // namespace

float Scheduler::SecondsUntilDue() const {
    using K = WaitCondition::Kind;
    float soonest = std::numeric_limits<float>::infinity();
    for (const Entry& e : _entries) {
        if (!e.handle) continue;
        const WaitCondition& w = e.promise->wait;
        if (w.kind != K::Scaled && w.kind != K::Realtime) return 0.f;
        soonest = std::min(soonest, Until(w.until, w.kind == K::Realtime));
    }
    for (const Timer& t : _timers)
        if (t.live) soonest = std::min(soonest, Until(t.due, t.realtime));
    return std::max(soonest, 0.f);
}

void Scheduler::RunTimers() {
    // Timers added by a callback wait for the next tick.
    std::size_t n = _timers.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!_timers[i].live) continue;
        if (_timers[i].hasOwner && !_timers[i].owner) {
            _timers[i].live = false;
            continue;
        }
        double now = _timers[i].realtime ? Time::unscaledTime : Time::time;
        if (now < _timers[i].due) continue;
        // Retired before the call, so HasTimer no longer counts it inside the callback. The
        // function is moved out because a callback that adds a timer may reallocate _timers.
        _timers[i].live = false;
        auto fn = std::move(_timers[i].fn);
        fn();
    }
    std::erase_if(_timers, [](const Timer& t) { return !t.live; });
}

}  // namespace zv
