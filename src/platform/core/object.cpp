/*
 * Hands out slots for objects, taking the most recently freed index before growing the table, and
 * counts live objects as slots minus free indices.
 */
#include "platform/core/object.h"

namespace zv {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<uint32_t>& ObjectTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

uint32_t ObjectTable::Register(Object* obj, uint32_t& generation) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = obj;
    generation = slots[index].generation;
    return index;
}

// Call once per registration: a second call would queue the index twice, so two objects could
// share a slot.
void ObjectTable::Unregister(uint32_t index) {
    auto& slots = Slots();
    if (index >= slots.size()) return;
    slots[index].object = nullptr;
    ++slots[index].generation;
    FreeList().push_back(index);
}

std::size_t ObjectTable::LiveCount() {
    return Slots().size() - FreeList().size();
}

}  // namespace zv
