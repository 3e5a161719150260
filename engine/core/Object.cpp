#include "engine/core/Object.hpp"

#include <vector>

namespace engine {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> free;
  uint64_t serial = 0;
};
// Never destroyed: objects held by statics (the current world among them)
// may be freed after every other static is gone, and must still find it.
SlotTable& table() {
  static SlotTable* t = new SlotTable;
  return *t;
}
}  // namespace

Object::Object() {
  SlotTable& t = table();
  if (!t.free.empty()) {
    index_ = t.free.back();
    t.free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  Slot& s = t.slots[index_];
  s.object = this;
  generation_ = s.generation;
  serial_ = ++t.serial;
}

Object::~Object() {
  SlotTable& t = table();
  Slot& s = t.slots[index_];
  s.object = nullptr;
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(index_);
}

Object* detail::resolveHandle(uint32_t index, uint32_t generation) {
  SlotTable& t = table();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine
