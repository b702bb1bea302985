// A pool of copies of a template whose root carries component T, grown when empty.
// Leaves out tracking the copies in use: users give them back themselves.
#pragma once

#include <deque>
#include <string>

#include "platform/core/gameobject.h"
#include "platform/core/log.h"

namespace zorvani {

template <class T>
class Pool : public zv::Behaviour {
  public:
    static constexpr int DEFAULT_TOTAL_IN_POOL = 25;

    // Scene data: the copies' parent, the template, and how many copies are made up front.
    zv::Ref<zv::Transform> _poolTransform;
    zv::Prefab _itemTemplate;
    int TotalInPool = DEFAULT_TOTAL_IN_POOL;

    // The copy taken by the last PickItemAndUse.
    zv::Ref<T> itemPicked;

    // A free copy; a new one when none is free. Null only when the template makes no T.
    T* GetItemFromPool() {
        DropDeadCopies();
        if (_queue.empty()) InstantiateAndEnqueue();
        if (_queue.empty()) return nullptr;
        T* item = _queue.front().get();
        _queue.pop_front();
        return item;
    }
    // Gives a copy back; it is handed out again after the copies already free.
    void Enqueue(T* item) {
        if (item) _queue.emplace_back(item);
    }
    void PickItemAndUse() { itemPicked = GetItemFromPool(); }
    // Adds one new copy under the pool's parent.
    virtual void InstantiateAndEnqueue() {
        zv::GameObject* copy = zv::Instantiate(_itemTemplate, _poolTransform.get());
        if (!copy) return;
        T* item = copy->GetComponent<T>();
        if (!item) {
            zv::Log("Pool: the template " + copy->name() + " has no component to pool");
            zv::Destroy(copy);
            return;
        }
        Enqueue(item);
    }
    std::size_t FreeCount() const { return _queue.size(); }

  protected:
    void Awake() override {
        _queue.clear();
        for (int i = 0; i < TotalInPool; ++i) {
            InstantiateAndEnqueue();
            // A template that makes no copy says so once, not TotalInPool times.
            if (_queue.size() != static_cast<std::size_t>(i + 1)) return;
        }
    }

  private:
    // Copies destroyed by their users leave dead handles behind.
    void DropDeadCopies() {
        while (!_queue.empty() && !_queue.front()) _queue.pop_front();
    }

    std::deque<zv::Ref<T>> _queue;
};

}  // namespace zorvani
