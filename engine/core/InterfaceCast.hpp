// A component as an interface it may implement (a contact receiver, a
// pointer handler, a class found by a cast), without a dynamic_cast on every
// call. Where an interface sits inside an object is a fact of the object's
// concrete class, so the first cast of each class finds it with one
// dynamic_cast and later casts of that class reuse the answer: a look at the
// object's type_info and a short scan of the classes seen so far.
//
//   if (auto* r = engine::interfaceCast<ContactReceiver>(component)) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {
namespace detail {

// One interface's answers, by concrete class. A class's type_info may have
// more than one address (a class defined in two shared libraries); each
// address is then learned once, with the same answer.
template <typename Interface>
class InterfaceOffsets {
 public:
  static constexpr std::ptrdiff_t kNotImplemented = PTRDIFF_MIN;

  static InterfaceOffsets& get() {
    // Per thread: components live on the frame thread, but a test or a tool
    // may run worlds elsewhere, and the table must not be shared unguarded.
    thread_local InterfaceOffsets offsets;
    return offsets;
  }

  Interface* cast(Component* c) {
    const std::type_info* type = &typeid(*c);
    for (const Entry& e : entries_)
      if (e.type == type) return apply(c, e.offset);
    Interface* found = dynamic_cast<Interface*>(c);
    const std::ptrdiff_t offset =
        found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(c) : kNotImplemented;
    entries_.push_back({type, offset});
    return found;
  }

 private:
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
  };
  // Room for every component class of the game, so a class first seen in the
  // middle of a level does not grow the table.
  InterfaceOffsets() { entries_.reserve(256); }

  static Interface* apply(Component* c, std::ptrdiff_t offset) {
    if (offset == kNotImplemented) return nullptr;
    return reinterpret_cast<Interface*>(reinterpret_cast<char*>(c) + offset);
  }

  std::vector<Entry> entries_;
};

}  // namespace detail

template <typename Interface>
Interface* interfaceCast(Component* c) {
  if (!c) return nullptr;
  return detail::InterfaceOffsets<Interface>::get().cast(c);
}

template <typename Interface>
const Interface* interfaceCast(const Component* c) {
  return interfaceCast<Interface>(const_cast<Component*>(c));
}

}  // namespace engine
