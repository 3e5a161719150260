// A component as an interface it may implement (a contact receiver, a
// pointer handler, a class found by a cast), without a dynamic_cast on every
// call. Where an interface sits inside an object is a fact of the object's
// concrete class, so the first cast of each class finds it with one
// dynamic_cast and later casts of that class reuse the answer: a look at the
// object's type_info and a short scan of the classes seen so far.
//
//   if (auto* r = engine::interfaceCast<ContactReceiver>(component)) ...
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <typeinfo>

#include "engine/core/Component.hpp"

namespace engine {
namespace detail {

// One interface's answers, by concrete class. A class's type_info may have
// more than one address (a class defined in two shared libraries); each
// address is then learned once, with the same answer. The table is fixed
// room in static storage: learning a class first met in the middle of a
// level allocates nothing.
template <typename Interface>
class InterfaceOffsets {
 public:
  static constexpr std::ptrdiff_t kNotImplemented = PTRDIFF_MIN;

  static Interface* cast(Component* c) {
    static InterfaceOffsets table;
    // Components live on the thread that runs the frames; the first thread
    // to cast owns the table, any other (a test's, a tool's) casts plainly.
    if (table.owner_ != std::this_thread::get_id()) return dynamic_cast<Interface*>(c);
    return table.find(c);
  }

 private:
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  // More classes than the game has components.
  static constexpr size_t kRoom = 256;

  Interface* find(Component* c) {
    const std::type_info* type = &typeid(*c);
    for (size_t i = 0; i < count_; ++i)
      if (entries_[i].type == type) return apply(c, entries_[i].offset);
    Interface* found = dynamic_cast<Interface*>(c);
    if (count_ < kRoom) {
      const std::ptrdiff_t offset =
          found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(c) : kNotImplemented;
      entries_[count_++] = {type, offset};
    }
    return found;
  }

  static Interface* apply(Component* c, std::ptrdiff_t offset) {
    if (offset == kNotImplemented) return nullptr;
    return reinterpret_cast<Interface*>(reinterpret_cast<char*>(c) + offset);
  }

  std::thread::id owner_ = std::this_thread::get_id();
  size_t count_ = 0;
  std::array<Entry, kRoom> entries_{};
};

}  // namespace detail

template <typename Interface>
Interface* interfaceCast(Component* c) {
  if (!c) return nullptr;
  return detail::InterfaceOffsets<Interface>::cast(c);
}

template <typename Interface>
const Interface* interfaceCast(const Component* c) {
  return interfaceCast<Interface>(const_cast<Component*>(c));
}

}  // namespace engine
