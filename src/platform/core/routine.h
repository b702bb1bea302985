// Routines on C++20 coroutines: timed and conditional waits, awaitable tasks, delayed calls.
// Everything resumes on the main thread in the frame's routine phase; there is no thread pool.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace zv {

class Component;
struct TaskStateBase;

// What a suspended coroutine waits for. Polled once per routine phase.
struct WaitCondition {
    enum class Kind { None, NextFrame, EndOfFrame, Scaled, Realtime, Predicate };
    Kind kind = Kind::None;
    double until = 0.0;  // a clock value (Time::time or Time::unscaledTime)
    int frame = 0;
    std::function<bool()> predicate;
    // Set when waiting on another task: if that task is cancelled, so is the waiter.
    std::function<bool()> cancelled;
    // A nested routine this one awaits: stopped together with its waiter.
    std::shared_ptr<TaskStateBase> child;
};

struct PromiseBase {
    Ref<Object> owner;
    std::shared_ptr<TaskStateBase> stateBase;
    WaitCondition wait;
    bool cancelRequested = false;
    bool parked = false;

    template <class Self>
    void BindOwnerFrom(Self& self) {
        if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Self>>)
            owner = Ref<Object>(&self);
    }
    void unhandled_exception() { std::terminate(); }
};

// Bookkeeping shared by a task and the awaiters that wait on it.
struct TaskStateBase {
    bool done = false;
    bool cancelled = false;
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

class Scheduler;

// A coroutine started by a component (StartRoutine) or awaited by another routine.
class Routine {
  public:
    struct promise_type : PromiseBase {
        promise_type() { stateBase = std::make_shared<TaskStateBase>(); }
        template <class Self, class... A>
        explicit promise_type(Self& self, A&...) : promise_type() {
            BindOwnerFrom(self);
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_h) _h.destroy();
            _h = std::exchange(o._h, {});
        }
        return *this;
    }
    ~Routine() {
        if (_h) _h.destroy();
    }
    Handle Release() { return std::exchange(_h, {}); }

    // Awaiting a routine runs it at once until its first wait, then waits for it to end.
    struct Awaiter;
    Awaiter operator co_await() &&;

  private:
    Handle _h;
};

// Refers to a running routine so it can be stopped.
struct RoutineHandle {
    std::shared_ptr<TaskStateBase> state;
    bool isDone() const { return !state || state->done || state->cancelled; }
};

// Result of an awaitable operation (a turn, a roll, a picked picture). Either the return type
// of a coroutine (`co_return value`) or completed by hand through a TaskCompletionSource.
template <class T = void>
class Task {
  public:
    struct promise_type;
    Task() = default;
    explicit Task(std::shared_ptr<TaskState<T>> s) : _state(std::move(s)) {}

    bool isDone() const { return _state && _state->done; }
    bool isCancelled() const { return _state && _state->cancelled; }
    // Only meaningful once done.
    template <class U = T>
    requires(!std::is_void_v<U>) const U& result() const { return *_state->value; }
    const std::shared_ptr<TaskState<T>>& state() const { return _state; }

    struct Awaiter {
        std::shared_ptr<TaskState<T>> state;
        bool await_ready() const { return !state || state->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h);
        T await_resume() {
            if constexpr (!std::is_void_v<T>) return state ? *state->value : T{};
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state}; }

  private:
    std::shared_ptr<TaskState<T>> _state;
};

template <class T>
class TaskCompletionSource {
  public:
    TaskCompletionSource() : _state(std::make_shared<TaskState<T>>()) {}
    Task<T> task() const { return Task<T>(_state); }
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U v) {
        if (_state->done) return;
        _state->value = std::move(v);
        _state->done = true;
    }
    void SetResult() requires std::is_void_v<T> { _state->done = true; }
    void SetCancelled() { _state->cancelled = true; }
    bool isDone() const { return _state->done; }

  private:
    std::shared_ptr<TaskState<T>> _state;
};

// Runs suspended coroutines and delayed calls; one per world.
class Scheduler {
  public:
    static Scheduler& Current();
    static void SetCurrent(Scheduler* s);

    // Takes a coroutine frame, runs it until its first wait and parks it.
    void Start(std::coroutine_handle<> h, PromiseBase& p);
    void Park(std::coroutine_handle<> h, PromiseBase& p);
    void Tick();            // routine phase
    void TickEndOfFrame();  // after drawing
    void StopOwner(const Object* owner);
    void StopState(const std::shared_ptr<TaskStateBase>& state);
    void Clear();
    std::size_t Count() const;
    // Seconds until a routine or delayed call is due: 0 when one waits for frames or a
    // condition, infinity when none waits. Scaled waits count at the current time scale.
    float SecondsUntilDue() const;

    void AddTimer(const Object* owner, std::string name, std::function<void()> fn, float delay,
                  bool realtime);
    void CancelTimers(const Object* owner, const std::string* name);
    bool HasTimer(const Object* owner, std::string_view name) const;

  private:
    struct Entry {
        std::coroutine_handle<> handle;
        PromiseBase* promise;
        bool hasOwner;
    };
    struct Timer {
        Ref<Object> owner;
        bool hasOwner;
        std::string name;
        std::function<void()> fn;
        double due;
        bool realtime;
        bool live = true;
    };
    void Resume(std::size_t index);
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Cancel(std::size_t index);
    void Compact();
    void RunTimers();

    std::vector<Entry> _entries;
    std::vector<Timer> _timers;
    std::vector<std::coroutine_handle<>> _running;  // frames executing now, innermost last
};

// Tasks start at once and park themselves at their first wait; a task that never waited
// frees its own frame, a parked one is freed by the scheduler.
struct TaskFinalAwaiter {
    bool parked;
    bool await_ready() const noexcept { return !parked; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// Everything a task's promise does except handing over its result.
template <class T>
struct TaskPromiseBase : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    TaskPromiseBase() { stateBase = state; }
    Task<T> get_return_object() { return Task<T>(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    TaskFinalAwaiter final_suspend() noexcept {
        state->done = true;
        return {parked};
    }
};

template <class T>
struct Task<T>::promise_type : TaskPromiseBase<T> {
    promise_type() = default;
    template <class Self, class... A>
    explicit promise_type(Self& self, A&...) {
        this->BindOwnerFrom(self);
    }
    template <class U = T>
    void return_value(U v) {
        this->state->value = std::move(v);
    }
};
template <>
struct Task<void>::promise_type : TaskPromiseBase<void> {
    promise_type() = default;
    template <class Self, class... A>
    explicit promise_type(Self& self, A&...) {
        BindOwnerFrom(self);
    }
    void return_void() {}
};

namespace detail {
template <class P>
void Suspend(std::coroutine_handle<P> h, WaitCondition w) {
    h.promise().wait = std::move(w);
    Scheduler::Current().Park(h, h.promise());
}
}  // namespace detail

template <class T>
template <class P>
void Task<T>::Awaiter::await_suspend(std::coroutine_handle<P> h) {
    auto s = state;
    WaitCondition w;
    w.kind = WaitCondition::Kind::Predicate;
    w.predicate = [s] { return s->done; };
    w.cancelled = [s] { return s->cancelled; };
    detail::Suspend(h, std::move(w));
}

struct Routine::Awaiter {
    Handle child;
    std::shared_ptr<TaskStateBase> state;
    bool await_ready();
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto s = state;
        WaitCondition w;
        w.kind = WaitCondition::Kind::Predicate;
        w.predicate = [s] { return s->done; };
        w.cancelled = [s] { return s->cancelled; };
        w.child = s;
        detail::Suspend(h, std::move(w));
    }
    void await_resume() {}
};
inline std::suspend_always Routine::promise_type::final_suspend() noexcept {
    stateBase->done = true;
    return {};
}
inline Routine::Awaiter Routine::operator co_await() && {
    Handle h = Release();
    auto s = h ? h.promise().stateBase : nullptr;
    return Awaiter{h, s};
}

// The waits a routine can `co_await`. With g++ 12 a lambda made inside a co_await expression
// is destroyed twice, so a predicate that captures anything but references or `this` (a
// shared_ptr, a string) must be made first and awaited as a named wait:
//     zv::WaitAwaiter ready = zv::Until([answer] { return answer->Ready(); });
//     co_await ready;
// scripts/check-coroutines (run by the tests) finds the other form.
struct WaitAwaiter {
    WaitCondition wait;
    bool await_ready() const { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h, wait);
    }
    void await_resume() {}
};
WaitAwaiter Seconds(float seconds);          // game time, follows the time scale
WaitAwaiter SecondsRealtime(float seconds);  // real time, ignores the time scale
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter Until(std::function<bool()> predicate);
WaitAwaiter While(std::function<bool()> predicate);

}  // namespace zv
