/*
 * Keeps the process-wide table that turns an index and generation pair into a live object pointer.
 * Registering takes a freed slot or appends one, and unregistering raises the slot's generation,
 * so ids handed out earlier stop resolving while the slot itself can be used again.
 */
#include "engine/core/Object.h"

#include <vector>

namespace ad::detail {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero id never resolves
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object* ResolveObject(ObjectId id) {
    const Table& t = table();
    if (id.generation == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

ObjectId RegisterObject(Object* obj) {
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        // The slot freed last is reused first. Its generation was raised when it was freed, so
        // slot 5 freed at generation 1 comes back as index 5, generation 2.
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = obj;
    ++t.live;
    return ObjectId{index, t.slots[index].generation};
}

void UnregisterObject(ObjectId id) {
    Table& t = table();
    if (id.generation == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // wrapped: zero means "no object"
    t.free.push_back(id.index);
    --t.live;
}

std::size_t LiveObjectCount() {
    return table().live;
}

}  // namespace ad::detail
