#include "platform/core/object.h"

#include <cassert>

namespace kz {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// One table for the process: a static `instance` handle must resolve without
// knowing which world made its target.
struct HandleTable {
    std::vector<Slot> slots{1};  // slot 0 is the empty handle
    std::vector<uint32_t> freeSlots;
    size_t live = 0;

    static HandleTable& get() {
        static HandleTable table;
        return table;
    }
};

}  // namespace

Object::Object() {
    HandleTable& t = HandleTable::get();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    HandleTable& t = HandleTable::get();
    Slot& slot = t.slots[handle_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // Skip generation 0 on wrap-around so an empty handle never matches.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeSlots.push_back(handle_.index);
    --t.live;
}

Object* Object::resolve(Handle handle) {
    HandleTable& t = HandleTable::get();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::liveCount() {
    return HandleTable::get().live;
}

}  // namespace kz
