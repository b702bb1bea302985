// Engine objects and the weak handles that refer to them across frames.
// A Ref is an index and a generation into one object table; it does not own or keep alive.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace zv {

class Object;

// Slot table behind every Ref. A freed slot bumps its generation, so a reused slot never
// resurrects an old handle.
class ObjectTable {
  public:
    static uint32_t Register(Object* obj, uint32_t& generation);
    static void Unregister(uint32_t index);
    static Object* Lookup(uint32_t index, uint32_t generation) {
        auto& s = Slots();
        if (index >= s.size() || s[index].generation != generation) return nullptr;
        return s[index].object;
    }
    static std::size_t LiveCount();

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

class Object {
  public:
    Object() { _index = ObjectTable::Register(this, _generation); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::Unregister(_index); }

    uint32_t objectIndex() const { return _index; }
    uint32_t objectGeneration() const { return _generation; }

  private:
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// Weak handle: tests false once its target is destroyed. T may be an interface that a
// component implements; the pointer is only handed out while the table confirms the owner.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(
        U* p) {  // NOLINT: implicit, as handles are used like pointers
        Bind(p);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) {  // NOLINT
        if (U* p = o.get()) Bind(p);
    }

    T* get() const {
        if (!_ptr || !ObjectTable::Lookup(_index, _generation)) return nullptr;
        return _ptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

    // Identity of the target even after it died (for removing dead entries from lists).
    uint32_t index() const { return _index; }
    uint32_t generation() const { return _generation; }

  private:
    template <class U>
    void Bind(U* p) {
        if (!p) return;
        const Object* o = AsObject(p);
        if (!o) return;
        _ptr = p;
        _index = o->objectIndex();
        _generation = o->objectGeneration();
    }
    template <class U>
    static const Object* AsObject(U* p) {
        if constexpr (std::is_base_of_v<Object, U>)
            return p;
        else
            return dynamic_cast<const Object*>(p);
    }

    T* _ptr = nullptr;
    uint32_t _index = std::numeric_limits<uint32_t>::max();
    uint32_t _generation = 0;
};

}  // namespace zv
