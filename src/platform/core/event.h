// Observer events with subscribe / unsubscribe by token, raised over a copy of the handlers.
// Handlers may unsubscribe anyone (themselves included) or load scenes while it is raised.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace zv {

using EventToken = uint64_t;

template <class... Args>
class Event {
  public:
    EventToken Subscribe(std::function<void(Args...)> fn) {
        return Add(std::move(fn), Ref<Object>());
    }
    // The handler is skipped and dropped once `owner` is destroyed, so a forgotten
    // unsubscribe never calls into a dead component.
    EventToken Subscribe(Object* owner, std::function<void(Args...)> fn) {
        return Add(std::move(fn), Ref<Object>(owner));
    }
    void Unsubscribe(EventToken token) {
        for (auto it = _handlers.begin(); it != _handlers.end(); ++it)
            if ((*it)->token == token) {
                (*it)->active = false;
                _handlers.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& h : _handlers) h->active = false;
        _handlers.clear();
    }
    std::size_t Count() const { return _handlers.size(); }

    void Raise(Args... args) {
        if (_handlers.empty()) return;
        auto snapshot = _handlers;  // handlers may change the list while we walk it
        for (auto& h : snapshot) {
            if (!h->active) continue;
            if (h->owned && !h->owner) {
                Unsubscribe(h->token);
                continue;
            }
            h->fn(args...);
        }
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  private:
    struct Handler {
        EventToken token;
        std::function<void(Args...)> fn;
        Ref<Object> owner;
        bool owned;
        bool active = true;
    };
    EventToken Add(std::function<void(Args...)> fn, Ref<Object> owner) {
        bool owned = static_cast<bool>(owner);
        _handlers.push_back(
            std::make_shared<Handler>(Handler{++_next, std::move(fn), owner, owned}));
        return _next;
    }
    std::vector<std::shared_ptr<Handler>> _handlers;
    EventToken _next = 0;
};

}  // namespace zv
